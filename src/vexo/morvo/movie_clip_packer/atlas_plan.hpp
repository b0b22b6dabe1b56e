#pragma once

#include <array>
#include <optional>
#include <vector>

#include "vexo/morvo/movie_clip_packer/max_rect_packer.hpp"

namespace vexo::morvo {

struct AtlasSize {
    int width = 0;
    int height = 0;
    bool operator==(const AtlasSize&) const = default;
};

// Where every piece of an atlas goes, and the atlas size.
// A piece to place: its width and height, margins included.
struct PieceSize {
    double width = 0;
    double height = 0;
};

struct AtlasPlan {
    AtlasSize size;
    std::vector<PackRect> places;  // one per piece, in the order the pieces were given
};

// The 49 power-of-two sizes from 32 x 32 to 2048 x 2048, by increasing area and, among equal
// areas, from the widest to the tallest. The first size that holds every piece is the atlas size,
// so a wide atlas is preferred to a tall one of the same area.
const std::array<AtlasSize, 49>& atlasSizeOrder();

// Packs the pieces in the given order into the first
// size of `atlasSizeOrder` that holds them all; nothing when even 2048 x 2048 is too small.
std::optional<AtlasPlan> planAtlas(const std::vector<PieceSize>& pieces);

}  // namespace vexo::morvo
