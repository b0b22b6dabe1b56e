#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace morvo::core {

// An ordered list that may change while it is being walked. Every walk keeps a cursor that the
// list moves back when an element at or before it is taken out, so removing one element during a
// walk never makes the walk skip the element behind it; elements appended during a walk are
// reached by the same walk.
template <class T>
class LiveList {
public:
    class Walk {
    public:
        explicit Walk(LiveList& list) : list_(list) { list_.cursors_.push_back(&next_); }
        ~Walk() {
            auto& c = list_.cursors_;
            c.erase(std::find(c.rbegin(), c.rend(), &next_).base() - 1);
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        // Copies the next element into `out`; false at the end of the list.
        bool next(T& out) {
            if (next_ >= list_.items_.size()) return false;
            out = list_.items_[next_++];
            return true;
        }

    private:
        LiveList& list_;
        std::size_t next_ = 0;
    };

    const std::vector<T>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool walking() const { return !cursors_.empty(); }

    void pushBack(T value) { items_.push_back(std::move(value)); }

    template <class Pred>
    std::size_t find(Pred pred) const {
        return static_cast<std::size_t>(std::find_if(items_.begin(), items_.end(), pred) - items_.begin());
    }

    void removeAt(std::size_t index) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t* cursor : cursors_) {
            if (index < *cursor) --*cursor;
        }
    }

    // Takes out every element for which `pred` holds, front to back, calling `onRemoved` with each
    // right after it left the list (so the callback may itself change the list).
    template <class Pred, class OnRemoved>
    void removeIf(Pred pred, OnRemoved onRemoved) {
        std::size_t i = 0;
        while (i < items_.size()) {
            if (pred(items_[i])) {
                T gone = items_[i];
                removeAt(i);
                onRemoved(gone);
            } else {
                ++i;
            }
        }
    }

private:
    std::vector<T> items_;
    std::vector<std::size_t*> cursors_;
};

}  // namespace morvo::core
