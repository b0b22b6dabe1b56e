/*
 * Runs a callback at an interval counted in frame events, for as long as a frame subscription is
 * held. start opens the subscription and does nothing if one is active. stop drops it but keeps
 * both counters, so a later start goes on from them, while reset zeroes them too.
 */
#include "morvo/core/framer.hpp"

namespace morvo::core {

namespace {
platform::FrameSource* source = nullptr;
platform::FrameSource& frameSource() { return source ? *source : platform::frames(); }
}  // namespace

void Framer::setFrameSource(platform::FrameSource* replacement) { source = replacement; }

Framer::Framer(Callback callback, std::uint32_t frameDelay, std::uint32_t repeatCount)
    : callback_(std::move(callback)), frameDelay_(frameDelay), repeatCount_(repeatCount) {}

Framer::~Framer() { *alive_ = false; }

void Framer::start() {
    if (running()) return;
    subscription_ = platform::FrameSubscription(frameSource(), [this] { step(); });
}

void Framer::stop() { subscription_.reset(); }

void Framer::reset() {
    stop();
    currentCount_ = 0;
    frameCounter_ = 0;
}

void Framer::step() {
    ++frameCounter_;
    if (frameCounter_ < frameDelay_) return;
    frameCounter_ = 0;
    if (callback_) {
        // The callback may replace itself or destroy this timer: run a copy, then check.
        const Callback call = callback_;
        const std::shared_ptr<bool> alive = alive_;
        call();
        if (!*alive) return;
    }
    // From a zero count, a repeatCount_ of 2 gives three calls: two raise currentCount_ to 2 and
    // the third stops. With 0 this test never stops the timer.
    if (repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
    } else {
        ++currentCount_;
    }
}

}  // namespace morvo::core
