// The result screen: the stored list of final scores and its five rows, the history, the buttons
// per mode, the count-up and the bubble, the rating prompt, the ways on, and what ends with it.
#include "score_fixture.hpp"

#include "game/logic/dorvel_game_logic.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "vexo/morvo/vexo_config.hpp"
#include "vexo/utils/number_util.hpp"

namespace screens::testing {
namespace {

using morvo::media::MorvoSounds;
using platform::storage::Value;

class ScoreScreen : public ScoreFixture {};

// The cases fill these fields by position, so their order must match the braces in the table
// below. The row list names five texts, with an empty string for a row that shows nothing, and a
// blinking value of -1 means the new score is not among the rows shown.
struct ListCase {
    const char* name;
    std::optional<Value> stored;  // none: the key is missing
    std::uint32_t score;
    std::vector<std::uint32_t> after;
    std::vector<std::string> rows;
    int blinking;
};

class ScoreList : public ScoreFixture, public ::testing::WithParamInterface<ListCase> {};

// One game is finished on top of a prepared list, then the screen, the disk and the highlight are
// checked against the same case. A missing key and an empty stored list are separate starts:
// FirstEver skips the write, while Zero stores an array with no entries.
TEST_P(ScoreList, StoresTheScoreAndShowsTheFiveBest) {
    const ListCase& c = GetParam();
    if (c.stored) {
        scoreStore().set("allScores", *c.stored);
        scoreStore().flush();
    }
    game(GameHistory::MODE_ADVENTURE, c.score);
    openResult();
    EXPECT_EQ(rowTexts(), c.rows);
    EXPECT_EQ(level->blinkingRow(), c.blinking);
    // What the disk holds, read as a new process would.
    platform::storage::StoreRegistry fresh(folder);
    // The stored list is longer than what is shown: in BelowTheFifth the 100 stays on disk as a
    // sixth entry though no row carries it. Cutting to five belongs to the display, not to the
    // store.
    EXPECT_EQ(fresh.open("dorvel").get("allScores"), Value(c.after));
    if (c.blinking >= 0) {
        // The first row's highlight sits at 80 + 238 = 318 and each further row lies 68 lower, so
        // row 3 in SixOrMore is expected at 522.
        EXPECT_DOUBLE_EQ(level->highlight()->sprite2D()->y(), 80 + 238 + 68.0 * c.blinking);
        // The blink has a period of two seconds: nearly opaque after one second, nearly gone after
        // two, opaque again after three. Sampling at other moments would need other bounds.
        stepSeconds(1);
        EXPECT_GT(level->highlight()->sprite2D()->alpha(), 0.9);
        stepSeconds(1);
        EXPECT_LT(level->highlight()->sprite2D()->alpha(), 0.1);
        stepSeconds(1);  // and again
        EXPECT_GT(level->highlight()->sprite2D()->alpha(), 0.9);
    } else {
        // One second is when a running blink is at its brightest, so a highlight started by
        // mistake would be caught here and not missed in a dark phase.
        stepSeconds(1);
        EXPECT_FALSE(drawn(*level->highlight()->sprite2D()));
    }
}

// The table fixes the rules of the list. It is kept in descending order, and equal scores are all
// kept, with the blink on the upper one: a new 500 beside an old 500 blinks in row 1, not 2. A
// score of 0 is a real entry and shows its text. A stored value that is not a list counts as
// empty, and in BadEntries the text, the negative and the fraction are dropped, leaving 1 and 7 to
// be sorted below 300.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreList,
    ::testing::Values(
        ListCase{"FirstEver", std::nullopt, 1234, {1234}, {"1,234 §", "", "", "", ""}, 0},
        ListCase{"EqualScores", Value{900, 500, 300}, 500, {900, 500, 500, 300}, {"900 §", "500 §", "500 §", "300 §", ""}, 1},
        ListCase{"BelowTheFifth", Value{900, 800, 700, 600, 500}, 100, {900, 800, 700, 600, 500, 100},
                 {"900 §", "800 §", "700 §", "600 §", "500 §"}, -1},
        ListCase{"SixOrMore", Value{900, 800, 700, 600, 500}, 650, {900, 800, 700, 650, 600, 500},
                 {"900 §", "800 §", "700 §", "650 §", "600 §"}, 3},
        ListCase{"Zero", Value::array(), 0, {0}, {"0 §", "", "", "", ""}, 0},
        ListCase{"NotAList", Value("oops"), 300, {300}, {"300 §", "", "", "", ""}, 0},
        ListCase{"BadEntries", Value{1, "x", -5, 2.5, 7}, 300, {300, 7, 1}, {"300 §", "7 §", "1 §", "", ""}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreScreen, DurationText) {
    // Fractions of a second are cut, not rounded, and a negative time is held at zero. Minutes
    // stay within the hour: 3725 seconds are 62 minutes and 5 seconds, which reads as 2 minutes 5.
    const std::pair<double, const char*> cases[] = {
        {0, "0'0''"}, {59.9, "0'59''"}, {125.7, "2'5''"}, {3725, "2'5''"}, {-3, "0'0''"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ScoreLevelLogic::durationText(seconds), text) << seconds;
}

TEST_F(ScoreScreen, BootyIsTheSumOfTheStoryLevelsBestScores) {
    auto& levels = morvo::net::MorvoNet::levelManager;
    levels.initLevelCount(1000);
    for (std::uint32_t i = 0; i < 1000; ++i) levels.addLevel(std::make_shared<morvo::net::Level>(i, 0, true));
    levels.getLevelAt(2)->setScore(5000);  // a relax level: not booty
    levels.getLevelAt(4)->setScore(100);
    levels.getLevelAt(120)->setScore(2500);
    levels.getLevelAt(999)->setScore(7);
    // 100 + 2500 + 7 = 2607; the 5000 of level 2 is left out.
    EXPECT_EQ(ScoreLevelLogic::bootyTotal(), 2607u);
    // 996 levels of 5,000,000 make 4,980,000,000, which is more than 32 unsigned bits can hold, so
    // a plain sum would wrap to a small number.
    for (std::uint32_t i = 4; i < 1000; ++i) levels.getLevelAt(i)->setScore(5'000'000);
    EXPECT_EQ(ScoreLevelLogic::bootyTotal(), 4294967295u);  // held at the top, never wrapped
    // The level manager is a static that outlives this test, so the count is put back to 0 for
    // whatever runs next.
    levels.initLevelCount(0);
}

TEST_F(ScoreScreen, ButtonsPerMode) {
    struct ModeCase {
        std::string_view mode;
        std::vector<double> xs;
        std::vector<std::string> messages;
    };
    const ModeCase cases[] = {
        {GameHistory::MODE_ADVENTURE, {738, 848, 958, 1068}, {"onShop", "onMenu", "onReplay", "onLevelSelect"}},
        {GameHistory::MODE_RELAX, {783, 893, 1003}, {"onMenu", "onReplay", "onLevelSelect"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode));
        game(c.mode, 10);
        openResult();
        // Stops the test on a wrong count, because the loop below indexes the button list by the
        // expected positions.
        ASSERT_EQ(level->buttons().size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_DOUBLE_EQ(level->buttons()[i]->button()->x(), c.xs[i]);
            EXPECT_DOUBLE_EQ(level->buttons()[i]->button()->y(), 620);
            EXPECT_EQ(level->buttons()[i]->autoSendMouseClickMessage, c.messages[i]);
        }
        const bool story = c.mode == GameHistory::MODE_ADVENTURE;
        EXPECT_EQ(level->pushShop() != nullptr, story);
        EXPECT_EQ(morvo::core::TextureCollector::getInstance().hasTexture("pushShop"), story);
        EXPECT_EQ(stage->getMessenger().getListeners("onShop").size(), story ? 1u : 0u);
        // Puts an empty level in place of the result before the next mode. The sheet and listener
        // checks look at shared state, the texture collector and the stage's messenger, where
        // leftovers of the story pass would spoil the relax pass.
        first->show(std::make_shared<morvo::core::LevelLogic>());
    }
}

// The steps add up along one timeline: 1.5 s is inside the count, 3.05 s just past its end, 3.55 s
// still before the bubble, 3.7 s just after it appears, and 4.8 s after its swing has come to rest
// at -6 degrees. Changing one step moves every later check.
TEST_F(ScoreScreen, CountsUpInThreeSecondsThenTheBubbleSwingsIn) {
    listen({"allPopupClosed"});
    openResult();
    const auto& bubble = *level->pushShop()->node2D();
    stepSeconds(1.5);
    const double midway = level->score();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1234);
    EXPECT_EQ(heard("allPopupClosed"), 0u);
    stepSeconds(1.55);
    EXPECT_EQ(level->scoreText()->text(), "1,234 §");
    EXPECT_EQ(heard("allPopupClosed"), 1u);
    EXPECT_GT(soundCount(MorvoSounds::SCORE_INC), 0u);
    EXPECT_FALSE(bubble.visible());
    stepSeconds(0.5);
    EXPECT_FALSE(bubble.visible());
    stepSeconds(0.15);
    EXPECT_TRUE(bubble.visible());
    stepSeconds(1.1);
    EXPECT_NEAR(bubble.rotation(), -6, 1e-6);
    // Runs on well past the end to show that the closing message is sent once and the text no
    // longer changes.
    stepSeconds(3);
    EXPECT_EQ(heard("allPopupClosed"), 1u);
    EXPECT_EQ(level->scoreText()->text(), "1,234 §");
}

TEST_F(ScoreScreen, AScoreOfZeroCountsZeroWithItsTicks) {
    game(GameHistory::MODE_RELAX, 0);
    listen({"allPopupClosed"});
    openResult();
    std::size_t ticks = 0;
    for (int i = 0; i < 6; ++i) {
        stepSeconds(0.5);
        // The fake player's sounds are ended by hand so that the next tick can start. Each call
        // also steps one frame, so six rounds make 6 x 31 = 186 frames, or 3.1 s, just beyond the
        // three seconds of the count.
        finishSounds();
        EXPECT_EQ(level->scoreText()->text(), "0 §");
        ticks = soundCount(MorvoSounds::SCORE_INC);
    }
    EXPECT_GT(ticks, 3u);
    EXPECT_EQ(heard("allPopupClosed"), 1u);
}

TEST_F(ScoreScreen, TheBubbleIsTwentyWiderThanItsLabelInBothLanguages) {
    for (const char* lang : {"en", "fr"}) {
        setLanguage(lang);
        openResult();
        auto atlas = morvo::core::TextureCollector::getInstance().getAtlas("pushShop");
        ASSERT_TRUE(atlas) << lang;
        const auto bubble = atlas->getDimensionForFrame(static_cast<int>(atlas->getIndexForFrame("Bubble")));
        const auto label = atlas->getDimensionForFrame(static_cast<int>(atlas->getIndexForFrame("Label")));
        // Frames are whole pixels of the tier, with their margin on each side.
        const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
        // Atlas sizes are in pixels of the image tier, and the ratio turns them into design units.
        // The tolerance is two such pixels, since both frames are rounded to whole ones.
        EXPECT_NEAR((bubble.width - label.width) * ratio, 20, 2 * ratio) << lang;
        first->show(std::make_shared<morvo::core::LevelLogic>());
    }
}

TEST_F(ScoreScreen, RatingPromptAfterOneSecondInItsOrder) {
    auto& prompt = platform::services::createRatingPrompt("store", {}, {0, 0, 0, 0});
    openResult();
    // 0.9 s and then 1.1 s in total bracket the one-second delay from both sides.
    stepSeconds(0.9);
    EXPECT_TRUE(prompt.calls().empty());
    stepSeconds(0.2);
    EXPECT_EQ(prompt.calls(), (std::vector<std::string>{"autoPrompt off", "logSignificantEvent", "show", "resetConditions"}));
    ASSERT_EQ(prompt.shown().size(), 1u);
    EXPECT_EQ(prompt.shown()[0], (platform::services::RatingTexts{"Rate Dorvel - Vaultrun", "Please rate this if you like it!",
                                                                 "Rate it Now", "Not now", "Don't ask again"}));
    // The call list must stay at four: the prompt is asked for once per result, not once per
    // second.
    stepSeconds(3);
    EXPECT_EQ(prompt.calls().size(), 4u);
}

TEST_F(ScoreScreen, RatingPromptNotShownWhileItsConditionsWait) {
    auto& prompt = platform::services::createRatingPrompt("store", {}, {0, 5, 0, 0});
    openResult();
    stepSeconds(1.1);
    // The event is still logged when the conditions are not met; only the showing and the reset
    // that follows it are left out.
    EXPECT_EQ(prompt.calls(), (std::vector<std::string>{"autoPrompt off", "logSignificantEvent"}));
    // Without a prompt on the platform nothing happens at all.
    platform::services::removeRatingPrompt();
    openResult();
    stepSeconds(1.1);
}

TEST_F(ScoreScreen, ReplayIsAFreshSafeOfTheSameLevelAndParameters) {
    // The fixed seed gives the same draws on each run, so the check for new numbers at the end
    // cannot fail now and then by chance.
    vexo::utils::SeededRandomSource seeded(42);
    vexo::utils::ScopedRandomSource scope(seeded);
    game(GameHistory::MODE_ADVENTURE, 50);
    // Keeps hold of the finished game's code, to be compared with the one the replay makes.
    const auto original = GameHistory::CODE_DATA;
    openResult();
    click(958, 620);
    const auto replay = std::dynamic_pointer_cast<game::logic::DorvelGameLogic>(transition->next());
    ASSERT_TRUE(replay);
    EXPECT_EQ(GameHistory::SELECTED_LEVEL, 104u);
    EXPECT_EQ(GameHistory::GAME_MODE, GameHistory::MODE_ADVENTURE);  // the replay keeps the mode
    const auto& replayed = replay->code();
    ASSERT_TRUE(replayed);
    // Compares the pointers: the replay needs a code object of its own, while the settings checked
    // below must be equal in value.
    EXPECT_NE(replayed, original);
    EXPECT_EQ(replayed->firstSubdivision, original->firstSubdivision);
    EXPECT_EQ(replayed->minValue, original->minValue);
    EXPECT_EQ(replayed->maxValue, original->maxValue);
    EXPECT_EQ(replayed->codeType(), original->codeType());
    ASSERT_EQ(replayed->ringCount(), original->ringCount());
    bool anyNew = false;
    auto& a = original->getRingAt(0);
    auto& b = replayed->getRingAt(0);
    ASSERT_EQ(a.length(), b.length());
    // One differing number is enough, since a fresh draw may repeat some of the old ones.
    for (unsigned i = 0; i < a.length(); ++i) anyNew |= a.getNumberAt(i).getValue() != b.getNumberAt(i).getValue();
    EXPECT_TRUE(anyNew);
}

TEST_F(ScoreScreen, TheOtherButtonsLeadOn) {
    struct Way {
        std::string_view mode;
        double x;
        std::vector<std::string> asked;  // the last one is the screen shown next
    };
    const Way ways[] = {{GameHistory::MODE_ADVENTURE, 848, {"home"}},
                        {GameHistory::MODE_ADVENTURE, 1068, {"levels adventure"}},
                        {GameHistory::MODE_RELAX, 1003, {"levels relax"}},
                        // The shop, which goes back to the story pages.
                        {GameHistory::MODE_ADVENTURE, 738, {"levels adventure", "shop"}}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.asked.back());
        // These records are shared by all passes. Without clearing them, a request left by the
        // previous button could pass for this one's.
        asked.clear();
        shopReturnsTo.reset();
        transition->pending.reset();
        game(way.mode, 10);
        openResult();
        click(way.x, 620);
        // The held transition has not changed the screen yet, so the second tap still lands on the
        // result.
        click(way.x, 620);  // a second tap changes nothing more
        EXPECT_EQ(asked, way.asked);
        ASSERT_TRUE(transition->next());
        EXPECT_EQ(std::static_pointer_cast<HostScreen>(transition->next())->id, way.asked.back());
        if (way.asked.back() == "shop") {
            ASSERT_TRUE(shopReturnsTo);
            // The shop is handed the screen it returns to, which is why the level lists are asked
            // for before the shop itself.
            EXPECT_EQ(std::static_pointer_cast<HostScreen>(shopReturnsTo)->id, "levels adventure");
        }
        transition->complete();
        step();
        // The way just taken has replaced the starting screen, so a new host is brought in through
        // the same held transition before the next result opens.
        first = std::make_shared<HostScreen>("first");
        stage->changeGame(first);
        transition->complete();
        step();
    }
}

TEST_F(ScoreScreen, LeavingEarlyWritesAndPlaysNothingAfter) {
    // During the count-up, during the bubble's wait, during its swing.
    for (double leaveAt : {0.5, 3.3, 4.0}) {
        SCOPED_TRACE(leaveAt);
        platform::services::createRatingPrompt("store", {}, {0, 0, 0, 0});
        messages->clear();
        listen({"allPopupClosed"});
        openResult();
        stepSeconds(leaveAt);
        // Counted before leaving, because the message and the prompt may already have come by
        // then. At 0.5 s the prompt's one-second delay is still running, so a later call would
        // mean the delay outlived the screen.
        const std::size_t closed = heard("allPopupClosed");
        const std::size_t prompts = platform::services::ratingPrompt()->calls().size();
        click(848, 620);
        transition->complete();
        step();
        const std::size_t ticks = soundCount(MorvoSounds::SCORE_INC);
        const std::string shown = level->scoreText()->text();
        const auto stored = platform::storage::StoreRegistry(folder).open("dorvel").data();
        // Ends the playing sounds first; otherwise a tick still sounding could keep a leftover
        // count-up from being heard.
        finishSounds();
        // Six seconds are longer than count, wait and swing together, so anything still scheduled
        // would come due.
        stepSeconds(6);
        EXPECT_EQ(soundCount(MorvoSounds::SCORE_INC), ticks);
        EXPECT_EQ(level->scoreText()->text(), shown);
        EXPECT_EQ(heard("allPopupClosed"), closed);
        EXPECT_EQ(platform::services::ratingPrompt()->calls().size(), prompts);
        EXPECT_EQ(platform::storage::StoreRegistry(folder).open("dorvel").data(), stored);
        EXPECT_EQ(platform::tween::tweener().activeCount(), 0u);
        auto& cache = morvo::core::TextureCollector::getInstance();
        for (const char* sheet : {"scoreDesc", "opaqueBackgroundMobile", "pushShop"})
            EXPECT_FALSE(cache.hasTexture(sheet)) << sheet;
        first = std::make_shared<HostScreen>("first");
        stage->changeGame(first);
        transition->complete();
        step();
    }
}

TEST_F(ScoreScreen, ClearScoresEmptiesTheRowsAndStopsTheBlink) {
    openResult();
    stepSeconds(3.1);
    game::model::AllScores::reset();  // the toolbar, served first, has emptied the list
    stage->getMessenger().sendMessage("clearScores");
    EXPECT_EQ(rowTexts(), std::vector<std::string>(5, ""));
    // This is 5.1 s after opening, close to a bright phase of the blink, so a highlight still
    // running would be drawn.
    stepSeconds(2);
    EXPECT_FALSE(drawn(*level->highlight()->sprite2D()));
    EXPECT_EQ(level->scoreText()->text(), "1,234 §");  // the score stays
    // The next result shows only its own score, blinking in the first row.
    game(GameHistory::MODE_ADVENTURE, 77);
    openResult();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"77 §", "", "", "", ""}));
    EXPECT_EQ(level->blinkingRow(), 0);
}

