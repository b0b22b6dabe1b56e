#include "e2e/soak/crash_note.hpp"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

// Called by the sanitizers before they end the process; absent without them.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace e2e::soak {

namespace {

std::atomic<std::uint64_t> markedSeed{0};
std::atomic<std::uint64_t> markedStep{0};
std::atomic<bool> over{false};
// The sanitizers' callback and the abort that follows it both come here: one note is enough.
std::atomic<bool> noted{false};

// Only async-signal-safe calls: snprintf into a stack buffer is not guaranteed, so digits by hand.
void writeNumber(std::uint64_t n) {
    char digits[24];
    int i = 0;
    do {
        digits[i++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n && i < 24);
    char out[24];
    for (int j = 0; j < i; ++j) out[j] = digits[i - 1 - j];
    [[maybe_unused]] auto ignored = ::write(STDERR_FILENO, out, static_cast<std::size_t>(i));
}

void writeText(const char* text) { [[maybe_unused]] auto ignored = ::write(STDERR_FILENO, text, std::strlen(text)); }

void note() {
    if (over || noted.exchange(true)) return;
    writeText("\nFAULT crash seed ");
    writeNumber(markedSeed.load());
    writeText(" step ");
    writeNumber(markedStep.load());
    writeText(": the process died\n");
}

void onSignal(int signal) {
    note();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void markRunOver() { over = true; }

void markStep(std::uint64_t seed, std::uint64_t step) {
    static const bool installed = [] {
        for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(s, onSignal);
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(note);
        return true;
    }();
    (void)installed;
    markedSeed = seed;
    markedStep = step;
}

}  // namespace e2e::soak
