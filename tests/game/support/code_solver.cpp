/*
 * Decides whether a code can be solved by moving values within their rings, plans the moves that
 * solve it, and counts the pairs that are already right. Cells are reduced to tokens of value and
 * doubling mark, so equal cells are interchangeable and the searches work on counts. isSolvable()
 * only asks whether a ring's tokens can be split into pairs, while planSolution() also needs to
 * know which pair goes under which parent. Both search with backtracking and remember dead ends,
 * and both let the spare cell into the outermost ring only.
 */
#include "game/support/code_solver.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "game/model/bonus_type.hpp"

namespace game::test {

namespace {

// What a cell contributes to a pair, without its position. The 64-bit value keeps sums and
// doublings of 32-bit cell values from overflowing.
struct Token {
    std::int64_t value;
    bool x2;
    // Orders by value, then by mark, which lets sorting bring equal tokens together.
    auto operator<=>(const Token&) const = default;
};

// Written from the rule, independently of the game's own judgement: with no doubling mark the
// pair sums to the parent; otherwise some doubling cell's partner, doubled, is the parent.
bool right(const Token& a, const Token& b, std::int64_t p) {
    if (!a.x2 && !b.x2) return a.value + b.value == p;
    // The doubling cell's own number does not count: next to a doubling cell, a 4 fits the parent
    // 8 whatever that cell holds. If both double, either partner may fit.
    return (a.x2 && 2 * b.value == p) || (b.x2 && 2 * a.value == p);
}

// The distinct tokens in order, and how many of each.
void countKinds(std::vector<Token> tokens, std::vector<Token>& kinds, std::vector<int>& counts) {
    // Tokens 5, 3, 5 become the kinds 3, 5 with the counts 1, 2. The output lists must come in
    // empty.
    std::sort(tokens.begin(), tokens.end());
    for (const Token& t : tokens) {
        if (kinds.empty() || !(kinds.back() == t)) {
            kinds.push_back(t);
            counts.push_back(0);
        }
        ++counts.back();
    }
}

// Answers whether the tokens can be shared out in pairs among the parents, with no regard to
// position. Parents are grouped by value as well, since equal parents are interchangeable.
class PairSplitter {
public:
    // With `discard`, one token may be left out: the one that ends in the spare cell.
    PairSplitter(std::vector<Token> tokens, std::vector<std::int64_t> parents, bool discard) : discard_(discard) {
        countKinds(std::move(tokens), kinds_, tokenCount_);
        std::sort(parents.begin(), parents.end());
        for (std::int64_t p : parents) {
            if (parentValues_.empty() || parentValues_.back() != p) {
                parentValues_.push_back(p);
                parentCount_.push_back(0);
            }
            ++parentCount_.back();
        }
    }

    bool solve() { return step(); }

private:
    bool step() {
        std::size_t first = 0;
        while (first < tokenCount_.size() && tokenCount_[first] == 0) ++first;
        // A ring has two cells per parent, plus one token to leave out when a spare takes part, so
        // the parents are used up when the tokens are.
        if (first == tokenCount_.size()) return true;
        // What can still be done depends only on the counts left and on whether a token may still
        // be left out, so these together identify a dead end.
        std::vector<int> key = tokenCount_;
        key.insert(key.end(), parentCount_.begin(), parentCount_.end());
        key.push_back(discard_);
        if (failed_.count(key)) return false;
        // The smallest token left must pair with something: try every partner and parent for it.
        --tokenCount_[first];
        for (std::size_t p = 0; p < parentCount_.size(); ++p) {
            if (parentCount_[p] == 0) continue;
            // Kinds before this one are used up, and right() gives the same answer in either
            // order, so no earlier partner needs trying. The count taken above stops a token from
            // pairing with itself.
            for (std::size_t u = first; u < tokenCount_.size(); ++u) {
                if (tokenCount_[u] == 0 || !right(kinds_[first], kinds_[u], parentValues_[p])) continue;
                --tokenCount_[u];
                --parentCount_[p];
                const bool ok = step();
                // The counts go back before the result is looked at, so they are restored on
                // success as well as on failure.
                ++tokenCount_[u];
                ++parentCount_[p];
                if (ok) {
                    ++tokenCount_[first];
                    return true;
                }
            }
        }
        // The other choice is to leave this token out. The flag is off during the deeper search,
        // so no second token can be dropped.
        if (discard_) {
            discard_ = false;
            const bool ok = step();
            discard_ = true;
            if (ok) {
                ++tokenCount_[first];
                return true;
            }
        }
        ++tokenCount_[first];
        failed_.insert(std::move(key));
        return false;
    }

