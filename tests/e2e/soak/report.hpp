#pragma once

// What a soak found and did, per seed: figures, visits, and each fault with where to replay it.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace e2e::soak {

// A stall is a frame over the limit on the wall but not on the program's own CPU time: it waited
// (on the software GPU's threads, on a busy machine). Listed, with its frame, but no fault.
struct Fault {
    enum class Kind { Crash, Hang, Leak, Stall };
    Kind kind;
    std::uint64_t seed = 0;
    std::uint64_t step = 0;  // the step at which it showed; replay with --seed and --steps
    std::string what;
    static const char* name(Kind k);
};

struct Report {
    std::uint64_t seed = 0;
    std::uint64_t steps = 0;
    std::uint64_t sessions = 0;
    std::uint64_t taps = 0;
    std::uint64_t games = 0;    // games started
    std::uint64_t won = 0;
    std::uint64_t timeUp = 0;   // games whose clock ran out
    std::uint64_t cracks = 0;   // safes cracked with the solver's taps
    double slowestFrameMs = 0;
    std::string slowestFrameWhere;
    // Arrivals on each screen, and each overlay or popup seen appearing.
    std::map<std::string, std::uint64_t> visits;
    std::vector<Fault> faults;

    std::size_t count(Fault::Kind k) const;
    bool failed() const { return faults.size() > count(Fault::Kind::Stall); }
    void add(Fault::Kind kind, std::uint64_t step, std::string what) { faults.push_back({kind, seed, step, std::move(what)}); }
    // A short text for people, and "SOAK ..." lines a script can sum.
    void print(std::ostream& out) const;
};

}  // namespace e2e::soak
