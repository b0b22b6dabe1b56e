// One seed of random play on the real program: prints its figures and faults, and exits with 1
// when it found any. A fault names its seed and step: the same seed with --steps up to that step
// plays the same game again.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "e2e/soak/soak_run.hpp"

namespace {
constexpr const char* USAGE =
    "usage: dorvel_soak [--seed N] [--steps N] [--minutes M] [--session-steps N] [--frame-limit-ms MS] [--trace 1]\n"
    "                   [--late 0|1]  (start from late-game folders; default: every third seed)\n";
}

int main(int argc, char** argv) {
    e2e::soak::SoakOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--seed") {
            options.seed = std::stoull(value);
        } else if (flag == "--steps") {
            options.steps = std::stoull(value);
        } else if (flag == "--minutes") {
            options.minutes = std::stod(value);
        } else if (flag == "--frame-limit-ms") {
            options.frameLimitMs = std::stod(value);
        } else if (flag == "--trace") {
            options.trace = value == "1";
        } else if (flag == "--late") {
            options.late = value == "1";
        } else if (flag == "--session-steps") {
            options.sessionSteps = std::stoull(value);
        } else {
            std::cerr << USAGE;
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::cerr << USAGE;
        return 2;
    }
    if (!options.steps && options.minutes <= 0) options.steps = 400;
    const auto report = e2e::soak::runSoak(options);
    report.print(std::cout);
    return report.failed() ? 1 : 0;
}
