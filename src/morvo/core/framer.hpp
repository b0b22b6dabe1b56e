#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/frame_source.hpp"

namespace morvo::core {

// Calls a function every `frameDelay` displayed frames, counted on the application's frame event,
// so it runs through the game's pause. A timer may be stopped, restarted or destroyed from inside
// its own callback.
class Framer {
public:
    using Callback = std::function<void()>;

    explicit Framer(Callback callback, std::uint32_t frameDelay = 1, std::uint32_t repeatCount = 0);
    ~Framer();
    Framer(const Framer&) = delete;
    Framer& operator=(const Framer&) = delete;

    void start();
    void stop();
    void reset();
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    std::uint32_t currentCount() const { return currentCount_; }
    std::uint32_t frameDelay() const { return frameDelay_; }
    void setFrameDelay(std::uint32_t frames) { frameDelay_ = frames; }
    std::uint32_t repeatCount() const { return repeatCount_; }
    void setRepeatCount(std::uint32_t count) { repeatCount_ = count; }
    bool running() const { return subscription_.active(); }

    // The frame event every timer listens to; the process-wide one unless replaced (tests).
    static void setFrameSource(platform::FrameSource* source);

private:
    void step();

    Callback callback_;
    std::uint32_t frameDelay_;
    std::uint32_t repeatCount_;
    std::uint32_t currentCount_ = 0;
    std::uint32_t frameCounter_ = 0;
    platform::FrameSubscription subscription_;
    // Lets `step` notice that the callback destroyed this timer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvo::core
