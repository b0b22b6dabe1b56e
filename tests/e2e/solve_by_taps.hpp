#pragma once

// Cracks the safe on screen the way a player does: the solver's moves as taps at the cells'
// screen positions (and at the spare block), each swap given the time of its flight.
#include <gtest/gtest.h>

#include <string>

#include "e2e/driver/play_driver.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/support/code_solver.hpp"

namespace e2e {

// A tap on the spare block beside the rings.
inline void tapSpare(PlayDriver& play) {
    using game::logic::levels::DorvelLevelLogic;
    play.tapAt(DorvelLevelLogic::CENTER_X + 350, DorvelLevelLogic::CENTER_Y - 200);
}

// Taps the solver's moves; false, with nothing tapped, when the safe as it stands has no plan.
// The first swap's flight is kept as a frame when a name is given.
inline bool tapSolution(PlayDriver& play, game::logic::levels::DorvelLevelLogic& level,
                        const std::string& midSwapFrame = "") {
    using game::logic::levels::DorvelLevelLogic;
    const auto& sup = level.supNumberEntity();
    const auto moves = game::test::planSolution(*level.codeData(), sup ? sup->getNumberData() : nullptr);
    if (!moves) return false;
    // A block left selected would exchange with the first cell of the last ring tapped.
    if (sup && sup->isBlockSelected()) tapSpare(play);
    bool kept = midSwapFrame.empty();
    for (const auto& move : *moves) {
        if (move.spare) {
            tapSpare(play);
            const auto [x, y] = level.cellScreenPosition(move.ring, move.first);
            play.tapAt(x, y);
            continue;
        }
        for (unsigned cell : {move.first, move.second}) {
            const auto [x, y] = level.cellScreenPosition(move.ring, cell);
            play.tapAt(x, y);
        }
        if (!kept) {
            play.advance(0.3);
            play.saveFrame(midSwapFrame);
            kept = true;
            play.advance(0.6);
        } else {
            play.advance(0.9);
        }
    }
    return true;
}

inline void solveByTaps(PlayDriver& play, game::logic::levels::DorvelLevelLogic& level,
                        const std::string& midSwapFrame = "") {
    ASSERT_TRUE(tapSolution(play, level, midSwapFrame));
}

}  // namespace e2e
