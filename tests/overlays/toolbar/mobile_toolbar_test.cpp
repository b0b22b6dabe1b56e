/*
 * Drives the toolbar by taps at screen positions and checks its row of buttons, the sound and
 * music switches, the score reset, the screen changes and the pause it holds while open. A status
 * from the stage chooses which buttons the next opening shows; the settings button opens the row
 * and pauses, and closing or leaving by a button gives the pause back. The switches live in a
 * store read when a toolbar is made, so values must be stored before makeToolbar(). Mute flags and
 * the screen factory are shared by the whole program and are set anew where a test depends on
 * them.
 */
#include "overlays/toolbar/mobile_toolbar.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/model/all_scores.hpp"
#include "game/screen_factory.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "overlays/support/overlay_fixture.hpp"
#include "overlays/transition/default_morvo_transition.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"

namespace overlays::toolbar {
namespace {

using morvo::components::HexagonButton;
using morvo::overlay::OverlayStatus;
using morvo::testing::LoggedOverlay;
using morvo::testing::LoggedScreen;
using platform::storage::Value;

class ToolbarTest : public testing::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        game::ScreenFactory::reset();
    }
    void TearDown() override {
        // The factory outlives the test and can hold a maker that captured the test's locals by
        // reference, so it is emptied before the next test could call it.
        game::ScreenFactory::reset();
        OverlayFixture::TearDown();
    }
    std::shared_ptr<MobileToolbar> makeToolbar() {
        auto t = std::make_shared<MobileToolbar>();
        stage->addOverlay(t);
        return t;
    }
    // The content fades in at each show: a tap waits until it is there, as a player would.
    void press(double x, double y) {
        stepSeconds(1.0);
        tap(x, y);
    }
    void openRow() { press(1240, 708); }  // the settings button, bottom right
    // Looked up at each call, so that it reaches the present registry after restartStores() has
    // replaced the one before. The scores are kept in another store, "dorvel".
    platform::storage::Store& settings() { return platform::storage::stores().open("morvo/dorvel"); }
    // Compares the frame on display with the frame of that name in the same sprite, so the drawn
    // picture is checked and not just the switch's state.
    bool shows(const HexagonButton& b, const char* picto) const {
        const auto& p = *b.pictogram()->sprite2D();
        return shownFrame(p) == frameOf(p, picto);
    }
    // Goes through the seven known keys, leaves out hidden buttons and sorts by x. The result
    // reads from left to right, whatever order the keys are listed in.
    std::vector<std::pair<std::string, double>> visibleRow(const MobileToolbar& t) const {
        std::vector<std::pair<std::string, double>> row;
        for (const char* key : {"help", "replay", "menu", "sound", "music", "credits", "clearScore"}) {
            const auto& node = *t.button(key)->button();
            if (node.visible()) row.emplace_back(key, node.x());
        }
        std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return row;
    }
    // Gives an empty text when the current logic is not a LoggedScreen.
    std::string currentScreen() const {
        auto s = std::dynamic_pointer_cast<LoggedScreen>(stage->getGameLogic());
        return s ? s->id : "";
    }
};

struct SwitchCase {
    const char* name;
    Value stored;  // null: absent
    bool on;
};

class StoredSwitches : public ToolbarTest, public ::testing::WithParamInterface<SwitchCase> {};

// Both keys get the same value, and each case checks the state, the mute flag and the picture
// together, since a toolbar must bring all three in line when it is made.
TEST_P(StoredSwitches, OnlyAStoredFalseSwitchesOff) {
    const SwitchCase& c = GetParam();
    if (!c.stored.is_null()) {
        settings().set("soundPlaying", c.stored);
        settings().set("musicPlaying", c.stored);
    }
    auto t = makeToolbar();
    EXPECT_EQ(t->soundOn(), c.on);
    EXPECT_EQ(t->musicOn(), c.on);
    EXPECT_EQ(morvo::media::SoundFX::isMuted(), !c.on);
    EXPECT_EQ(morvo::media::SoundLoop::isMuted(), !c.on);
    EXPECT_TRUE(shows(*t->button("sound"), c.on ? "PictoSound" : "PictoSoundClosed"));
    EXPECT_TRUE(shows(*t->button("music"), c.on ? "PictoMusic" : "PictoMusicClosed"));
}

