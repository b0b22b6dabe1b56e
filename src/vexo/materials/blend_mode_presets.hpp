/*
 * Constant pairs of source and destination factors that materials hand to the context before a
 * draw; under additive blending the result is source times the first factor plus destination times
 * the second.
 */
#pragma once

#include "vexo/utils/node_blend_mode.hpp"

namespace vexo::materials {

// Shared blend modes; nodes point at one of them and nothing changes them.
struct BlendModePresets {
    using F = platform::gpu::BlendFactor;
    static constexpr utils::NodeBlendMode BLEND{F::SourceAlpha, F::OneMinusSourceAlpha};
    // Multiplies the two colours: source 0.5 over destination 0.8 leaves 0.4.
    static constexpr utils::NodeBlendMode FILTER{F::DestinationColor, F::Zero};
    static constexpr utils::NodeBlendMode MODULATE{F::DestinationColor, F::Zero};
    static constexpr utils::NodeBlendMode NORMAL_PREMULTIPLIED_ALPHA{F::One, F::OneMinusSourceAlpha};
    static constexpr utils::NodeBlendMode NORMAL_NO_PREMULTIPLIED_ALPHA{F::SourceAlpha, F::OneMinusSourceAlpha};
    static constexpr utils::NodeBlendMode ADD_NO_PREMULTIPLIED_ALPHA{F::SourceAlpha, F::One};
    static constexpr utils::NodeBlendMode ADD_PREMULTIPLIED_ALPHA{F::One, F::One};
};

}  // namespace vexo::materials
