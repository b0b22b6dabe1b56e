#pragma once

#include <memory>
#include <string_view>

#include "game/model/code_data.hpp"
#include "game/model/number_data.hpp"
#include "game/tools/number_views.hpp"

namespace game::logic::levels {

// Turns a freshly generated, solved code into the puzzle the player sees: bonus cells placed, then
// scrambled until no pair is right. The safe level calls it with its table of cell views.
//
// Every step keeps the safe solvable: the placements leave a solution in reach (the spare holds
// the value a cell of the last ring needs), the scramble only moves values within a ring, and a
// regeneration inside the loop clears the marks and places the bonuses again on the new values.
class CodePuzzle {
public:
    // Passes after which the loop gives up. A valid row needs a handful; the level table is tested
    // far below this.
    static constexpr unsigned MAX_SCRAMBLE_PASSES = 1000;

    // The code must be generated.
    explicit CodePuzzle(std::shared_ptr<model::CodeData> code);

    // Places every entry of the code's bonus list, in order.
    void placeBonuses(tools::NumberViews& views);
    void placeBonus(std::string_view kind, tools::NumberViews& views);

    // Marks a random unmarked cell of any ring as hidden. After ten draws that all hit marked
    // cells the last one drawn is marked, unless it carries a doubling mark, which is kept.
    void createMystNumber(tools::NumberViews& views);
    // Puts a stray value 0 to 6 into a random cell of the last ring and gives the spare cell the
    // value and mark that belong there. The spare cell is made once and reused afterwards.
    void createSupNumber(tools::NumberViews& views);
    // On a pair of the last ring under an even parent whose second cell is unmarked, writes
    // (p / 2, 0) with the doubling mark on the 0. Nothing when there is no such pair.
    void createX2Number(tools::NumberViews& views);

    // Scrambles until no pair is right: regenerates after 3 failed passes and then after every 10,
    // and stops after MAX_SCRAMBLE_PASSES. Returns the right count at the end (0 unless the bound
    // was reached). Afterwards the level refreshes every view and the spare view from their cells.
    unsigned randomizeCode(tools::NumberViews& views);

    // The spare cell, or null when no spare block was placed.
    const std::shared_ptr<model::NumberData>& getSupNumber() const { return supNumber_; }
    // Passes of the last randomizeCode, and regenerations since construction.
    unsigned getPassCount() const { return passCount_; }
    unsigned getRegenerationCount() const { return regenerationCount_; }

private:
    void regenerate(tools::NumberViews& views);

    std::shared_ptr<model::CodeData> code_;
    std::shared_ptr<model::NumberData> supNumber_;
    unsigned passCount_ = 0;
    unsigned regenerationCount_ = 0;
};

}  // namespace game::logic::levels
