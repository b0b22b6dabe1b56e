#pragma once

#include <any>
#include <memory>
#include <vector>

#include "morvo/pool/i_pool_item.hpp"

namespace morvo::pool {

// A fixed ring of objects built in advance and handed out in turn, whether or not their last use
// has ended: a pool of N lends at most N at a time.
class Pool {
public:
    using ItemPtr = std::shared_ptr<IPoolItem>;

    // Calls the item's `build`, then appends it.
    void addItem(ItemPtr item);
    // Takes the first item, starts its use with the arguments, moves it to the end and returns it.
    // Raises an error on an empty pool.
    ItemPtr getItem(const std::vector<std::any>& args = {});
    int length() const { return static_cast<int>(items_.size()); }

private:
    std::vector<ItemPtr> items_;
    std::size_t head_ = 0;  // the ring's first item; rotating an index keeps `getItem` free of moves
};

}  // namespace morvo::pool
