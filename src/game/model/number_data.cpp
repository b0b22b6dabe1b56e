/*
 * Carries a cell's contents to a neighbour along the links that RingData sets; a cell without that
 * link throws before anything has changed.
 */
#include "game/model/number_data.hpp"

#include <utility>

#include "platform/base/error.hpp"

namespace game::model {

void NumberData::swapWith(NumberData& other) {
    std::swap(value_, other.value_);
    bonus_.swap(other.bonus_);
}

NumberData& NumberData::swapWithPrev() {
    if (!prev) throw platform::Error("NumberData has no previous cell");
    swapWith(*prev);
    return *prev;
}

NumberData& NumberData::swapWithNext() {
    if (!next) throw platform::Error("NumberData has no next cell");
    swapWith(*next);
    return *next;
}

}  // namespace game::model
