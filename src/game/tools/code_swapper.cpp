/*
 * Compares each ring from 1 up with the ring inside it, writes the outcome to the cell views, and
 * scrambles rings by walking values along the neighbour links. Cells 2k and 2k + 1 belong to cell
 * k of the ring within, the same numbering that RingData::buildByRing uses when it splits a
 * parent. A code without rings counts as zero rings, so no pair is judged and nothing moves.
 */
#include "game/tools/code_swapper.hpp"

#include "game/dorvel_message.hpp"
#include "game/model/bonus_type.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::tools {

using model::BonusType;
using vexo::utils::NumberUtil;

bool CodeSwapper::isRightPair(const model::NumberData& first, const model::NumberData& second, std::int32_t parent) {
    const bool firstX2 = first.getBonus() == BonusType::X2_NUMBER;
    const bool secondX2 = second.getBonus() == BonusType::X2_NUMBER;
    // Widened so that doubling or summing extreme values cannot overflow.
    const std::int64_t p = parent;
    // For a parent of 12, a marked first cell is right beside a 6, whatever it holds itself. With
    // both cells marked, either value doubled is enough; the plain sum does not count once one is
    // marked.
    if (firstX2 && std::int64_t{second.getValue()} * 2 == p) return true;
    if (secondX2 && std::int64_t{first.getValue()} * 2 == p) return true;
    return !firstX2 && !secondX2 && std::int64_t{first.getValue()} + second.getValue() == p;
}

unsigned CodeSwapper::updateStatus(const model::CodeData& code, NumberViews& views, bool show, MessageSink& messages) {
    unsigned right = 0;
    unsigned wrong = 0;
    const unsigned rings = code.hasRings() ? code.ringCount() : 0;
    for (unsigned r = 1; r < rings; ++r) {
        const model::RingData& inner = code.getRingAt(r - 1);
        const model::RingData& ring = code.getRingAt(r);
        for (unsigned k = 0; 2 * k + 1 < ring.length(); ++k) {
            // The views may re-enter the level (scoring, the win); read the cells afresh each pair.
            const model::NumberData& a = ring.getNumberAt(2 * k);
            const model::NumberData& b = ring.getNumberAt(2 * k + 1);
            const bool ok = isRightPair(a, b, inner.getNumberAt(k).getValue());
            for (unsigned cell : {2 * k, 2 * k + 1}) {
                if (ok) {
                    // The status is compared first, so a view that is already good gets no second
                    // call. Without show, a right pair keeps the status it has.
                    if (show && views.getStatus(r, cell) != NumberViews::STATUS_GOOD)
                        views.setStatus(r, cell, NumberViews::STATUS_GOOD);
                } else if (views.getStatus(r, cell) != NumberViews::STATUS_FREE) {
                    views.setStatus(r, cell, NumberViews::STATUS_FREE);
                }
            }
            (ok ? right : wrong) += 2;
        }
    }
    // wrong also stays 0 when there was no pair to judge, so with show the message goes out then
    // too.
    if (wrong == 0 && show) messages.sendMessage(DorvelMessage::CODE_COMPLETED);
    return right;
}

void CodeSwapper::randomize(model::CodeData& code) {
    const unsigned rings = code.hasRings() ? code.ringCount() : 0;
    for (unsigned r = 1; r < rings; ++r) {
        model::RingData& ring = code.getRingAt(r);
        for (unsigned i = 0; i < ring.length(); ++i) {
            // i counts places, so what is carried is whatever value stands at place i by the time
            // the loop gets there.
            model::NumberData* cell = &ring.getNumberAt(i);
            const bool backward = NumberUtil::rnd0_1() < 0.5;
            const int steps = NumberUtil::rndMinMaxInt(2, 7);
            // Each swap returns the cell that now holds the value, so the next one carries it on.
            // From place 0 of 8, three steps backward lead over 7 and 6 to 5, and each value
            // passed shifts one place forward.
            for (int s = 0; s < steps; ++s) cell = backward ? &cell->swapWithPrev() : &cell->swapWithNext();
        }
    }
}

}  // namespace game::tools