    std::vector<Token> kinds_;
    std::vector<int> tokenCount_;
    std::vector<std::int64_t> parentValues_;
    std::vector<int> parentCount_;
    bool discard_;
    std::set<std::vector<int>> failed_;
};

// Other bonus marks do not affect the pair rule, so such cells count as plain ones.
Token tokenOf(const model::NumberData& n) { return {n.getValue(), n.getBonus() == model::BonusType::X2_NUMBER}; }

}  // namespace

// Rings can be judged one by one: moving values within the inner ring changes the order of the
// parents, not which parents there are. A null spare means no exchange is possible.
bool isSolvable(const model::CodeData& code, const model::NumberData* spare) {
    for (unsigned r = 1; r < code.ringCount(); ++r) {
        const model::RingData& inner = code.getRingAt(r - 1);
        const model::RingData& ring = code.getRingAt(r);
        std::vector<std::int64_t> parents;
        for (unsigned k = 0; k < inner.length(); ++k) parents.push_back(inner.getNumberAt(k).getValue());
        std::vector<Token> tokens;
        for (unsigned i = 0; i < ring.length(); ++i) tokens.push_back(tokenOf(ring.getNumberAt(i)));
        // Exchanging the spare in sends one of these cells, or the spare's own value, out.
        const bool withSpare = spare && r + 1 == code.ringCount();
        if (withSpare) tokens.push_back(tokenOf(*spare));
        if (!PairSplitter(tokens, parents, withSpare).solve()) return false;
    }
    return true;
}

namespace {

// Places tokens pair by pair under the parents in their order; failures are remembered by what
// is left, so equal tokens are never tried twice.
class PairPlacer {
public:
    // Unlike the splitter, this keeps the parents in their given order, because the result is laid
    // out by position.
    PairPlacer(const std::vector<Token>& tokens, std::vector<std::int64_t> parents) : parents_(std::move(parents)) {
        countKinds(tokens, kinds_, count_);
    }
    // On success tokens 2k and 2k+1 of the result belong under parent k. The counts are then left
    // used up, so a fresh object is needed for each search.
    std::optional<std::vector<Token>> place() {
        placed_.clear();
        if (!step(0)) return std::nullopt;
        return placed_;
    }

private:
    bool step(std::size_t k) {
        if (k == parents_.size()) return true;
        std::vector<int> key = count_;
        key.push_back(static_cast<int>(k));
        if (failed_.count(key)) return false;
        for (std::size_t a = 0; a < kinds_.size(); ++a) {
            if (count_[a] == 0) continue;
            --count_[a];
            for (std::size_t b = 0; b < kinds_.size(); ++b) {
                if (count_[b] == 0 || !right(kinds_[a], kinds_[b], parents_[k])) continue;
                --count_[b];
                placed_.push_back(kinds_[a]);
                placed_.push_back(kinds_[b]);
                if (step(k + 1)) return true;
                // Undoes the pair just tried, so that the next attempt starts from the same
                // tokens.
                placed_.resize(placed_.size() - 2);
                ++count_[b];
            }
            ++count_[a];
        }
        failed_.insert(std::move(key));
        return false;
    }

