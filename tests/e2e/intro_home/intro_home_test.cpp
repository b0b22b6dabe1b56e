// The game from its own entry: the intro's two slides, the one change to the home screen, and the
// home screen with its light sweep, frames kept as PNGs. (Taps on the intro: tests/screens/intro.)
#include <gtest/gtest.h>

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/game_stage.hpp"
#include "screens/home/home_game_logic.hpp"
#include "screens/intro/intro_game_logic.hpp"

namespace {

template <class Kind>
bool showing(e2e::PlayDriver& play) {
    return play.hasStage() && dynamic_cast<Kind*>(play.screen().get()) != nullptr;
}

TEST(IntroHome, FromTheEntryTheSlidesThenOneChangeToTheHomeScreen) {
    e2e::PlayDriver play;
    play.waitForStage();
    ASSERT_TRUE(showing<screens::intro::IntroGameLogic>(play));
    const auto introStart = play.nowMs();
    play.advance(2);
    play.saveFrame("e2e_intro_slide1_2s");
    play.advance(5);
    play.saveFrame("e2e_intro_slide2_7s");
    ASSERT_TRUE(showing<screens::intro::IntroGameLogic>(play));
    ASSERT_TRUE(play.stepUntil([&] { return showing<screens::home::HomeGameLogic>(play); }, 300));
    // The change starts at 9.3 s; the transition covers the view before the home screen starts.
    const double seconds = static_cast<double>(play.nowMs() - introStart) / 1000;
    EXPECT_GT(seconds, 9.3);
    EXPECT_LT(seconds, 9.3 + 1.5);
    const auto home = play.screen();
    play.advance(0.5);
    play.saveFrame("e2e_home_0_5s");
    play.advance(1.2);
    play.saveFrame("e2e_home_sweep_1_7s");
    play.advance(3);
    EXPECT_EQ(play.screen(), home);  // one change only
}

}  // namespace
