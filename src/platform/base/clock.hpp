#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the program started. Everything that reads time goes through one replaceable
// clock, so tests step time by hand and never sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    std::int64_t nowMs() const override;

private:
    std::int64_t originNs_;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 0) : nowMs_(startMs) {}
    std::int64_t nowMs() const override { return nowMs_; }
    void advance(std::int64_t ms) { nowMs_ += ms; }
    void set(std::int64_t ms) { nowMs_ = ms; }

private:
    std::int64_t nowMs_;
};

// The process-wide clock. `setClock(nullptr)` goes back to the steady clock.
Clock& clock();
void setClock(Clock* replacement);

// Installs a manual clock for the lifetime of a test scope.
class ScopedManualClock {
public:
    explicit ScopedManualClock(std::int64_t startMs = 0) : clock_(startMs) { setClock(&clock_); }
    ~ScopedManualClock() { setClock(nullptr); }
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
    ManualClock& operator*() { return clock_; }
    ManualClock* operator->() { return &clock_; }

private:
    ManualClock clock_;
};

}  // namespace platform

namespace platform {

// The date: milliseconds since the Unix epoch, for waits that run on across restarts (a travel
// wait of an hour). Replaceable like the clock, so tests can move the date, backwards too.
class DateClock {
public:
    virtual ~DateClock() = default;
    virtual std::int64_t epochMs() const = 0;
};

class ManualDateClock final : public DateClock {
public:
    explicit ManualDateClock(std::int64_t epochMs) : epochMs_(epochMs) {}
    std::int64_t epochMs() const override { return epochMs_; }
    void advance(std::int64_t ms) { epochMs_ += ms; }
    void set(std::int64_t ms) { epochMs_ = ms; }

private:
    std::int64_t epochMs_;
};

// The process-wide date. `setDateClock(nullptr)` goes back to the system's.
DateClock& dateClock();
void setDateClock(DateClock* replacement);

}  // namespace platform
