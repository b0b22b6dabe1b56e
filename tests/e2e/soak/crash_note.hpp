#pragma once

// Where the soak stands, written out when the process dies (a signal, a sanitizer report, an
// abort), so a crash names its seed and step and can be replayed.
#include <cstdint>

namespace e2e::soak {

// Installs the handlers once; later calls only move the mark.
void markStep(std::uint64_t seed, std::uint64_t step);
// Play is over: a death after it (the leak checker's report at exit) is no crash of play.
void markRunOver();

}  // namespace e2e::soak
