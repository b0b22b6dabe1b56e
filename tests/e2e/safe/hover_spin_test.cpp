// The hover of a pointer held still over the safe while its rings spin in, drawn by the real GPU:
// no cell lights while the rings turn, and at rest the one under the pointer does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "e2e/driver/play_driver.hpp"
#include "e2e/game_screen.hpp"
#include "e2e/safe/safe_game.hpp"
#include "game/model/game_history.hpp"

namespace {

using e2e::PlayDriver;

// Pixels of the two outer rings above and below the caption, sampled every 4 design units, that
// show a cell lit by the hover (the cells are teal; a lit one turns maroon, then pink), split by
// their distance to a point.
struct Lit {
    int near = 0, far = 0;
};

Lit litCells(PlayDriver& play, double px, double py) {
    const auto frame = play.frame();
    Lit lit;
    for (double y = 384 - 350; y <= 384 + 350; y += 4) {
        for (double x = 650 - 350; x <= 650 + 350; x += 4) {
            const double d = std::hypot(x - 650, y - 384);
            if (d < 190 || d > 340) continue;  // the bands of rings 1 and 2, clear of their borders
            if (std::abs(y - 384) < 115) continue;  // the caption "generation" grows there from 1.5 s
            const auto [ix, iy] = play.pixelOf(x, y);
            const auto p = frame.at(ix, iy);
            if (p.r > p.g + 40) ++(std::hypot(x - px, y - py) < 95 ? lit.near : lit.far);
        }
    }
    return lit;
}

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
        const Lit lit = litCells(play, px, py);
        EXPECT_EQ(lit.near + lit.far, 0) << "spinning in, " << at << " s after the build";
        play.saveFrame("safe_hover_spin_in_" + std::to_string(static_cast<int>(at * 1000)));
    }
    ASSERT_TRUE(play.stepUntil([&] { return GameHistory::GAME_DURATION >= 2.2; }, 120));
    const Lit lit = litCells(play, px, py);
    EXPECT_GT(lit.near, 20) << "the cell under the pointer";
    EXPECT_EQ(lit.far, 0);
    play.saveFrame("safe_hover_at_rest");
}

}  // namespace