// Only the boolean false switches off. The number 0, the text "false" and a list holding false are
// no switches and count as on.
INSTANTIATE_TEST_SUITE_P(Values, StoredSwitches,
                         ::testing::Values(SwitchCase{"absent", Value(), true}, SwitchCase{"true", Value(true), true},
                                           SwitchCase{"false", Value(false), false},
                                           SwitchCase{"zero", Value(0), true}, SwitchCase{"text", Value("false"), true},
                                           SwitchCase{"list", Value::array({false}), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolbarTest, SwitchesSurviveARestartAndMuteAtStartUp) {
    {
        auto t = makeToolbar();
        openRow();
        ASSERT_TRUE(t->isOpen());
        // Buttons stand 150 apart, centred on x 650. Index 0 of 4 is at 650 - 225 = 425 and index
        // 1 at 575.
        press(MobileToolbar::rowX(0, 4), 384);  // sound
        EXPECT_FALSE(t->soundOn());
        EXPECT_TRUE(morvo::media::SoundFX::isMuted());
        EXPECT_TRUE(shows(*t->button("sound"), "PictoSoundClosed"));
        // The two switches are independent: muting the sound leaves the music playing.
        EXPECT_FALSE(morvo::media::SoundLoop::isMuted());
    }
    // A restart: the stores are read again from the disk, the sound layer starts unmuted.
    restartStores();
    // The mute flags are not part of the stores and keep their state when those are reopened.
    // Clearing them by hand makes sure that a muted sound afterwards comes from the new toolbar.
    morvo::media::SoundFX::mute(false);
    morvo::media::SoundLoop::mute(false);
    EXPECT_EQ(settings().get("soundPlaying"), Value(false));
    auto again = makeToolbar();
    EXPECT_FALSE(again->soundOn());
    EXPECT_TRUE(again->musicOn());
    EXPECT_TRUE(morvo::media::SoundFX::isMuted());
    EXPECT_TRUE(shows(*again->button("sound"), "PictoSoundClosed"));

    // Switched back on and the music off.
    openRow();
    // The sound is tapped back on and the music off, so the third toolbar must read two changed
    // values, each opposite to what the second one found.
    press(MobileToolbar::rowX(0, 4), 384);
    press(MobileToolbar::rowX(1, 4), 384);
    restartStores();
    auto third = makeToolbar();
    EXPECT_TRUE(third->soundOn());
    EXPECT_FALSE(third->musicOn());
    EXPECT_TRUE(morvo::media::SoundLoop::isMuted());
}

// One toolbar goes through all the cases, so each row also has to replace the one before, hiding
// buttons that no longer belong and moving the others. Without a status the home row is expected,
// and the settings button and the row are never visible together.
TEST_F(ToolbarTest, EachStatusShowsItsRowAtItsPositions) {
    auto t = makeToolbar();
    using Row = std::vector<std::pair<std::string, double>>;
    struct Case {
        std::optional<OverlayStatus> status;
        Row row;
    };
    const Row home = {{"sound", 425}, {"music", 575}, {"credits", 725}, {"clearScore", 875}};
    // Seven buttons begin at 650 - 450 = 200, five at 350 and four at 425, so the same button has
    // another x in each longer or shorter row.
    const Case cases[] = {
        {std::nullopt, home},  // before any status
        {OverlayStatus::displayOptionsInGame(std::make_shared<LoggedScreen>("replay", log),
                                             std::make_shared<LoggedScreen>("menu", log)),
         {{"help", 200}, {"replay", 350}, {"menu", 500}, {"sound", 650}, {"music", 800}, {"credits", 950},
          {"clearScore", 1100}}},
        {OverlayStatus::displayOptionsInResult(),
         {{"menu", 350}, {"sound", 500}, {"music", 650}, {"credits", 800}, {"clearScore", 950}}},
        {OverlayStatus::displayOptionsInHome(), home},
        {OverlayStatus("option", "unknown"), home},
    };
    for (const Case& c : cases) {
        if (c.status) stage->setOverlayStatus(*c.status);
        // The row is still closed at this point: a new status must not bring up any button by
        // itself.
        EXPECT_TRUE(visibleRow(*t).empty());  // the list takes effect at the next opening
        openRow();
        EXPECT_EQ(visibleRow(*t), c.row) << (c.status ? c.status->statusID : "start");
        EXPECT_FALSE(t->settingsButton()->button()->visible());
        press(1240, 60);  // the close button
        EXPECT_FALSE(t->isOpen());
        EXPECT_TRUE(visibleRow(*t).empty());
        EXPECT_TRUE(t->settingsButton()->button()->visible());
    }
}

TEST_F(ToolbarTest, HiddenRowButtonsTakeNoTaps) {
    auto t = makeToolbar();
    // Logs what it is sent, so a help button that was hidden but still listening would leave an
    // entry.
    auto help = std::make_shared<LoggedOverlay>("help", log);
    stage->addOverlay(help);
    stage->setOverlayStatus(OverlayStatus::displayOptionsInGame(std::make_shared<LoggedScreen>("r", log),
                                                                 std::make_shared<LoggedScreen>("m", log)));
    openRow();
    press(1240, 60);
    stage->setOverlayStatus(OverlayStatus::displayOptionsInHome());
    openRow();
    // Emptied after the row is open, so that the log shows the effect of the two taps alone.
    log->clear();
    // The home row starts at x 425, so nothing visible stands at 200 or 350. The earlier opening
    // had put help and replay there, and their old places must be dead.
    press(200, 384);  // where help stood in the game's row
    press(350, 384);  // where replay stood
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(t->isOpen());
}

TEST_F(ToolbarTest, HelpAndCreditsFromTheRowLeaveABalancedPauseCount) {
    auto t = makeToolbar();
    std::vector<std::uint32_t> countWhenAsked;
    for (const char* type : {"credits", "help"}) {
        auto o = std::make_shared<LoggedOverlay>(type, log);
        o->onStatus = [&](const OverlayStatus& s) {
            // Noted before this overlay pauses or resumes, so the number shows whether the toolbar
            // still held its pause when the status arrived.
            countWhenAsked.push_back(stage->pauseCount());
            if (s.statusID == "open") stage->pause();
            if (s.statusID == "close") stage->resume();
        };
        stage->addOverlay(o);
    }
    stage->setOverlayStatus(OverlayStatus::displayOptionsInGame(std::make_shared<LoggedScreen>("r", log),
                                                                 std::make_shared<LoggedScreen>("m", log)));
    openRow();
    log->clear();
    EXPECT_EQ(stage->pauseCount(), 1u);
    // The toolbar closes first and the help opens after it. The count goes from 1 to 0 and back to
    // 1, and would read 2 if the toolbar kept its pause.
    press(200, 384);  // help
    EXPECT_FALSE(t->isOpen());
    EXPECT_EQ(stage->pauseCount(), 1u);  // the help's own pause
    stage->setOverlayStatus(OverlayStatus::closeHelp());
    EXPECT_EQ(stage->pauseCount(), 0u);

    openRow();
    press(950, 384);  // credits
    stage->setOverlayStatus(OverlayStatus::closeCredits());
    EXPECT_EQ(stage->pauseCount(), 0u);
    // The toolbar had given its pause back before each other overlay opened.
    EXPECT_EQ(countWhenAsked, (std::vector<std::uint32_t>{0, 1, 0, 1}));
    EXPECT_EQ(*log, (std::vector<std::string>{"help open", "help close", "credits open", "credits close"}));

    // A second close message gives nothing back twice.
    openRow();
    // The first message closes the row and gives its pause back; the second finds it closed and
    // must change nothing.
    stage->getMessenger().sendMessage(MobileToolbar::CLOSE);
    stage->getMessenger().sendMessage(MobileToolbar::CLOSE);
    EXPECT_EQ(stage->pauseCount(), 0u);
}

// The clear-score button toggles the block, cancel hides it with the list untouched, and confirm
// hides it with the list emptied. The row stays open throughout, so the steps can follow one
// another.
TEST_F(ToolbarTest, ClearScoreBlockTogglesAndConfirmEmptiesTheStoredList) {
    auto t = makeToolbar();
    game::model::AllScores::push(900);
    game::model::AllScores::push(400);
    const auto& block = *t->resetBlock()->node2D();
    openRow();
    // Last of the four home buttons: 425 + 3 * 150 = 875.
    const double clearX = MobileToolbar::rowX(3, 4);
    press(clearX, 384);
    EXPECT_TRUE(block.visible());
    press(clearX, 384);
    EXPECT_FALSE(block.visible());
    press(clearX, 384);
    press(740, 600);  // cancel
    EXPECT_FALSE(block.visible());
    EXPECT_EQ(game::model::AllScores::read().size(), 2u);

    press(clearX, 384);
    press(560, 600);  // confirm
    EXPECT_FALSE(block.visible());
    EXPECT_TRUE(t->isOpen());
    // Reopening the stores from the folder shows that the emptied list was written out and not
    // just changed in memory.
    restartStores();
    // Store and key are spelled out here, so renaming either in the code, which would lose the
    // lists players have saved, fails this line.
    EXPECT_EQ(platform::storage::stores().open("dorvel").get("allScores"), Value::array());

    // Closing with the block shown hides it.
    press(clearX, 384);
    press(1240, 60);
    EXPECT_FALSE(block.visible());
}

TEST_F(ToolbarTest, ReplayAndMenuChangeScreenWithTheHandedInLogicsOnce) {
    auto t = makeToolbar();
    auto replay = std::make_shared<LoggedScreen>("replay", log);
    auto menu = std::make_shared<LoggedScreen>("menu", log);
    int homesMade = 0;
    // Counts its calls, which tells a newly made home screen from one that a game handed in.
    game::ScreenFactory::setHome([&] {
        ++homesMade;
        return std::make_shared<LoggedScreen>("home", log);
    });
    stage->setOverlayStatus(OverlayStatus::displayOptionsInGame(replay, menu));
    openRow();
    log->clear();
    press(350, 384);  // replay
    EXPECT_FALSE(t->isOpen());
    EXPECT_EQ(stage->pauseCount(), 0u);
    EXPECT_EQ(currentScreen(), "replay");
    // The old screen is cleared before the new one starts.
    EXPECT_EQ(*log, (std::vector<std::string>{"clear first", "start replay"}));

    // The result screen's menu is a new home screen.
    stage->setOverlayStatus(OverlayStatus::displayOptionsInResult());
    openRow();
    // In the result row the menu is the first of five buttons, at x 350, where the in-game row has
    // replay.
    press(350, 384);
    EXPECT_EQ(homesMade, 1);
    EXPECT_EQ(currentScreen(), "home");

    // A game's menu is the home screen it handed in; a used logic is never started again.
    stage->setOverlayStatus(OverlayStatus::displayOptionsInGame(replay, menu));
    openRow();
    press(500, 384);
    EXPECT_EQ(currentScreen(), "menu");
    openRow();
    // The handed-in menu was used up by the tap before. The list still shows the button, so it
    // falls back on the factory, and the count goes from 1 to 2.
    press(500, 384);  // the same list without a new "inGame"
    EXPECT_EQ(currentScreen(), "home");
    EXPECT_EQ(homesMade, 2);
}

// The settings button stays tappable during a screen change, but while the change's cover, drawn
// above the row, hides the view a tap opens nothing: a row beneath the cover could not be seen and
// its pause would hold the change. Once the cover is gone the row opens as ever.
TEST_F(ToolbarTest, UnderAScreenChangesCoverATapOpensNothingAndTheChangeGoesOn) {
    auto t = makeToolbar();
    auto cover = std::make_shared<transition::DefaultMorvoTransition>();
    // Added after the toolbar, so it is drawn above it; the test relies on this order.
    stage->addOverlay(cover);
    stepSeconds(1.0);  // the settings button has faded in
    EXPECT_FALSE(stage->hiddenByOverlayAbove(*t));
    log->clear();
    stage->changeGame(std::make_shared<LoggedScreen>("next", log));
    // The steps add up to 0, 0.5, 0.9 and 1.5 s after the change was asked. The first one advances
    // no time: the cover must count as hiding the toolbar from the moment of the request.
    for (const double at : {0.0, 0.5, 0.4, 0.6}) {  // covering, covered, uncovering
        stepSeconds(at);
        EXPECT_TRUE(stage->hiddenByOverlayAbove(*t));
        EXPECT_FALSE(stage->hiddenByOverlayAbove(*cover)) << "nothing hides the cover";
        tap(1240, 708);
        EXPECT_FALSE(t->isOpen());
        // A pause taken here would hold the change, and the new screen expected after the loop
        // would not arrive.
        EXPECT_EQ(stage->pauseCount(), 0u);
    }
    EXPECT_EQ(currentScreen(), "next");  // on time, 0.95 s after the change was asked
    stepSeconds(0.2);
    EXPECT_FALSE(cover->node2D()->visible());
    EXPECT_FALSE(stage->hiddenByOverlayAbove(*t));
    // A plain tap without the wait in press(): the settings button was there all along and has no
    // fade to finish.
    tap(1240, 708);
    EXPECT_TRUE(t->isOpen());
    EXPECT_EQ(stage->pauseCount(), 1u);
    press(1240, 60);
    EXPECT_FALSE(t->isOpen());
    EXPECT_EQ(stage->pauseCount(), 0u);
}

// A switch that is no switch counts as on from then on: when the other one is saved, the next start
// finds nothing to tell.
TEST(MobileToolbarSwitch, ASwitchToldOfIsToldAtOneStartOnlyWhenTheStoreIsSavedAfterIt) {
    using platform::storage::StoreRegistry;
    platform::storage::testing::TempFolder folder;
    // Asks the registry for the file name, so the test writes the very file that open() will read.
    const std::string f = StoreRegistry::fileNameFor("morvo/dorvel");
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the registry opens the folder.
    std::ofstream(folder.path() / f, std::ios::binary) << R"({"musicPlaying":"loud"})";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        StoreRegistry registry(folder.path());
        std::vector<std::string> reports;
        // Set before the store is opened, so a report made while opening would be counted too.
        registry.setReporter([&](const std::string& t) { reports.push_back(t); });
        auto& s = registry.open("morvo/dorvel");
        EXPECT_TRUE(MobileToolbar::storedSwitch(s, "musicPlaying"));
        // The first start finds the text "loud" and tells of it once. The save that follows leaves
        // nothing to tell, so the second start is silent, and the switch is on both times.
        EXPECT_EQ(reports.size(), start == 1 ? 1u : 0u);
        // Changes the other key, since a store is saved when something in it was set. The flush
        // must succeed before the registry goes, or the second start would read the old file.
        s.set("soundPlaying", false);
        ASSERT_TRUE(s.flush());
    }
    // Two starts must not leave a second file set aside under this name.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / (f + ".corrupt-2")));
}

}  // namespace
}  // namespace overlays::toolbar
