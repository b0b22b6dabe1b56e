/*
 * Places rectangles one at a time in a fixed bin by keeping a list of free areas that may overlap.
 * An insert picks the free area that would have the least space left over, cuts the placed
 * rectangle out of every area it overlaps, then drops areas that lie inside others. That list is
 * the only state carried from one insert to the next, so the same sizes in the same order give the
 * same places.
 */
#include "vexo/morvo/movie_clip_packer/max_rect_packer.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vexo::morvo {

void MaxRectPacker::init(double width, double height) {
    binWidth = width;
    binHeight = height;
    freeRectangles.clear();
    freeRectangles.push_back({0, 0, width, height});
}

std::optional<PackRect> MaxRectPacker::quickInsert(double width, double height) {
    PackRect placed;
    // A found flag rather than "height is 0": a piece of zero height is a valid request and
    // takes no room, so it must not make every atlas size fail.
    if (!quickFindPositionForNewNodeBestAreaFit(width, height, placed)) return std::nullopt;

    // The count covers only the areas that existed before this insert. Pieces appended by
    // splitFreeNode land behind them and already leave out the placed rectangle, so they need no
    // visit. An erase shifts the rest down by one, hence the lower count and the unchanged index.
    std::size_t count = freeRectangles.size();
    for (std::size_t i = 0; i < count;) {
        if (splitFreeNode(freeRectangles[i], placed)) {
            freeRectangles.erase(freeRectangles.begin() + static_cast<std::ptrdiff_t>(i));
            --count;
        } else {
            ++i;
        }
    }
    pruneFreeList();
    return placed;
}

bool MaxRectPacker::quickFindPositionForNewNodeBestAreaFit(double width, double height,
                                                           PackRect& result) const {
    double bestScore = std::numeric_limits<std::int32_t>::max();
    bool found = false;
    result = {};
    for (const PackRect& f : freeRectangles) {
        if (f.width >= width && f.height >= height) {
            const double score = f.width * f.height - width * height;
            if (score < bestScore) {
                result = {f.x, f.y, width, height};
                // With a best score of 10.7 stored as 10, a later 10.2 loses and 9.9 wins.
                bestScore = std::trunc(score);
                found = true;
            }
        }
    }
    return found;
}

bool MaxRectPacker::splitFreeNode(const PackRect& freeNode, const PackRect& usedNode) {
    // Areas that merely touch the placed rectangle along an edge do not overlap it and stay whole.
    if (usedNode.x >= freeNode.right() || usedNode.right() <= freeNode.x ||
        usedNode.y >= freeNode.bottom() || usedNode.bottom() <= freeNode.y) {
        return false;
    }
    // Copy first: appending may move the vector that `freeNode` refers into.
    const PackRect f = freeNode;
    const PackRect& u = usedNode;
    // Each strip keeps the full width or height of the area, so strips overlap at the corners.
    // Placing 30 x 20 at the corner of a 100 x 100 area leaves 100 x 80 below and 70 x 100 to the
    // right.
    if (u.y > f.y && u.y < f.bottom()) {
        freeRectangles.push_back({f.x, f.y, f.width, u.y - f.y});
    }
    if (u.bottom() < f.bottom()) {
        freeRectangles.push_back({f.x, u.bottom(), f.width, f.bottom() - u.bottom()});
    }
    if (u.x > f.x && u.x < f.right()) {
        freeRectangles.push_back({f.x, f.y, u.x - f.x, f.height});
    }
    if (u.right() < f.right()) {
        freeRectangles.push_back({u.right(), f.y, f.right() - u.right(), f.height});
    }
    return true;
}

void MaxRectPacker::pruneFreeList() {
    for (std::size_t i = 0; i < freeRectangles.size(); ++i) {
        for (std::size_t j = i + 1; j < freeRectangles.size();) {
            // Of two equal rectangles the earlier one goes, so one copy remains.
            if (isContainedIn(freeRectangles[i], freeRectangles[j])) {
                freeRectangles.erase(freeRectangles.begin() + static_cast<std::ptrdiff_t>(i));
                // The rectangle that took index i starts its walk afresh.
                j = i + 1;
                if (i >= freeRectangles.size()) break;
                continue;
            }
            if (isContainedIn(freeRectangles[j], freeRectangles[i])) {
                freeRectangles.erase(freeRectangles.begin() + static_cast<std::ptrdiff_t>(j));
                continue;
            }
            ++j;
        }
    }
}

bool MaxRectPacker::isContainedIn(const PackRect& a, const PackRect& b) {
    return a.x >= b.x && a.y >= b.y && a.right() <= b.right() && a.bottom() <= b.bottom();
}

}  // namespace vexo::morvo
