/*
 * Keeps the cell views in an ordered two-level map, ring first and then cell, and passes each
 * operation on to the views stored there. Calls for one cell look the view up through
 * `getNumberEntity` and do nothing, or answer "free", when there is none. The bulk loops walk the
 * table directly and call through each stored pointer, so a null view must not be added.
 */
#include "game/entities/number_entity_browser.hpp"

namespace game::entities {

void NumberEntityBrowser::addNumberEntity(unsigned ring, unsigned cell, std::shared_ptr<NumberEntity> view) {
    // `operator[]` makes the ring's row on first use; a view already stored for the cell is
    // replaced.
    table_[ring][cell] = std::move(view);
}

std::shared_ptr<NumberEntity> NumberEntityBrowser::getNumberEntity(unsigned ring, unsigned cell) const {
    const auto r = table_.find(ring);
    // `find` keeps a lookup from adding empty rows, which `operator[]` would do.
    if (r == table_.end()) return nullptr;
    const auto c = r->second.find(cell);
    return c == r->second.end() ? nullptr : c->second;
}

void NumberEntityBrowser::updateAll() {
    for (auto& [ring, cells] : table_)
        for (auto& [cell, view] : cells) view->setNumberData();
}

void NumberEntityBrowser::hideAll() {
    for (auto& [ring, cells] : table_)
        for (auto& [cell, view] : cells) view->hide();
}

void NumberEntityBrowser::playRandomAnimation() {
    for (auto& [ring, cells] : table_)
        for (auto& [cell, view] : cells) view->playRandomAnimation();
}

unsigned NumberEntityBrowser::getAllNumberCount(bool excludeRing0) const {
    unsigned count = 0;
    for (const auto& [ring, cells] : table_) {
        if (excludeRing0 && ring == 0) continue;
        count += static_cast<unsigned>(cells.size());
    }
    return count;
}

std::string_view NumberEntityBrowser::getStatus(unsigned ring, unsigned cell) const {
    const auto view = getNumberEntity(ring, cell);
    // The result points into the view's own string, so read it before that view's status changes
    // or the view goes away.
    return view ? std::string_view(view->getStatus()) : NumberEntity::STATUS_FREE;
}

void NumberEntityBrowser::setStatus(unsigned ring, unsigned cell, std::string_view status) {
    if (const auto view = getNumberEntity(ring, cell)) view->setStatus(status);
}

void NumberEntityBrowser::refresh(unsigned ring, unsigned cell) {
    if (const auto view = getNumberEntity(ring, cell)) view->setNumberData();
}

}  // namespace game::entities
