/*
 * Turns the figures and faults of one seed into text, first for people and then as lines for
 * scripts. Stalls sit in the same list as the real faults but are counted and labelled apart, and
 * failed() subtracts them through count().
 */
#include "e2e/soak/report.hpp"

#include <algorithm>
#include <iomanip>

namespace e2e::soak {

const char* Fault::name(Kind k) {
    switch (k) {
        case Kind::Crash: return "crash";
        case Kind::Hang: return "hang";
        case Kind::Leak: return "leak";
        case Kind::Stall: return "stall";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// Scans the list at each call, so the figures follow the faults without a counter to keep in step.
std::size_t Report::count(Fault::Kind k) const {
    return static_cast<std::size_t>(std::count_if(faults.begin(), faults.end(), [k](const Fault& f) { return f.kind == k; }));
}

// The fixed format with no decimals set here stays on the stream: slowest_ms further down is
// rounded by it too, 1234.6 printing as 1235, and so are floating-point numbers the caller prints
// afterwards.
void Report::print(std::ostream& out) const {
    out << "seed " << seed << ": " << steps << " steps in " << sessions << " sessions, " << taps << " taps, " << games
        << " games (" << won << " won, " << timeUp << " out of time, " << cracks << " cracked by the solver), "
        << count(Fault::Kind::Crash) << " crashes, " << count(Fault::Kind::Hang) << " hangs, "
        << count(Fault::Kind::Leak) << " leaks (" << count(Fault::Kind::Stall) << " stalls); slowest frame " << std::fixed << std::setprecision(0) << slowestFrameMs
        << " ms (" << slowestFrameWhere << ")\n  visits:";
    for (const auto& [name, n] : visits) out << " " << name << " " << n << ",";
    out << "\n";
    // Only real faults start with FAULT, so a search for that word passes over the stalls.
    for (const auto& f : faults)
        out << (f.kind == Fault::Kind::Stall ? "STALL" : "FAULT " + std::string(Fault::name(f.kind))) << " seed " << f.seed << " step " << f.step << ": " << f.what << "\n";
    if (count(Fault::Kind::Stall))
        out << "  (a stall is the software GPU catching up: a swap on the offscreen window hands nothing to its "
               "threads, so frames pile up and the first call that needs a drawn frame, a read-back, an upload or "
               "the context's end, waits for all of them. At 768 x 384 the clear of the game's narrower viewport "
               "lets the driver drop most queued frames; without that clear 768 x 384 costs as much as 576 x 432 "
               "and 650 x 384, whose viewport spans the window's whole width and where every frame is drawn. A "
               "flush after each swap trades the one long wait for drawing every frame at every size, and the "
               "driver still blocks once its queue of flushed frames is full (gpu_probe -F), so the soak does not "
               "flush.)\n";
    out << "SOAK seed=" << seed << " steps=" << steps << " taps=" << taps << " games=" << games << " won=" << won
        << " timeup=" << timeUp << " crashes=" << count(Fault::Kind::Crash) << " hangs=" << count(Fault::Kind::Hang)
        << " leaks=" << count(Fault::Kind::Leak) << " stalls=" << count(Fault::Kind::Stall) << " slowest_ms=" << slowestFrameMs << "\n";
    // The number comes before the name because names such as "city page" contain spaces: a script
    // can take the second field as the count and the rest as the name.
    for (const auto& [name, n] : visits) out << "SOAK-VISIT " << n << " " << name << "\n";
    out.flush();
}

}  // namespace e2e::soak