    std::vector<std::int64_t> parents_;
    std::vector<Token> kinds_;
    std::vector<int> count_;
    std::vector<Token> placed_;
    std::set<std::vector<int>> failed_;
};

}  // namespace

// Works on a copy of the cells and leaves the code as it is. The moves have to be carried out in
// order, since later ones name cells as the earlier ones left them. No value is returned if some
// ring cannot be solved; an empty list means the code is already solved.
std::optional<std::vector<SolveMove>> planSolution(const model::CodeData& code, const model::NumberData* spare) {
    const unsigned rings = code.ringCount();
    std::vector<std::vector<Token>> now(rings);
    for (unsigned r = 0; r < rings; ++r)
        for (unsigned i = 0; i < code.getRingAt(r).length(); ++i) now[r].push_back(tokenOf(code.getRingAt(r).getNumberAt(i)));

    std::vector<SolveMove> moves;
    std::vector<std::int64_t> parents;
    // Ring 0 is never rearranged, so its values are the fixed starting point.
    for (const Token& t : now[0]) parents.push_back(t.value);
    for (unsigned r = 1; r < rings; ++r) {
        std::optional<std::vector<Token>> target;
        if (r + 1 == rings && spare) {
            // The ring is first tried without the spare, so an exchange is planned only when swaps
            // alone cannot do it.
            target = PairPlacer(now[r], parents).place();
            for (unsigned c = 0; !target && c < now[r].size(); ++c) {
                auto tokens = now[r];
                // Tries the spare in each cell in turn; the value it replaces leaves the ring.
                tokens[c] = tokenOf(*spare);
                target = PairPlacer(tokens, parents).place();
                if (target) {
                    // Recorded ahead of the ring's swaps, because c names the cell as it stands
                    // before any of them.
                    moves.push_back({true, r, c, 0});
                    now[r] = tokens;
                }
            }
        } else {
            target = PairPlacer(now[r], parents).place();
        }
        if (!target) return std::nullopt;
        auto& cells = now[r];
        // A pair is right in either order: keep the order it stands in.
        for (unsigned k = 0; 2 * k + 1 < cells.size(); ++k)
            if (cells[2 * k] == (*target)[2 * k + 1] && cells[2 * k + 1] == (*target)[2 * k])
                std::swap((*target)[2 * k], (*target)[2 * k + 1]);
        // Settles the cells from left to right. Both lists hold the same tokens and the earlier
        // cells already match, so a wrong cell always finds its token further right.
        for (unsigned i = 0; i < cells.size(); ++i) {
            if (cells[i] == (*target)[i]) continue;
            unsigned j = i + 1;
            // Passes over matches that already stand right, which saves moves: for 1 2 2 with the
            // target 2 2 1, swapping cells 0 and 2 settles both at once, while taking cell 1 would
            // need a second swap.
            while (!(cells[j] == (*target)[i]) || cells[j] == (*target)[j]) {
                ++j;
                if (j == cells.size()) {  // every match already stands right: take the first match
                    j = i + 1;
                    while (!(cells[j] == (*target)[i])) ++j;
                    break;
                }
            }
            std::swap(cells[i], cells[j]);
            moves.push_back({false, r, i, j});
        }
        parents.clear();
        // The next ring is planned under the values as rearranged here, not as the code holds them
        // now.
        for (const Token& t : cells) parents.push_back(t.value);
    }
    return moves;
}

// Counts pairs where they stand now, with no move assumed. Rings of 4, 8 and 16 cells have 4 + 8 =
// 12 pairs, so a solved code of that shape gives 12.
unsigned countRightPairs(const model::CodeData& code) {
    unsigned n = 0;
    for (unsigned r = 1; r < code.ringCount(); ++r) {
        const model::RingData& inner = code.getRingAt(r - 1);
        const model::RingData& ring = code.getRingAt(r);
        for (unsigned k = 0; k < inner.length(); ++k)
            n += right(tokenOf(ring.getNumberAt(2 * k)), tokenOf(ring.getNumberAt(2 * k + 1)),
                       inner.getNumberAt(k).getValue());
    }
    return n;
}

}  // namespace game::test
