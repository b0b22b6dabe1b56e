#pragma once

#include <cstdint>
#include <string>

namespace platform::app {

// The program's options: `--fullscreen`, `--frames N` to end after N frames, and `--version`.
struct CommandLine {
    bool fullscreen = false;
    std::uint64_t frames = 0;  // 0: until the window is closed
    bool version = false;      // print the identifier and the version, and end
    std::string error;         // set when the arguments cannot be understood
};

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace platform::app
