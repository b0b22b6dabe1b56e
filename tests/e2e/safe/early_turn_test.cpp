// The safe turned by a tap on its centre while its rings still wait to spin in (the safe is built
// as the screen change uncovers it, so a quick player gets there): once everything stands still
// the rings are turned as the taps are mapped, a tap selects the cell drawn under it, and the hover
// lights cells again.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "e2e/driver/play_driver.hpp"
#include "e2e/game_screen.hpp"
#include "e2e/safe/lit_cells.hpp"
#include "e2e/safe/safe_game.hpp"
#include "game/dorvel_message.hpp"
#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/entities/rotator.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/code_view_provider.hpp"

namespace {

using e2e::PlayDriver;
using game::model::GameHistory;

TEST(SafeTurn, ATapOnTheCentreBeforeTheRingsSpinInTurnsThemForGood) {
    PlayDriver play(e2e::gameOf(100, "adventure", e2e::storyCode));
    play.waitForStage();
    play.game().entry().removeSplash();
    const auto level = e2e::levelOf(play);
    ASSERT_TRUE(level && level->builded());
    const auto& rotator = *level->rotator();
    ASSERT_LT(GameHistory::GAME_DURATION, 0.2);
    ASSERT_EQ(rotator.getLayer("layer1")->rotation(), 400) << "the spin-in has not started";
    play.tapAt(650, 384);
    ASSERT_EQ(play.count(game::DorvelMessage::TOGGLE_CODE_ROTATION), 1);
    ASSERT_TRUE(level->mouseCodeDetector()->swapped);

    ASSERT_TRUE(play.stepUntil([&] { return GameHistory::GAME_DURATION >= 3; }, 240));
    const auto& code = *level->codeData();
    for (unsigned r = 0; r < code.ringCount(); ++r)
        EXPECT_EQ(rotator.getLayer("layer" + std::to_string(r))->rotation(), 180) << "ring " << r;

    // Where the player sees a ring's cells: at 100 degrees on the ring, which of them stands there.
    const auto& views = *level->numberEntityBrowser();
    auto onRing = [&](unsigned r) {
        const auto band = game::tools::CodeViewProvider::getBorderRadius(r, code);
        const double radius = (band.inner + band.outer) / 2, a = 100 * std::numbers::pi / 180;
        return std::pair{650 + radius * std::cos(a), 384 + radius * std::sin(a)};
    };
    auto drawnAt = [&](unsigned r, std::pair<double, double> point) {
        unsigned best = 0;
        double bestDistance = 1e9;
        for (unsigned i = 0; i < code.getRingAt(r).length(); ++i) {
            const auto p = views.getNumberEntity(r, i)->node2D()->localToGlobal({0, 0});
            if (const double d = std::hypot(p.x - point.first, p.y - point.second); d < bestDistance)
                bestDistance = d, best = i;
        }
        return best;
    };

    const auto [hx, hy] = onRing(2);
    play.pointAt(hx, hy);
    play.advance(0.3);
    const auto* detector = level->mouseCodeDetector();
    EXPECT_TRUE(detector->isOnNumber()) << "the hover finds a cell again";
    EXPECT_EQ(detector->getRingIndex(), 2u);
    EXPECT_EQ(detector->getNumberIndex(), drawnAt(2, {hx, hy}));
    const e2e::Lit lit = e2e::litCells(play, hx, hy);
    EXPECT_GT(lit.near, 20) << "the cell under the pointer lights";
    EXPECT_EQ(lit.far, 0);
    play.saveFrame("safe_early_turn_hover");

    const auto [tx, ty] = onRing(1);
    play.tapAt(tx, ty);
    ASSERT_TRUE(level->hasSelectedNumber());
    EXPECT_EQ(level->selectedRingIndex(), 1u);
    EXPECT_EQ(level->selectedNumberIndex(), drawnAt(1, {tx, ty})) << "the cell drawn under the tap";
    play.advance(0.3);
    play.saveFrame("safe_early_turn_selected");
}

}  // namespace
