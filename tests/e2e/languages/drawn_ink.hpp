#pragma once

// What a part of a screen adds to the drawn frame, measured in the frame's pixels: the frame drawn
// with the part and once more with it hidden. Unlike the boxes a node declares, this sees what the
// player sees: a glyph's outline, a turned panel, a part that another covers.
#include <vector>

#include "platform/picture/picture.hpp"

namespace vexo::display {
class Node2D;
}

namespace e2e {

class PlayDriver;

// The pixels of a frame that one part draws (or changes).
struct InkMask {
    int width = 0, height = 0;
    std::vector<bool> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
    int count() const;
    // The mean of its pixels; false when it has none.
    bool centre(double& x, double& y) const;
    // Its rows: the first and last that hold a pixel; false when it has none.
    bool rows(int& top, int& bottom) const;
};

// The pixels that change, by more than `threshold` summed over red, green and blue, when the
// nodes are hidden for one frame; the frame before is the one drawn with them. Steps one frame
// with them hidden and one with them shown again. `with`, when given, gets the frame with them.
InkMask drawnBy(PlayDriver& play, const std::vector<vexo::display::Node2D*>& nodes, int threshold = 40,
                platform::picture::Picture* with = nullptr);

// Two masks of one frame: are they closer than `distance` pixels anywhere?
bool within(const InkMask& a, const InkMask& b, int distance);

// The frame's pixels `around` pixels or fewer from the mask that are not in it: what the part is
// seen against.
std::vector<platform::picture::Rgba8> around(const InkMask& mask, const platform::picture::Picture& frame,
                                             int distance);

int luma(platform::picture::Rgba8 p);

}  // namespace e2e
