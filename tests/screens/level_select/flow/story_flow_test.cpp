// The story mode across the real screens: from the home screen to a city's page, a level played
// with taps and won, the next level open on return; and a win that opens a new city, whose
// travel wait is paid to reach the city's pages. The game screen, the result screen and the
// request service are the real ones.
#include <gtest/gtest.h>

#include "game/entities/sup_number_entity.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/support/code_solver.hpp"
#include "game/support/game_stage_fixture.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "platform/audio/fake_audio_player.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/home/home_game_logic.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/level_select_game_logic.hpp"
#include "screens/level_select/shop_popups.hpp"
#include "screens/score/score_level_logic.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace screens::level_select::testing {
namespace {

using game::logic::DorvelGameLogic;
using game::logic::levels::DorvelLevelLogic;
using morvo::net::MorvoNet;

class StoryFlow : public game::testing::GameStageFixture {
protected:
    // The screens are linked after the factory's reset and before home() is asked for the first
    // screen.
    void SetUp() override {
        GameStageFixture::SetUp();
        platform::audio::setPlayer(&audio);
        morvo::media::SoundFX::reset();
        game::ScreenFactory::reset();
        screens::home::linkHomeScreen();
        linkLevelSelectScreens();
        screens::score::linkScoreScreen();
        screens::shop::linkShopScreen();
        // The tutorial is behind the player: the first level is the real safe.
        platform::storage::stores().open(MorvoNet::game_id).set(DorvelGameLogic::SHOW_TUTO_KEY, true);
        stage->changeGame(game::ScreenFactory::home());
        step();
    }
    // The base class tears down first, while the fake player is still set; the global player
    // pointer is then cleared before the audio member is destroyed.
    void TearDown() override {
        GameStageFixture::TearDown();
        morvo::media::SoundFX::reset();
        platform::audio::setPlayer(nullptr);
    }
    void step(int n = 1) { frames.step(n); }
    // Adding 0.5 rounds to the nearest frame at 60 a second: 0.9 s gives 54 frames, even if the
    // product lands just under a whole number.
    void advance(double seconds) { frames.step(static_cast<int>(seconds * 60 + 0.5)); }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step. The default limit is 600 frames, or 10 s.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Gives null while the running level logic is of another kind, which is what waitForPage polls
    // on.
    template <class Kind>
    std::shared_ptr<Kind> page() const {
        return std::dynamic_pointer_cast<Kind>(stage->getLevelLogic());
    }
    template <class Kind>
    bool waitForPage(int frames = 400) {
        return stepUntil([&] { return static_cast<bool>(page<Kind>()); }, frames);
    }
    // A click as the player gives it, the earlier sounds over, then a frame.
    void tapAt(double x, double y) {
        for (const auto& r : audio.records())
            if (r.playing) audio.finish(r.id);
        // Takes design units of a 1300 x 768 stage and scales them to the real stage, then adds
        // the surface's offset: x = 650 lands in the middle of the stage's width at any size.
        auto* world = stage->world();
        for (auto kind : {platform::app::PointerKind::MouseMove, platform::app::PointerKind::MouseDown,
                          platform::app::PointerKind::MouseUp}) {
            platform::app::PointerEvent e;
            e.kind = kind;
            e.x = x / 1300 * world->stageWidth + gpu.surfaceX();
            e.y = y / 768 * world->stageHeight + gpu.surfaceY();
            host->pointer(e);
        }
        step();
    }
    // A failed ASSERT in here leaves this helper only, and the calling test carries on.
    void openMap() {
        advance(1);
        tapAt(870, 671);  // the home screen's story button
        ASSERT_TRUE(waitForPage<CitySelectLevelLogic>());
        advance(1.5);
    }
    // Returns a value, so it can't use ASSERT; when the page doesn't open it returns null, and
    // callers must check before using it.
    std::shared_ptr<HistoryLevelLogic> openCity(unsigned slot) {
        tapAt(CitySelectLevelLogic::designX(slot), CitySelectLevelLogic::designY(slot));
        EXPECT_TRUE(waitForPage<HistoryLevelLogic>());
        advance(1.2);
        return page<HistoryLevelLogic>();
    }
    // The icon's position is relative to the page, so the page's origin is added to get the design
    // point to tap.
    void tapIcon(const HistoryLevelLogic& pages, std::uint32_t level) {
        const auto* icon = pages.iconOf(level);
        ASSERT_TRUE(icon);
        tapAt(HistoryLevelLogic::PAGE_X + (*icon)->sprite2D()->x(), HistoryLevelLogic::PAGE_Y + (*icon)->sprite2D()->y());
    }
    // Opens the safe of the running level with the player's taps.
    void crackTheSafe() {
        ASSERT_TRUE(waitForPage<DorvelLevelLogic>());
        const auto level = page<DorvelLevelLogic>();
        bool started = false, complete = false;
        // Any message other than gameStart counts as completion, so the ear must subscribe to no
        // more than the two names below.
        struct Ear : morvo::core::BaseEntity {
            bool* started;
            bool* complete;
            void onMessage(const std::string& name, const std::any&) override {
                (name == "gameStart" ? *started : *complete) = true;
            }
        };
        auto ear = stage->createEntity<Ear>();
        // Both pointers are set before the subscriptions, because onMessage writes through them.
        ear->started = &started;
        ear->complete = &complete;
        ear->requireMessage("gameStart");
        ear->requireMessage("gameComplete");
        ASSERT_TRUE(stepUntil([&] { return started; }, 900));
        advance(0.5);
        // A level may have no such entity; the solver then gets a null pointer for its numbers.
        const auto& sup = level->supNumberEntity();
        // The whole solution is planned once from the starting state and then replayed, so the
        // moves must be tapped in the order given.
        const auto moves = game::test::planSolution(*level->codeData(), sup ? sup->getNumberData() : nullptr);
        ASSERT_TRUE(moves);
        for (const auto& move : *moves) {
            // A spare move is one tap at a fixed point beside the centre and one on the cell in
            // first; second is not used. Other moves tap both cells of the ring, then let 54
            // frames pass before the next move.
            if (move.spare) {
                tapAt(DorvelLevelLogic::CENTER_X + 350, DorvelLevelLogic::CENTER_Y - 200);
                const auto [x, y] = level->cellScreenPosition(move.ring, move.first);
                tapAt(x, y);
            } else {
                for (const unsigned cell : std::array<unsigned, 2>{move.first, move.second}) {
                    const auto [x, y] = level->cellScreenPosition(move.ring, cell);
                    tapAt(x, y);
                }
                advance(0.9);
            }
        }
        // Returns as soon as gameComplete is heard, so the change of screen that follows is left
        // for the test to wait for.
        ASSERT_TRUE(stepUntil([&] { return complete; }, 1200));
    }
    // Both ends are included: won(100, 107) unlocks eight levels and gives each a score of 900
    // without playing them.
    static void won(std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t i = from; i <= to; ++i) {
            MorvoNet::levelManager.getLevelAt(i)->unlock();
            MorvoNet::levelManager.getLevelAt(i)->setScore(900);
        }
    }

