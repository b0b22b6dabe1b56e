/*
 * Keeps pending callbacks in a vector in start order and fires the due ones from runDue(), on the
 * caller's thread. Due times are absolute clock milliseconds, fixed in start().
 */
#include "platform/app/one_shot_timers.hpp"

#include <algorithm>

#include "platform/base/clock.hpp"

namespace platform::app {

OneShotTimers::Id OneShotTimers::start(std::int64_t delayMs, std::function<void()> callback) {
    const Id id = nextId_++;
    // A negative delay counts as 0, which makes the timer due at the next runDue().
    timers_.push_back(Timer{id, clock().nowMs() + std::max<std::int64_t>(0, delayMs), std::move(callback)});
    return id;
}

void OneShotTimers::cancel(Id id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void OneShotTimers::runDue() {
    // Timers started by a callback get ids from this value up and are passed over below.
    const Id newest = nextId_;
    for (;;) {
        // The clock is read again each turn, so an older timer that falls due while a callback
        // runs still fires in this call.
        const std::int64_t now = clock().nowMs();
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->id >= newest || it->dueMs > now) continue;
            // The strict comparison keeps the first of equal due times, which is the one started
            // first.
            if (due == timers_.end() || it->dueMs < due->dueMs) due = it;
        }
        if (due == timers_.end()) return;
        // The callback is moved out and its entry erased before the call, because the callback may
        // itself start or cancel timers and so shift or reallocate the vector. The search then
        // begins anew.
        std::function<void()> callback = std::move(due->callback);
        timers_.erase(due);
        callback();
    }
}

}  // namespace platform::app
