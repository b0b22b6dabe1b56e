#pragma once

#include "platform/gpu/types.hpp"

namespace vexo::utils {

// The blend factors a node hands to its material: `src` for the fragment drawn, `dst` for the colour
// already in the back buffer.
struct NodeBlendMode {
    constexpr NodeBlendMode(platform::gpu::BlendFactor source, platform::gpu::BlendFactor destination)
        : src(source), dst(destination) {}
    platform::gpu::BlendFactor src;
    platform::gpu::BlendFactor dst;

    // Two modes (either may be unset) that blend alike.
    static bool same(const NodeBlendMode* a, const NodeBlendMode* b) {
        return a == b || (a && b && a->src == b->src && a->dst == b->dst);
    }
};

}  // namespace vexo::utils
