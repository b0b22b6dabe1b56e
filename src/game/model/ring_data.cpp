/*
 * Fills a ring by random draw, by splitting the cells of the ring inside it, or from given values.
 * A fresh build replaces the cells and then links them into a circle, while a reuse build writes
 * new values into the cells already there. The inner ring has to be filled first, since a split
 * reads its current values.
 */
#include "game/model/ring_data.hpp"

#include "platform/base/error.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::model {

using vexo::utils::NumberUtil;

void RingData::buildByRange(int min, int max, unsigned count, bool reuse) {
    // Reuse ignores count and leaves the bonus marks as they are; on a ring without cells it does
    // nothing.
    if (reuse) {
        for (auto& n : numbers_) n->setValue(NumberUtil::rndMinMaxInt(min, max));
        return;
    }
    numbers_.clear();
    subdivision_ = static_cast<int>(count);
    numbers_.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        numbers_.push_back(std::make_unique<NumberData>(NumberUtil::rndMinMaxInt(min, max), i));
    link();
}

void RingData::buildByRing(const RingData& inner, bool allowNegate, bool reuse) {
    const unsigned parents = inner.length();
    if (reuse) {
        if (length() != 2 * parents) throw platform::Error("RingData reuse needs an earlier build");
    } else {
        numbers_.clear();
        subdivision_ = 2 * inner.subdivision();
        numbers_.reserve(2 * parents);
    }
    const int low = allowNegate ? -9 : 0;
    for (unsigned k = 0; k < parents; ++k) {
        const std::int32_t p = inner.getNumberAt(k).getValue();
        const std::int32_t a = NumberUtil::rndMinMaxInt(low, p);
        // A parent of 7 with a draw of 3 becomes 3 and 4; with negatives allowed, a draw of -9
        // becomes -9 and 16.
        const std::int32_t b = p - a;
        if (reuse) {
            numbers_[2 * k]->setValue(a);
            numbers_[2 * k + 1]->setValue(b);
        } else {
            numbers_.push_back(std::make_unique<NumberData>(a, 2 * k));
            numbers_.push_back(std::make_unique<NumberData>(b, 2 * k + 1));
        }
    }
    if (!reuse) link();
}

void RingData::buildByNumbers(std::span<const std::int32_t> values) {
    // The expected size comes from the last random or split build, so a ring that had neither
    // accepts only an empty list.
    if (static_cast<int>(values.size()) != subdivision_)
        throw platform::Error("RingData needs one value per cell");
    numbers_.clear();
    for (unsigned i = 0; i < values.size(); ++i) numbers_.push_back(std::make_unique<NumberData>(values[i], i));
    link();
}

NumberData& RingData::getNumberAt(unsigned i) const {
    if (i >= numbers_.size()) throw platform::Error("RingData has no cell at this index");
    return *numbers_[i];
}

void RingData::link() {
    const std::size_t n = numbers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before taking 1 away keeps the unsigned index from wrapping below zero: with 8
        // cells, cell 0 gets (0 + 8 - 1) % 8 = 7 as its prev.
        numbers_[i]->prev = numbers_[(i + n - 1) % n].get();
        numbers_[i]->next = numbers_[(i + 1) % n].get();
    }
}

}  // namespace game::model
