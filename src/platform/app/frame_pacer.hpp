#pragma once

namespace platform::app {

// Paces frames to a fixed rate on a wall-time millisecond count given by the caller. After a stall
// of more than a few frames it starts afresh instead of racing to catch up.
class FramePacer {
public:
    explicit FramePacer(double hz = 60.0) : periodMs_(1000.0 / hz) {}

    // How long to wait, from nowMs, before the next frame; books that frame.
    double delayBefore(double nowMs);

private:
    double periodMs_;
    double nextMs_ = -1;
};

}  // namespace platform::app
