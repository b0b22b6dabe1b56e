#pragma once

// Where play stands: the screen shown (and which page of it), and the overlays and popups over it.
#include <string>
#include <vector>

namespace e2e {
class PlayDriver;
}

namespace e2e::soak {

struct Where {
    // "intro", "home", "map", "city page", "relax page", "game", "tutorial", "result", "shop", or
    // the screen's kind for one the soak does not know; "" before the first screen.
    std::string screen;
    // The screen and its page: "city page Rome", "game 104"; visits and leaks are kept per page.
    std::string page;
    // The game shown is a level of an extra city (its safe under the sea).
    bool extraCity = false;
    // "overlay pause", "popup LosePopupEntity", "final panel", ... in the order their entities
    // were made.
    std::vector<std::string> over;
    // A screen change is under way (the transition shows, or the stage holds its frame calls
    // with no overlay to explain it).
    bool changing = false;

    bool operator==(const Where&) const = default;
};

Where whereIs(const PlayDriver& play);

}  // namespace e2e::soak
