#include "morvo/pool/pool.hpp"

#include "platform/base/error.hpp"

namespace morvo::pool {

void Pool::addItem(ItemPtr item) {
    if (!item) return;
    item->build();
    // Appending to the ring puts the item behind the last one, i.e. just before the head.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_), std::move(item));
    ++head_;
    if (head_ == items_.size()) head_ = 0;
}

Pool::ItemPtr Pool::getItem(const std::vector<std::any>& args) {
    if (items_.empty()) throw platform::Error("Pool: no item to lend");
    ItemPtr item = items_[head_];
    head_ = (head_ + 1) % items_.size();
    item->startUse(args);
    return item;
}

}  // namespace morvo::pool
