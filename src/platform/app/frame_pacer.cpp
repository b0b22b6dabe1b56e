/*
 * Books frames one period apart and tells the caller how long to wait for each.
 */
#include "platform/app/frame_pacer.hpp"

namespace platform::app {

double FramePacer::delayBefore(double nowMs) {
    // At 60 Hz, calls at 100 and 105 ms give waits of 0 and about 11.7 ms; being over 4 periods
    // (about 67 ms) late restarts the schedule at now.
    if (nextMs_ < 0 || nowMs > nextMs_ + 4 * periodMs_) nextMs_ = nowMs;
    const double delay = nextMs_ > nowMs ? nextMs_ - nowMs : 0.0;
    nextMs_ += periodMs_;
    return delay;
}

}  // namespace platform::app
