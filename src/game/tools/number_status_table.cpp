/*
 * Holds one status per cell in a table shaped after the code's rings at construction. Later
 * changes to the rings are not followed, so the rings have to be built first; made from a code
 * without rings, the table is empty and each lookup throws.
 */
#include "game/tools/number_status_table.hpp"

#include "platform/base/error.hpp"

namespace game::tools {

NumberStatusTable::NumberStatusTable(const model::CodeData& code) {
    const unsigned rings = code.hasRings() ? code.ringCount() : 0;
    statuses_.resize(rings);
    for (unsigned r = 0; r < rings; ++r) statuses_[r].assign(code.getRingAt(r).length(), STATUS_FREE);
}

std::string_view NumberStatusTable::getStatus(unsigned ring, unsigned cell) const {
    // The ring is tested first, because the cell test reads statuses_[ring].
    if (ring >= statuses_.size() || cell >= statuses_[ring].size())
        throw platform::Error("NumberStatusTable has no such cell");
    return statuses_[ring][cell];
}

void NumberStatusTable::setStatus(unsigned ring, unsigned cell, std::string_view status) {
    if (ring >= statuses_.size() || cell >= statuses_[ring].size())
        throw platform::Error("NumberStatusTable has no such cell");
    // Only the known statuses are kept, so the stored views never outlive the caller's text.
    if (status == STATUS_GOOD)
        statuses_[ring][cell] = STATUS_GOOD;
    else if (status == STATUS_SUP)
        statuses_[ring][cell] = STATUS_SUP;
    else
        statuses_[ring][cell] = STATUS_FREE;
}

}  // namespace game::tools