    platform::audio::FakeAudioPlayer audio;
};

TEST_F(StoryFlow, FromHomeToACityPageALevelWonOpensTheNextOne) {
    openMap();
    auto pages = openCity(0);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->shownStory(), 0u);
    // Checked before playing, so that the unlocking seen later can only come from the win.
    EXPECT_TRUE(MorvoNet::levelManager.getLevelAt(101)->locked());
    tapIcon(*pages, 100);
    crackTheSafe();
    ASSERT_TRUE(stepUntil([] { return !MorvoNet::levelManager.getLevelAt(101)->locked(); }, 300));
    EXPECT_GT(MorvoNet::levelManager.getLevelAt(100)->score(), 0u);
    // The result screen; its level lists open the pages of the city played, 101 open.
    ASSERT_TRUE(waitForPage<screens::score::ScoreLevelLogic>(600));
    advance(1);
    // Sent straight to the messenger instead of tapping a button on the result screen.
    stage->getMessenger().sendMessage("onLevelSelect");
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>());
    advance(1);
    // Fetched again, since the earlier pointer belongs to the page left before the level was
    // played.
    pages = page<HistoryLevelLogic>();
    EXPECT_EQ(pages->shownStory(), 0u);
    const auto* next = pages->iconOf(101);
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)->autoSendMouseClickMessage, "selectHistory");
    EXPECT_EQ(pages->usedScores(), 2u);  // 100 with its score, 101 with 0
}

TEST_F(StoryFlow, AWinThatOpensANewCityRunsItsTravelWaitAndPayingOpensItsPages) {
    // Level 108 is left open but without a score: it is the one to win here, and 109, checked at
    // the end, lies in the next city.
    won(100, 107);
    MorvoNet::levelManager.getLevelAt(108)->unlock();
    openMap();
    auto pages = openCity(0);
    ASSERT_TRUE(pages);
    tapIcon(*pages, 108);
    crackTheSafe();
    // The city's opening on the map as the game screen's page, then the result screen.
    ASSERT_TRUE(waitForPage<CitySelectLevelLogic>(600));
    // Looked up while the map is still shown: the travel timer must already hold its article
    // before the result screen comes.
    const auto timer = std::dynamic_pointer_cast<morvo::net::TimerProduct>(MorvoNet::shop->getProductByID("flyToStockholm"));
    ASSERT_TRUE(timer && timer->hasArticle());
    ASSERT_TRUE(waitForPage<screens::score::ScoreLevelLogic>(600));
    // Back to the map: Stockholm waits; paying ends the wait and opens its pages.
    stage->changeGame(game::ScreenFactory::levelSelect("europaAdventure"));
    ASSERT_TRUE(waitForPage<CitySelectLevelLogic>());
    advance(1.5);
    const auto map = page<CitySelectLevelLogic>();
    // Slots count from 0: the new city in slot 1 is waiting while the glow stays on slot 0, the
    // city just played.
    EXPECT_EQ(map->waitingSlot(), 1);
    EXPECT_EQ(map->glowSlot(), 0);
    // While the city waits, a tap on it brings up the fly popup and not its pages.
    tapAt(CitySelectLevelLogic::designX(1), CitySelectLevelLogic::designY(1));
    advance(1);
    ASSERT_TRUE(map->flyPopup() && map->flyPopup()->isOpen());
    // Read just before paying. The value is unsigned, so the comparison below needs a starting
    // balance of at least 200.
    const std::uint32_t credits = MorvoNet::shop->getCredits();
    // The popup is centred on the 1300 x 768 design at (650, 384); the tap lands 140 units below
    // that.
    tapAt(650, 384 + 140);
    EXPECT_EQ(MorvoNet::shop->getCredits(), credits - 200);
    // The pages open from the payment alone, with no second tap on the city.
    ASSERT_TRUE(waitForPage<HistoryLevelLogic>());
    advance(1.2);
    EXPECT_EQ(page<HistoryLevelLogic>()->shownStory(), 1u);
    EXPECT_EQ((*page<HistoryLevelLogic>()->iconOf(109))->autoSendMouseClickMessage, "selectHistory");
}

}  // namespace
}  // namespace screens::level_select::testing
