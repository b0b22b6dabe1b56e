/*
 * Finds an atlas size by trial: each candidate gets a full packing attempt, and the first without
 * a failure wins. No pieces at all give 32 x 32 with no places.
 */
#include "vexo/morvo/movie_clip_packer/atlas_plan.hpp"

#include <algorithm>

namespace vexo::morvo {

const std::array<AtlasSize, 49>& atlasSizeOrder() {
    static const std::array<AtlasSize, 49> order = [] {
        std::array<AtlasSize, 49> sizes{};
        std::size_t n = 0;
        // Sum of the two exponents is the area class; within a class the width exponent falls.
        for (int sum = 0; sum <= 12; ++sum) {
            // The bounds keep both exponents within 0 to 6: sum 1 gives 64 x 32 and 32 x 64, while
            // sum 7 runs from 2048 x 64 to 64 x 2048.
            for (int a = std::min(sum, 6); a >= 0 && sum - a <= 6; --a) {
                sizes[n++] = {32 << a, 32 << (sum - a)};
            }
        }
        return sizes;
    }();
    return order;
}

std::optional<AtlasPlan> planAtlas(const std::vector<PieceSize>& pieces) {
    AtlasPlan plan;
    plan.places.reserve(pieces.size());
    for (const AtlasSize& size : atlasSizeOrder()) {
        // A new packer for each size, so that no placement of a failed attempt takes up room.
        MaxRectPacker packer(size.width, size.height);
        plan.places.clear();
        bool fits = true;
        for (const PieceSize& piece : pieces) {
            const auto place = packer.quickInsert(piece.width, piece.height);
            if (!place) {
                fits = false;
                break;
            }
            plan.places.push_back(*place);
        }
        if (fits) {
            plan.size = size;
            return plan;
        }
    }
    return std::nullopt;
}

}  // namespace vexo::morvo
