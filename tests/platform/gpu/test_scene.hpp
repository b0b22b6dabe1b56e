#pragma once

#include <array>

#include "platform/gpu/context.hpp"

namespace platform::gpu::testscene {

// One small scene drawn the same way on the real and on the recording context, on a 256 x 128
// back buffer at the window's origin:
// - two triangles in one draw: opaque red (10,10)-(110,10)-(10,110), then premultiplied blue at
//   half alpha (30,30)-(130,30)-(30,130), blended (One, OneMinusSourceAlpha);
// - a 4 x 4 texture of four 2 x 2 quadrants (red, green / blue, white) on the square (150,10)-(214,74),
//   sampled nearest;
// - two 20 x 20 quads in one draw whose matrix each vertex takes from vc[int(attribute)]: registers
//   4-7 move the first to (150,90), registers 8-11 move the second to (200,90) and stretch it 1.5
//   times in x; both are yellow from fc0.
constexpr int kWidth = 256;
constexpr int kHeight = 128;

struct Scene {
    ProgramHandle colourProgram, textureProgram, indexedProgram;
    VertexBufferHandle triangles, quad, indexedQuads;
    IndexBufferHandle triangleIndices, quadIndices, indexedIndices;
    TextureHandle texture;
};

// The vertex stage of the textured quad: position by the four matrix rows vc[0..3], the texture
// coordinates from the second attribute.
extern const char* const kTextureVertex;

// Builds the objects (once per device).
Scene build(Context& gpu);
// Clears to black and draws the scene (three draw calls).
void draw(Context& gpu, const Scene& scene);

// The matrix of register rows that maps back-buffer pixels to clip space, then the extra moves.
std::array<float, 16> pixelToClip();
std::array<float, 16> movedQuad(float x, float y, float scaleX);

}  // namespace platform::gpu::testscene
