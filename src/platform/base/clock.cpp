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

}  // namespace

SteadyClock::SteadyClock() : originNs_(steadyNs()) {}

std::int64_t SteadyClock::nowMs() const { return (steadyNs() - originNs_) / 1'000'000; }

Clock& clock() { return current ? *current : steadyClock(); }

void setClock(Clock* replacement) { current = replacement; }

}  // namespace platform
