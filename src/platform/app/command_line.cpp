/*
 * Turns the program's arguments into a CommandLine and holds the text that describes the options.
 * Parsing runs left to right from argv[1] and stops at the first argument it cannot accept, so a
 * caller must look at error before using the other fields, which may be partly filled by then.
 */
#include "platform/app/command_line.hpp"

#include <charconv>
#include <string_view>

namespace platform::app {

namespace {

// An argument as an error message shows it: whole when short, else its start and "...", cut
// between characters so that a UTF-8 argument stays readable.
std::string shownArgument(std::string_view arg) {
    constexpr std::size_t kShown = 40;
    // The 3 allows for the dots: 43 bytes are shown whole, because the shortened form could be
    // just as long.
    if (arg.size() <= kShown + 3) return std::string(arg);
    // Backs up while the first byte left out is a UTF-8 continuation byte. With a two-byte
    // character at 39 and 40, end goes from 40 to 39 and the character is dropped whole.
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(arg[end]) & 0xC0) == 0x80) --end;
    return std::string(arg.substr(0, end)) + "...";
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--help") {
            out.help = true;
        } else if (arg == "--frames") {
            // Takes the next argument as the value whatever it looks like; a missing one becomes
            // an empty view and fails the check below.
            const std::string_view value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
            std::uint64_t n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first non-digit, so "12x" parses as 12 and is caught only by
            // comparing end. "-5" and numbers too large for 64 bits fail through ec.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n == 0) {
                out.error = "--frames needs a whole number of frames above 0";
                return out;
            }
            out.frames = n;
        } else {
            out.error =
                "unknown option " + shownArgument(arg) + " (known: --fullscreen, --frames N, --version, --help)";
            return out;
        }
    }
    return out;
}

const char* optionsHelp() {
    return "  --fullscreen  start full screen instead of in a 1300 x 768 window\n"
           "  --frames N    end after N frames (with SDL_VIDEODRIVER=offscreen, without a display)\n"
           "  --version     print the application's identifier and version, and end\n"
           "  --help        print these options, and end\n";
}

}  // namespace platform::app
