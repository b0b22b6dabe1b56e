#pragma once

#include <cstdint>
#include <string>

namespace platform::app {

// The program's options: `--fullscreen`, `--frames N` to end after N frames, `--version` and
// `--help`.
struct CommandLine {
    bool fullscreen = false;
    std::uint64_t frames = 0;  // 0: until the window is closed
    bool version = false;      // print the identifier and the version, and end
    bool help = false;         // print the options, and end
    std::string error;         // set when the arguments cannot be understood
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The lines that --help prints after the usage line: one per option, with what it does.
const char* optionsHelp();

}  // namespace platform::app
