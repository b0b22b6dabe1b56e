#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/model/number_data.hpp"

namespace game::model {

// One ring of cells. The ring owns its cells; they keep their addresses for the ring's life, so a
// rebuild with reuse changes values in place and views never lose their cell.
class RingData {
public:
    RingData() = default;
    RingData(const RingData&) = delete;
    RingData& operator=(const RingData&) = delete;

    // Ring 0: `count` cells of random(min, max). With reuse, only the values are drawn again.
    void buildByRange(int min, int max, unsigned count, bool reuse = false);
    // Rings 1 and up: each inner cell p splits into a = random(low, p) and p - a, low being -9 when
    // negatives are allowed, else 0; so every pair sums to its parent.
    void buildByRing(const RingData& inner, bool allowNegate, bool reuse = false);
    // Replaces the cells by these values; exactly one per cell of `subdivision`.
    void buildByNumbers(std::span<const std::int32_t> values);

    NumberData& getNumberAt(unsigned i) const;
    unsigned length() const { return static_cast<unsigned>(numbers_.size()); }
    int subdivision() const { return subdivision_; }

private:
    void link();

    std::vector<std::unique_ptr<NumberData>> numbers_;
    int subdivision_ = 0;
};

}  // namespace game::model
