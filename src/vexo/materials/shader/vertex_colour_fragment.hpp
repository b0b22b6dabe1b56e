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
    vec4 t = texture(fs0, vUv TEXTURE_SAMPLING_OPTIONS);
    // Colour offsets tint only where the picture is: a transparent texel stays transparent.
    color = t * vMultipliers + vec4(vOffsets.rgb * t.a * vMultipliers.a, vOffsets.a);
}
)";

}  // namespace vexo::materials::shader
