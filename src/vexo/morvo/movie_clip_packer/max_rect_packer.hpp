#pragma once

#include <optional>
#include <vector>

#include "platform/raster/geometry.hpp"

namespace vexo::morvo {

// A rectangle of the packer, y growing downwards, with real-number coordinates.
using PackRect = platform::raster::Bounds;

// Maximal-rectangles bin packing with the best-area-fit rule and no rotation. The tie-breaks are
// part of the contract (atlases must come out the same on every run), so they are kept exactly:
// the earliest free rectangle wins among equal scores, and a later one must beat the whole-number
// part of the best score.
class MaxRectPacker {
public:
    MaxRectPacker(double width, double height) { init(width, height); }
    virtual ~MaxRectPacker() = default;

    void init(double width, double height);
    // The placed rectangle, or nothing when no free rectangle holds that size.
    std::optional<PackRect> quickInsert(double width, double height);

    // The maximal free areas of the bin, in list order.
    std::vector<PackRect> freeRectangles;

protected:
    // Whether a place was found; `result` is the place.
    bool quickFindPositionForNewNodeBestAreaFit(double width, double height, PackRect& result) const;
    bool splitFreeNode(const PackRect& freeNode, const PackRect& usedNode);
    void pruneFreeList();
    static bool isContainedIn(const PackRect& a, const PackRect& b);

    double binWidth = 0;
    double binHeight = 0;
};

}  // namespace vexo::morvo
