#pragma once

namespace vexo::materials::shader {

// The fragment program of batches and clouds: each vertex carries its sprite's colour multipliers
// and offsets, so one draw call can tint every sprite differently.
inline constexpr const char* VERTEX_COLOUR_FRAGMENT = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
in vec2 vUv;
in vec4 vMultipliers;
in vec4 vOffsets;
out vec4 color;
void main() {
    // Texels are premultiplied: the offsets are too, so a tint never colours a transparent texel.
    vec4 texel = texture(fs0, vUv TEXTURE_SAMPLING_OPTIONS);
    color = texel * vMultipliers + vOffsets * texel.a;
}
)";

}  // namespace vexo::materials::shader
