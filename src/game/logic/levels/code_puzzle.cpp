/*
 * Turns a solved code into a scrambled one with bonus cells. placeBonus sends a kind to the create
 * method that changes the cells and refreshes their views. randomizeCode then repeats a scramble
 * and a count of the right pairs, and when its tries run out it calls regenerate, which draws new
 * values and places the whole bonus list again. The spare cell outlives a regeneration, so a view
 * holding its address stays valid.
 */
#include "game/logic/levels/code_puzzle.hpp"

#include <vector>

#include "game/model/bonus_type.hpp"
#include "game/tools/code_swapper.hpp"
#include "game/tools/message_sink.hpp"
#include "platform/base/error.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::logic::levels {

using model::BonusType;
using model::NumberData;
using model::RingData;
using tools::CodeSwapper;
using vexo::utils::NumberUtil;

namespace {

// A check without display sends nothing.
class SilentSink final : public tools::MessageSink {
public:
    void sendMessage(std::string_view, const std::any&) override {}
};

}  // namespace

CodePuzzle::CodePuzzle(std::shared_ptr<model::CodeData> code) : code_(std::move(code)) {
    // The methods below compute ringCount() - 1 on an unsigned count, which would wrap around for
    // a code without rings.
    if (!code_ || !code_->hasRings()) throw platform::Error("CodePuzzle needs a generated code");
}

void CodePuzzle::placeBonuses(tools::NumberViews& views) {
    for (const std::string& kind : code_->getBonusList()) placeBonus(kind, views);
}

// A kind that matches none of the three is ignored.
void CodePuzzle::placeBonus(std::string_view kind, tools::NumberViews& views) {
    if (kind == BonusType::MYST_NUMBER)
        createMystNumber(views);
    else if (kind == BonusType::SUP_NUMBER)
        createSupNumber(views);
    else if (kind == BonusType::X2_NUMBER)
        createX2Number(views);
}

void CodePuzzle::createMystNumber(tools::NumberViews& views) {
    const int lastRing = static_cast<int>(code_->ringCount()) - 1;
    NumberData* cell = nullptr;
    unsigned ring = 0;
    // The limit on draws ends the loop even when all cells are marked. The ring is drawn before
    // the cell, so with even draws a cell in a ring of 4 comes up twice as often as one in a ring
    // of 8.
    for (int draw = 0; draw < 10; ++draw) {
        ring = static_cast<unsigned>(NumberUtil::rndMinMaxInt(0, lastRing));
        const RingData& r = code_->getRingAt(ring);
        cell = &r.getNumberAt(static_cast<unsigned>(NumberUtil::rndMinMaxInt(0, static_cast<int>(r.length()) - 1)));
        if (cell->getBonus() == BonusType::NONE) break;
    }
    // Overwriting a doubling mark would leave its pair (p / 2, 0) with no way to be right.
    if (cell->getBonus() == BonusType::X2_NUMBER) return;
    cell->setBonus(BonusType::MYST_NUMBER);
    views.refresh(ring, cell->getIndex());
}

void CodePuzzle::createSupNumber(tools::NumberViews& views) {
    const int stray = NumberUtil::rndMinMaxInt(0, 6);
    // The spare cell lies outside the rings, so regenerate does not clear it; its old value and
    // mark are reset here before the new swap.
    if (supNumber_) {
        supNumber_->setValue(stray);
        supNumber_->setBonus(BonusType::NONE);
    } else {
        supNumber_ = std::make_shared<NumberData>(stray, 0);
    }
    const unsigned ring = code_->ringCount() - 1;
    const RingData& last = code_->getRingAt(ring);
    NumberData& cell = last.getNumberAt(static_cast<unsigned>(NumberUtil::rndMinMaxInt(0, static_cast<int>(last.length()) - 1)));
    // With a stray 5 and a ring cell holding 3, the ring now shows 5 and the spare holds the 3
    // that solves it.
    cell.swapWith(*supNumber_);
    views.refresh(ring, cell.getIndex());
}

void CodePuzzle::createX2Number(tools::NumberViews& views) {
    if (code_->ringCount() < 2) return;
    const unsigned ring = code_->ringCount() - 1;
    const RingData& inner = code_->getRingAt(ring - 1);
    const RingData& last = code_->getRingAt(ring);
    std::vector<unsigned> candidates;
    // Inner cell k is the parent of cells 2k and 2k + 1 in the last ring, and its value must halve
    // without a remainder. For k = 2 with value 6, cells 4 and 5 become 3 and 0.
    for (unsigned k = 0; k < inner.length(); ++k)
        if (inner.getNumberAt(k).getValue() % 2 == 0) candidates.push_back(k);
    while (!candidates.empty()) {
        const auto pick = static_cast<std::size_t>(NumberUtil::rndMinMaxInt(0, static_cast<int>(candidates.size()) - 1));
        const unsigned k = candidates[pick];
        NumberData& second = last.getNumberAt(2 * k + 1);
        if (second.getBonus() != BonusType::NONE) {
            // Dropping a pair whose second cell is taken shortens the list, so the loop ends even
            // if no pair will do.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
            continue;
        }
        last.getNumberAt(2 * k).setValue(inner.getNumberAt(k).getValue() / 2);
        second.setValue(0);
        second.setBonus(BonusType::X2_NUMBER);
        views.refresh(ring, 2 * k);
        views.refresh(ring, 2 * k + 1);
        return;
    }
}

void CodePuzzle::regenerate(tools::NumberViews& views) {
    code_->generate(true);
    // Marks left where the scramble carried them would not fit the new values: place them afresh.
    for (unsigned r = 0; r < code_->ringCount(); ++r) {
        const RingData& ring = code_->getRingAt(r);
        for (unsigned i = 0; i < ring.length(); ++i) ring.getNumberAt(i).setBonus(BonusType::NONE);
    }
    placeBonuses(views);
    ++regenerationCount_;
}

unsigned CodePuzzle::randomizeCode(tools::NumberViews& views) {
    SilentSink silent;
    passCount_ = 0;
    // Regeneration follows passes 3, 13, 23 and so on up to 993, so one call makes at most 100 of
    // them.
    unsigned tries = 3;
    for (;;) {
        CodeSwapper::randomize(*code_);
        const unsigned right = CodeSwapper::updateStatus(*code_, views, false, silent);
        ++passCount_;
        --tries;
        // Tested before the tries, so a scramble that succeeds on its last try is kept and not
        // regenerated.
        if (right == 0 || passCount_ >= MAX_SCRAMBLE_PASSES) return right;
        if (tries == 0) {
            regenerate(views);
            tries = 10;
        }
    }
}

}  // namespace game::logic::levels
