#pragma once

#include "game/model/code_data.hpp"
#include "game/model/number_data.hpp"

#include <optional>
#include <vector>

namespace game::test {

// Whether the player can still open the safe: every ring can be permuted at will by swaps, and the
// spare cell (when given) can be exchanged with any cell of the last ring. Since only the multiset
// of a ring's values matters to the ring outside it, each ring is solved on its own: can its cells
// be split into pairs, one per parent value, each right under the doubling rule?
bool isSolvable(const model::CodeData& code, const model::NumberData* spare = nullptr);

// One step of a solution as the player makes it: swap two cells of a ring, or exchange the spare
// with a cell of the last ring.
struct SolveMove {
    bool spare = false;
    unsigned ring = 0;
    unsigned first = 0;
    unsigned second = 0;  // unused for the spare
};

// A shortest-minded way to open the safe from where it stands: at most one exchange with the spare
// (first), then swaps ring by ring from ring 1 outward. Empty when the safe cannot be opened.
std::optional<std::vector<SolveMove>> planSolution(const model::CodeData& code, const model::NumberData* spare = nullptr);

// Pairs of rings 1 and up that are right as the code stands.
unsigned countRightPairs(const model::CodeData& code);

}  // namespace game::test
