// The start-up of the real program, booted by the play driver: its order in time, the splash,
// language, game zone, first credits, stored progress, the overlays and their colours before the
// first screen, and the pause on leaving the foreground.

#include <gtest/gtest.h>

#include "e2e/driver/play_driver.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/net/level_manager/level.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "overlays/pause/default_morvo_pause.hpp"
#include "overlays/toolbar/mobile_toolbar.hpp"
#include "screens/home/home_game_logic.hpp"
#include "screens/intro/intro_game_logic.hpp"
#include "overlays/transition/default_morvo_transition.hpp"
#include "platform/app/application.hpp"
#include "platform/app/input_events.hpp"
#include "platform/services/rating_prompt.hpp"
#include "platform/storage/store_registry.hpp"

namespace {

using e2e::PlayDriver;
using morvo::core::GameStage;
using morvo::net::MorvoNet;
using morvo::overlay::OverlayStatus;

// A first screen that notes what the stage held when it started.
class FirstScreen : public morvo::core::GameLogic {
public:
    void start() override {
        ++starts;
        startedAtMs = platform::clock().nowMs();
        for (const auto& e : GameStage::getInstance()->getCollector().getEntities()) {
            if (auto t = std::dynamic_pointer_cast<overlays::transition::DefaultMorvoTransition>(e)) {
                transitionTint = t->backgroundSprite()->sprite2D()->colorTransform();
            }
        }
        try {
            morvo::font::MorvoFont::getFont("MorvoScoreGradient");
            fontsRegistered = true;
        } catch (const std::exception&) {
        }
    }
    int starts = 0;
    std::int64_t startedAtMs = -1;
    std::optional<vexo::geom::ColorTransform> transitionTint;
    bool fontsRegistered = false;
};

PlayDriver::Options withFirst(const std::shared_ptr<FirstScreen>& first) {
    PlayDriver::Options o;
    o.firstScreen = [first] { return first; };
    return o;
}

// The overlay types in the overlay layer's order, which is their drawing order.
std::vector<std::string> overlayOrder(PlayDriver& play) {
    std::vector<std::string> types;
    for (const auto& node : play.stage().getOverlaySprite()->children()) {
        for (const auto& e : play.entities()) {
            auto* overlay = dynamic_cast<morvo::overlay::OverlayBase*>(e.get());
            if (overlay && overlay->node2D() == node) types.push_back(overlay->getType());
        }
    }
    return types;
}

TEST(Startup, RunsInItsOrderInTime) {
    auto first = std::make_shared<FirstScreen>();
    PlayDriver play(withFirst(first));
    // At once: the splash, the hub, the context and the game zone; no stage yet.
    ASSERT_NE(play.game().entry().splash(), nullptr);
    EXPECT_FALSE(play.hasStage());
    EXPECT_EQ(MorvoNet::game_id, "dorvel");
    EXPECT_EQ(MorvoNet::gameMode, "normal");
    EXPECT_EQ(MorvoNet::lang, "en");
    ASSERT_NE(platform::services::ratingPrompt(), nullptr);
    EXPECT_EQ(platform::services::ratingPrompt()->texts().title, "Rate This App");
    EXPECT_EQ(platform::services::ratingPrompt()->conditions().usesUntilPrompt, 7);
    EXPECT_EQ(platform::services::ratingPrompt()->launches(), 1);

    // Six frames of answers, 800 ms of timer: the stage, the fonts, the overlays, the first screen.
    play.waitForStage();
    EXPECT_EQ(first->starts, 1);
    EXPECT_GE(first->startedAtMs, 800 + 6 * 16);
    EXPECT_LE(first->startedAtMs, 800 + 8 * 17);
    EXPECT_TRUE(first->fontsRegistered);
    // The transition got its colours before the first screen started.
    ASSERT_TRUE(first->transitionTint);
    const auto outer = morvo::core::PropertySpriteTint::transformOf(0x962258u);
    EXPECT_DOUBLE_EQ(first->transitionTint->redOffset, outer.redOffset);
    EXPECT_DOUBLE_EQ(first->transitionTint->greenOffset, outer.greenOffset);
    EXPECT_DOUBLE_EQ(first->transitionTint->blueOffset, outer.blueOffset);
    EXPECT_DOUBLE_EQ(first->transitionTint->redMultiplier, 0);
    EXPECT_EQ(play.application().gpu().stageColor(), 0x000000u);
    EXPECT_EQ(overlayOrder(play), (std::vector<std::string>{"score", "option", "credits", "help", "warning",
                                                            "transition", "pause", "loading"}));

    // The splash stays over it all until 2 s after the entry ran.
    play.advance(1.0 - play.nowMs() / 1000.0);
    ASSERT_NE(play.game().entry().splash(), nullptr);
    play.saveFrame("startup_splash");
    play.advance(1.02);
    EXPECT_EQ(play.game().entry().splash(), nullptr);
    play.saveFrame("startup_after_splash");
}

TEST(Startup, SplashCoversTheFrameFromTheStart) {
    PlayDriver play(withFirst(std::make_shared<FirstScreen>()));
    play.step();
    const auto frame = play.frame();
    testsupport::SaveFrameOnFailure keep(frame);
    // The splash's dark plum, not the black of an empty surface nor the white of the scene.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{650, 384}, std::pair{1280, 750}}) {
        const auto p = frame.at(x, y);
        EXPECT_GT(p.r, p.g + 4) << x << "," << y;
        EXPECT_LT(p.r + p.g + p.b, 600) << x << "," << y;
    }
}

