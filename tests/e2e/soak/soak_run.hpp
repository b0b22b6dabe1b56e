#pragma once

// One seed of the soak: the real program booted by the play driver again and again on one data
// folder (a fresh one now and then, so first starts come back), each session played at random
// for a number of steps, with every check made as play goes.
#include <cstdint>
#include <optional>

#include "e2e/soak/report.hpp"

namespace e2e::soak {

struct SoakOptions {
    std::uint64_t seed = 1;
    // The run ends after this many steps, or this much wall time, whichever comes first (0: no
    // limit of that kind; at least one must be set).
    std::uint64_t steps = 0;
    double minutes = 0;
    std::uint64_t sessionSteps = 400;
    // Every n-th session starts on a new data folder, the first one included: an empty one, or, for
    // a seed that starts late, one prepared late in the story (the extra cities bought, a travel
    // wait running, or the last fight open), so that random play reaches them.
    std::uint64_t freshEvery = 3;
    // Unset: every third seed starts late (seeds 3, 6, 9, ...). Its sessions start on the story
    // pages, except the first one on the folder with the last fight open, which starts in that
    // fight.
    std::optional<bool> late;
    // A frame taking longer is a hang (a stall when the program's own CPU time in it stays under
    // half of this). Sanitizer builds run several times slower: the default is scaled for them.
    double frameLimitMs = defaultFrameLimitMs();
    // No screen change within this much game time after one was asked is a hang.
    double changeLimitS = 20;
    // Each step and where it was made, on the standard error.
    bool trace = false;

    static double defaultFrameLimitMs();
};

Report runSoak(const SoakOptions& options);

}  // namespace e2e::soak
