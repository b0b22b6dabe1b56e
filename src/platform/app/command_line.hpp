#pragma once

#include <cstdint>
#include <string>

namespace platform::app {

// The program's options: `--fullscreen`, and `--frames N` to end after N frames.
struct CommandLine {
    bool fullscreen = false;
    std::uint64_t frames = 0;  // 0: until the window is closed
    std::string error;         // set when the arguments cannot be understood
};

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace platform::app
