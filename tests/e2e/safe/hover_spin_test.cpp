// The hover of a pointer held still over the safe while its rings spin in, drawn by the real GPU:
// no cell lights while the rings turn, and at rest the one under the pointer does.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "e2e/driver/play_driver.hpp"
#include "e2e/game_screen.hpp"
#include "e2e/safe/lit_cells.hpp"
#include "e2e/safe/safe_game.hpp"
#include "game/model/game_history.hpp"

namespace {

using e2e::Lit;
using e2e::PlayDriver;

TEST(SafeHover, NoCellLightsWhileTheRingsSpinInAndTheOneUnderThePointerAtRest) {
    PlayDriver play(e2e::gameOf(100, "adventure", e2e::storyCode));
    play.waitForStage();
    play.game().entry().removeSplash();
    const double a = 100 * std::numbers::pi / 180;
    const double px = 650 + 307 * std::cos(a), py = 384 + 307 * std::sin(a);  // ring 2, cell 4
    play.pointAt(px, py);
    using game::model::GameHistory;
    for (const double at : {0.3, 0.6, 0.9, 1.3}) {
        ASSERT_TRUE(play.stepUntil([&] { return GameHistory::GAME_DURATION >= at; }, 120));
        const Lit lit = e2e::litCells(play, px, py);
        EXPECT_EQ(lit.near + lit.far, 0) << "spinning in, " << at << " s after the build";
        play.saveFrame("safe_hover_spin_in_" + std::to_string(static_cast<int>(at * 1000)));
    }
    ASSERT_TRUE(play.stepUntil([&] { return GameHistory::GAME_DURATION >= 2.2; }, 120));
    const Lit lit = e2e::litCells(play, px, py);
    EXPECT_GT(lit.near, 20) << "the cell under the pointer";
    EXPECT_EQ(lit.far, 0);
    play.saveFrame("safe_hover_at_rest");
}

}  // namespace
