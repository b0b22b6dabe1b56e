/*
 * Answers time queries from an installed replacement if there is one, else from a function-local
 * static built on first use. The replacements are borrowed as raw pointers, so each must stay
 * alive until another one or null is set.
 */
#include "platform/base/clock.hpp"

#include <chrono>

namespace platform {

namespace {

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SteadyClock& steadyClock() {
    static SteadyClock instance;
    return instance;
}

Clock* current = nullptr;

class SystemDateClock final : public DateClock {
public:
    std::int64_t epochMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

DateClock* currentDate = nullptr;

}  // namespace

// The shared instance is built by the first clock() call that finds no replacement, and its zero
// lies there.
SteadyClock::SteadyClock() : originNs_(steadyNs()) {}

std::int64_t SteadyClock::nowMs() const { return (steadyNs() - originNs_) / 1'000'000; }

Clock& clock() { return current ? *current : steadyClock(); }

void setClock(Clock* replacement) { current = replacement; }

DateClock& dateClock() {
    static SystemDateClock system;
    return currentDate ? *currentDate : system;
}

void setDateClock(DateClock* replacement) { currentDate = replacement; }

}  // namespace platform