TEST(Startup, LanguageFromTheSystemCode) {
    const std::pair<const char*, const char*> table[] = {
        {"fr-FR", "fr"}, {"fr-CA", "fr"}, {"fr", "fr"}, {"en-GB", "en"}, {"de-DE", "en"}, {"", "en"}};
    for (const auto& [code, lang] : table) {
        PlayDriver::Options o = withFirst(std::make_shared<FirstScreen>());
        o.systemLanguage = code;
        if (!*code) o.systemLanguage = "und";
        PlayDriver play(o);
        EXPECT_EQ(MorvoNet::lang, lang) << code;
    }
}

TEST(Startup, GameZoneTakesTheLargerSideAsWidth) {
    const struct {
        int w, h;
        vexo::geom::Rectangle zone;
    } table[] = {{480, 800, {0, 0, 800, 480}}, {800, 480, {0, 0, 800, 480}}, {1300, 768, {0, 0, 1300, 768}}};
    for (const auto& row : table) {
        PlayDriver::Options o = withFirst(std::make_shared<FirstScreen>());
        o.screenWidth = row.w;
        o.screenHeight = row.h;
        PlayDriver play(o);
        const auto zone = morvo::context::GameContext::api->getGameZoneRect();
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->width, row.zone.width) << row.w << "x" << row.h;
        EXPECT_EQ(zone->height, row.zone.height) << row.w << "x" << row.h;
    }
}

