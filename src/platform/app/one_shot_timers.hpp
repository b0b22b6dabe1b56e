#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::app {

// One-shot timers on the process clock (platform::clock()). The runtime calls runDue() once per
// loop turn; tests call it after moving the manual clock. A callback may start or cancel timers.
class OneShotTimers {
public:
    using Id = std::uint64_t;

    // Calls `callback` once, at the first runDue() at least delayMs after now.
    Id start(std::int64_t delayMs, std::function<void()> callback);
    void cancel(Id id);
    // Fires every timer that is due, earliest first (ties in start order). Timers started while
    // it runs wait for the next call, so a zero delay can never loop.
    void runDue();
    std::size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        Id id;
        std::int64_t dueMs;
        std::function<void()> callback;
    };
    std::vector<Timer> timers_;
    Id nextId_ = 1;
};

}  // namespace platform::app
