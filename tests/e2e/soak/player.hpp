#pragma once

// The random player: one step of play at a time, chosen by weights that depend on where play
// stands, so play moves on through the game: shown buttons more than blind taps, the safe's
// cells during a game, now and then the solver's taps to crack it, or the clock left to run out.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "e2e/soak/where.hpp"

namespace e2e {
class PlayDriver;
}
namespace vexo::display {
class Node2D;
}

namespace e2e::soak {

struct Report;

class Player {
public:
    Player(PlayDriver& play, std::uint64_t seed, Report& report);

    // Returns what it did, for a trace of the run.
    const char* act(const Where& where);

    // The nodes a tap can reach now: shown, taking the pointer, on screen.
    static std::vector<std::shared_ptr<vexo::display::Node2D>> tappable(const PlayDriver& play);

private:
    enum Action { TapShown, TapAnywhere, TapCell, TapSpare, Crack, RunClockOut, Space, Focus, Wait, ActionCount };

    void actInGame();
    void tapShown();
    void tapAnywhere();
    void crack();
    void runClockOut();
    int frames(int low, int high);
    double uniform(double low, double high);

    PlayDriver& play_;
    std::mt19937_64 random_;
    Report& report_;
};

}  // namespace e2e::soak
