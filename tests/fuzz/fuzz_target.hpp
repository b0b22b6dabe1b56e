#pragma once

#include <cstddef>
#include <cstdint>

// The one entry of a fuzz target: reads `size` bytes of outside data the way the game reads that
// kind of file. It must return normally for every input (bad data raises the game's own error,
// which the target catches, or falls back to the default); a crash, a hang or a runaway
// allocation is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
