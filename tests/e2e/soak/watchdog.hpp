#pragma once

// A frame that never returns cannot be timed by the frame that follows it: this thread ends the
// process, naming the seed and step, when no frame has ended for longer than its limit.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace e2e::soak {

class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // A step begins, or a frame of it has ended: the time starts again now.
    void begin(std::uint64_t seed, std::uint64_t step);
    void frameEnded();
    // Between steps nothing is timed.
    void end();

private:
    void run();

    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool timing_ = false;
    std::chrono::steady_clock::time_point since_;
    std::uint64_t seed_ = 0;
    std::uint64_t step_ = 0;
    std::thread thread_;
};

}  // namespace e2e::soak