TEST_F(ScoreScreen, TheResetBandSendsItsMessage) {
    listen({"MobileScoreOverlayResetScore"});
    openResult();
    click(136 + 225, 80 + 620);
    EXPECT_EQ(heard("MobileScoreOverlayResetScore"), 1u);
}

}  // namespace
}  // namespace screens::testing

namespace screens::testing {
namespace {

// Takes the toolbar's commands.
class Toolbar : public morvo::overlay::OverlayBase {
public:
    Toolbar() { isOverlay(true); }
    std::string getType() const override { return "option"; }
    void setStatus(const morvo::overlay::OverlayStatus& status) override { statuses.push_back(status.statusID); }
    std::vector<std::string> statuses;
};

TEST_F(ScoreScreen, TheFactoryMakesTheResultAndTheShopScreens) {
    auto toolbar = std::make_shared<Toolbar>();
    stage->addOverlay(toolbar);
    // Empties the factory first, so that the screens made below come from the two link calls.
    game::ScreenFactory::reset();
    score::linkScoreScreen();
    shop::linkShopScreen();
    auto result = game::ScreenFactory::score();
    ASSERT_TRUE(std::dynamic_pointer_cast<score::ScoreGameLogic>(result));
    // The stage only asks the transition for the change; the new screen takes over once the test
    // completes it, and its level is read after a further frame.
    stage->changeGame(result);
    transition->complete();
    step();
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreLevelLogic>(result->getLevelLogic()));
    EXPECT_EQ(toolbar->statuses, std::vector<std::string>{"inResult"});

    auto back = std::make_shared<HostScreen>("back");
    auto shopScreen = game::ScreenFactory::shop(back);
    ASSERT_TRUE(std::dynamic_pointer_cast<shop::ShopGameLogic>(shopScreen));
    stage->changeGame(shopScreen);
    transition->complete();
    step();
    EXPECT_TRUE(std::dynamic_pointer_cast<shop::ShopLevelLogic>(shopScreen->getLevelLogic()));
    EXPECT_EQ(toolbar->statuses.size(), 1u);  // the shop leaves the toolbar as it was
}

}  // namespace
}  // namespace screens::testing
