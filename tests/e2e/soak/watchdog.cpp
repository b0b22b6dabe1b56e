/*
 * Times play from a thread of its own and ends the process when it stalls. The playing thread
 * moves the start time and the thread here compares it with the limit, both under one mutex.
 */
#include "e2e/soak/watchdog.hpp"

#include <unistd.h>

#include <cstdio>

namespace e2e::soak {

// The thread starts at once, so thread_ must stay the last member declared: run() reads the
// others.
Watchdog::Watchdog(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::begin(std::uint64_t seed, std::uint64_t step) {
    std::lock_guard lock(mutex_);
    timing_ = true;
    since_ = std::chrono::steady_clock::now();
    seed_ = seed;
    step_ = step;
}

void Watchdog::frameEnded() {
    std::lock_guard lock(mutex_);
    since_ = std::chrono::steady_clock::now();
}

void Watchdog::end() {
    std::lock_guard lock(mutex_);
    timing_ = false;
}

void Watchdog::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, std::chrono::milliseconds(250));
        if (!timing_ || std::chrono::steady_clock::now() - since_ < limit_) continue;
        std::fprintf(stderr, "\nFAULT hang seed %llu step %llu: no frame ended for %lld s\n",
                     static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(step_),
                     static_cast<long long>(limit_.count() / 1000));
        // _exit flushes no stdio buffers and runs no destructors, which could wait on the stuck
        // frame.
        std::fflush(stderr);
        _exit(3);
    }
}

}  // namespace e2e::soak
