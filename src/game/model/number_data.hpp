#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game::model {

// One cell of a safe: its value and bonus mark. The index is its place in the ring, fixed at birth;
// swaps move value and mark together and leave index and links alone, so views bound to a cell
// keep showing the same place.
class NumberData {
public:
    NumberData(std::int32_t value, unsigned index) : value_(value), index_(index) {}
    NumberData(const NumberData&) = delete;
    NumberData& operator=(const NumberData&) = delete;

    std::int32_t getValue() const { return value_; }
    void setValue(std::int32_t value) { value_ = value; }
    unsigned getIndex() const { return index_; }
    const std::string& getBonus() const { return bonus_; }
    void setBonus(std::string_view kind) { bonus_ = kind; }

    void swapWith(NumberData& other);
    // Swap with the neighbour and return it, so repeated calls carry one value around the ring.
    NumberData& swapWithPrev();
    NumberData& swapWithNext();

    // Neighbours in the same ring (circular); null for a cell outside any ring.
    NumberData* prev = nullptr;
    NumberData* next = nullptr;

private:
    std::int32_t value_;
    unsigned index_;
    std::string bonus_{"none"};
};

}  // namespace game::model