TEST(Startup, FirstStartGrantsCreditsASecondRestoresThem) {
    const auto folder = std::filesystem::temp_directory_path() / ("dorvel-e2e-credits-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    PlayDriver::Options o = withFirst(std::make_shared<FirstScreen>());
    o.dataFolder = folder;
    {
        PlayDriver play(o);
        EXPECT_EQ(play.shop().getCredits(), 1600u);
        ASSERT_TRUE(play.shop().debit(250));
    }
    {
        PlayDriver play(o);
        EXPECT_EQ(play.shop().getCredits(), 1350u);
    }
    std::filesystem::remove_all(folder);
}

TEST(Startup, StoredProgressOpensItsLevels) {
    const auto folder = std::filesystem::temp_directory_path() / ("dorvel-e2e-levels-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        platform::storage::StoreRegistry stored(folder);
        auto& store = stored.open("morvo/games/dorvel");
        store.set(morvo::net::MorvoNetAPIMobile::LEVELS_KEY,
                  nlohmann::json::array({{{"level", 0}, {"score", 500}},
                                         {{"level", 1}, {"score", 0}},
                                         {{"level", 2}, {"score", 1200}}}));
        store.flush();
    }
    PlayDriver::Options o = withFirst(std::make_shared<FirstScreen>());
    o.dataFolder = folder;
    PlayDriver play(o);
    // Answered three frames after the request.
    play.step(2);
    EXPECT_TRUE(MorvoNet::levelManager.getLevelAt(1)->locked());
    play.step(1);
    const std::tuple<std::uint32_t, bool, std::uint32_t> expected[] = {
        {0, false, 500}, {1, false, 0}, {2, false, 1200}, {3, true, 0}, {99, true, 0}, {100, false, 0},
        {101, true, 0}, {999, true, 0}};
    for (const auto& [index, locked, score] : expected) {
        const auto level = MorvoNet::levelManager.getLevelAt(index);
        ASSERT_TRUE(level) << index;
        EXPECT_EQ(level->locked(), locked) << index;
        EXPECT_EQ(level->score(), score) << index;
    }
    std::uint32_t open = 0;
    for (std::uint32_t i = 0; i < MorvoNet::levelManager.length(); ++i) open += MorvoNet::levelManager.getLevelAt(i)->locked() ? 0 : 1;
    EXPECT_EQ(open, 4u);
    std::filesystem::remove_all(folder);
}

TEST(Startup, LeavingTheForegroundPausesOnceAndSilences) {
    PlayDriver play(withFirst(std::make_shared<FirstScreen>()));
    // Before the stage exists there is nothing to pause.
    play.setActive(false);
    play.setActive(true);
    play.waitForStage();
    auto pause = play.entity<overlays::pause::DefaultMorvoPause>();
    ASSERT_TRUE(pause);
    EXPECT_FALSE(pause->paused());

    play.setActive(false);
    EXPECT_TRUE(pause->paused());
    EXPECT_EQ(play.stage().pauseCount(), 1u);
    EXPECT_TRUE(morvo::media::SoundFX::isMuted());
    EXPECT_TRUE(morvo::media::SoundLoop::isMuted());
    // Coming back changes nothing but the sound; the player closes the pause.
    play.setActive(true);
    EXPECT_FALSE(morvo::media::SoundFX::isMuted());
    EXPECT_TRUE(pause->paused());
    play.advance(0.6);
    play.tapAt(300, 300);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(play.stage().pauseCount(), 0u);
    EXPECT_FALSE(play.stage().isPaused());
}

TEST(Startup, LeavingTheForegroundWhilePausedAddsNoPause) {
    PlayDriver play(withFirst(std::make_shared<FirstScreen>()));
    play.waitForStage();
    auto pause = play.entity<overlays::pause::DefaultMorvoPause>();
    // Another overlay holds the stage (the loading message here).
    play.stage().setOverlayStatus(OverlayStatus::openLoading("UN INSTANT"));
    play.setActive(false);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(play.stage().pauseCount(), 1u);
    play.setActive(true);
    // A screen change under way.
    play.stage().setOverlayStatus(OverlayStatus::closeLoading());
    play.advance(1.1);
    ASSERT_EQ(play.stage().pauseCount(), 0u);
    play.stage().changeGame(std::make_shared<FirstScreen>());
    play.setActive(false);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(play.stage().pauseCount(), 0u);
}

TEST(Startup, LeavingTheForegroundWithTheToolbarOpenAddsNoPause) {
    PlayDriver play(withFirst(std::make_shared<FirstScreen>()));
    play.waitForStage();
    play.game().entry().removeSplash();
    auto toolbar = play.entity<overlays::toolbar::MobileToolbar>();
    auto pause = play.entity<overlays::pause::DefaultMorvoPause>();
    ASSERT_TRUE(toolbar && pause);
    play.advance(1.1);  // the settings button fades in with the toolbar
    play.tap(toolbar->settingsButton()->button());
    ASSERT_TRUE(toolbar->isOpen());
    ASSERT_EQ(play.stage().pauseCount(), 1u);
    play.setActive(false);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(play.stage().pauseCount(), 1u);
}

// The program as `main` runs it: the splash at once, the intro under it from about 0.9 s, the home
// screen after it.
TEST(Startup, TheGameFromItsEntry) {
    PlayDriver play;
    play.step();
    play.saveFrame("game_splash");
    play.waitForStage();
    EXPECT_NEAR(static_cast<double>(play.nowMs()), 900, 60);
    EXPECT_NE(dynamic_cast<screens::intro::IntroGameLogic*>(play.screen().get()), nullptr);
    play.advance(2.1 - play.nowMs() / 1000.0);
    EXPECT_EQ(play.game().entry().splash(), nullptr);
    play.saveFrame("game_intro_2s");
    // A tap skips the rest of the intro (its own tests follow it to its end at 9.3 s).
    play.tapAt(650, 500);
    ASSERT_TRUE(play.stepUntil([&] { return dynamic_cast<screens::home::HomeGameLogic*>(play.screen().get()); },
                               120));
    play.advance(1.0);  // the transition has uncovered it
    play.saveFrame("game_home");
}

TEST(Startup, APauseInTheFirstTwoSecondsKeepsTheSplash) {
    PlayDriver play(withFirst(std::make_shared<FirstScreen>()));
    play.waitForStage();
    play.keyUp(platform::app::kKeySpace);
    ASSERT_EQ(play.stage().pauseCount(), 1u);
    const auto pausedAt = play.nowMs();
    play.advance(3);
    EXPECT_NE(play.game().entry().splash(), nullptr);
    play.keyUp(platform::app::kKeySpace);
    ASSERT_EQ(play.stage().pauseCount(), 0u);
    // The rest of its two seconds.
    play.advance((2000.0 - pausedAt) / 1000 - 0.1);
    EXPECT_NE(play.game().entry().splash(), nullptr);
    play.advance(0.2);
    EXPECT_EQ(play.game().entry().splash(), nullptr);
}

}  // namespace
