#pragma once

// What a player sees of the safe's hover in a drawn frame: the cells the hover lights.
#include <cmath>
#include <cstdlib>

#include "e2e/driver/play_driver.hpp"

namespace e2e {

// Pixels of the two outer rings above and below the caption, sampled every 4 design units, that
// show a cell lit by the hover (the cells are teal; a lit one turns maroon, then pink), split by
// their distance to a point.
struct Lit {
    int near = 0, far = 0;
};

inline Lit litCells(PlayDriver& play, double px, double py) {
    const auto frame = play.frame();
    Lit lit;
    for (double y = 384 - 350; y <= 384 + 350; y += 4) {
        for (double x = 650 - 350; x <= 650 + 350; x += 4) {
            const double d = std::hypot(x - 650, y - 384);
            if (d < 190 || d > 340) continue;       // the bands of rings 1 and 2, clear of their borders
            if (std::abs(y - 384) < 115) continue;  // the caption "generation" grows there from 1.5 s
            const auto [ix, iy] = play.pixelOf(x, y);
            const auto p = frame.at(ix, iy);
            if (p.r > p.g + 40) ++(std::hypot(x - px, y - py) < 95 ? lit.near : lit.far);
        }
    }
    return lit;
}

}  // namespace e2e
