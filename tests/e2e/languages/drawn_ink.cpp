/*
 * Finds the pixels a part contributes by drawing the frame with and without it and marking where
 * the colours differ. The resulting mask is stored row by row, and the other functions measure it:
 * its middle, its rows, its gap to another mask and the frame pixels bordering it. Neighbour
 * lookups go through the bounds-checked at(), so positions off the frame count as empty.
 */
#include "drawn_ink.hpp"

#include <algorithm>
#include <cstdlib>

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/game_stage.hpp"
#include "vexo/display/node2d.hpp"

namespace e2e {

using platform::picture::Picture;
using platform::picture::Rgba8;

int InkMask::count() const { return static_cast<int>(std::count(on.begin(), on.end(), true)); }

bool InkMask::centre(double& x, double& y) const {
    double sx = 0, sy = 0;
    int n = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (on[py * width + px]) sx += px, sy += py, ++n;
    // An empty mask leaves x and y as the caller set them.
    if (n == 0) return false;
    x = sx / n;
    y = sy / n;
    return true;
}

bool InkMask::rows(int& top, int& bottom) const {
    top = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (on[y * width + x]) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top >= 0;
}

// The weights add up to 1000, so white gives 255 and pure green 149.
int luma(Rgba8 p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

InkMask drawnBy(PlayDriver& play, const std::vector<vexo::display::Node2D*>& nodes, int threshold, Picture* kept) {
    // The screen held still, so that only the hidden parts differ between the two frames.
    auto& stage = play.stage();
    const bool paused = stage.isPaused();
    if (!paused) stage.pause();
    play.step();
    const Picture with = play.frame();
    std::vector<bool> visible;
    for (auto* node : nodes) {
        // Remembered per node, so one that was already hidden stays hidden afterwards.
        visible.push_back(node->visible());
        node->setVisible(false);
    }
    play.step();
    const Picture without = play.frame();
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->setVisible(visible[i]);
    play.step();
    if (!paused) stage.resume();
    if (kept) *kept = with;

    InkMask mask{with.width(), with.height(),
                 std::vector<bool>(static_cast<std::size_t>(with.width()) * with.height())};
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const Rgba8 a = with.at(x, y), b = without.at(x, y);
            // The sum must exceed the threshold: at 40, changes of 20, 10 and 10 leave the pixel
            // out.
            mask.on[y * with.width() + x] = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > threshold;
        }
    return mask;
}

bool within(const InkMask& a, const InkMask& b, int distance) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!a.on[y * a.width + x]) continue;
            // Tests a disc, edge included: for distance 8 an offset of (6, 5) counts, as 61 <= 64,
            // but (6, 6) gives 72.
            for (int dy = -distance; dy <= distance; ++dy)
                for (int dx = -distance; dx <= distance; ++dx)
                    if (dx * dx + dy * dy <= distance * distance && b.at(x + dx, y + dy)) return true;
        }
    return false;
}

std::vector<Rgba8> around(const InkMask& mask, const Picture& frame, int distance) {
    std::vector<Rgba8> out;
    int top = 0, bottom = 0;
    if (!mask.rows(top, bottom)) return out;
    // Rows further out cannot have a mask pixel in reach.
    for (int y = std::max(0, top - distance); y <= std::min(mask.height - 1, bottom + distance); ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (mask.on[y * mask.width + x]) continue;
            bool near = false;
            // Unlike within(), this searches a square, so at distance 3 the corner (3, 3) counts.
            for (int dy = -distance; dy <= distance && !near; ++dy)
                for (int dx = -distance; dx <= distance && !near; ++dx) near = mask.at(x + dx, y + dy);
            if (near) out.push_back(frame.at(x, y));
        }
    return out;
}

}  // namespace e2e
