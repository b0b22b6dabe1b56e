/*
 * Builds a small fixed scene through a Context and draws it in three calls, one per program. build
 * creates every program, buffer and texture and returns their handles in a Scene; draw creates
 * nothing, so it needs a Scene that build filled on the same context. The vertex shaders and draw
 * agree on the register layout: the first two programs read their matrix rows from vc[0..3], while
 * the third picks its rows through a number stored in each vertex. Positions are back-buffer
 * pixels with y pointing down until the matrix turns them into clip space.
 */
#include "test_scene.hpp"

#include <vector>

#include "platform/picture/picture.hpp"

namespace platform::gpu::testscene {

// Each component of gl_Position is the dot product of one register with the position, so the
// registers hold matrix rows, not columns. Positions are supplied as two floats and GL fills in z
// = 0 and w = 1; that w is what lets the fourth element of a row act as a translation.
const char* const kTextureVertex = R"(#version 300 es
layout(location = 0) in vec4 va0;
layout(location = 1) in vec4 va1;
uniform vec4 vc[4];
out vec2 uv;
void main() {
    gl_Position = vec4(dot(vc[0], va0), dot(vc[1], va0), dot(vc[2], va0), dot(vc[3], va0));
    uv = va1.xy;
}
)";

namespace {

constexpr const char* kColourVertex = R"(#version 300 es
layout(location = 0) in vec4 va0;
layout(location = 1) in vec4 va1;
uniform vec4 vc[4];
out vec4 colour;
void main() {
    gl_Position = vec4(dot(vc[0], va0), dot(vc[1], va0), dot(vc[2], va0), dot(vc[3], va0));
    colour = va1;
}
)";

constexpr const char* kColourFragment = R"(#version 300 es
precision highp float;
in vec4 colour;
out vec4 result;
void main() { result = colour; }
)";

constexpr const char* kTextureFragment = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
in vec2 uv;
out vec4 result;
void main() { result = texture(fs0, uv); }
)";

// The matrix rows start at the register the vertex names.
constexpr const char* kIndexedVertex = R"(#version 300 es
layout(location = 0) in vec4 va0;
layout(location = 1) in vec4 va1;
uniform vec4 vc[12];
void main() {
    int m = int(va1.x + 0.5);
    gl_Position = vec4(dot(vc[m], va0), dot(vc[m + 1], va0), dot(vc[m + 2], va0), dot(vc[m + 3], va0));
}
)";

constexpr const char* kIndexedFragment = R"(#version 300 es
precision highp float;
uniform vec4 fc[1];
out vec4 result;
void main() { result = fc[0]; }
)";

// Row-major product, in which b is applied to a vertex first and a second. The += in the inner
// loop relies on out starting at zero.
std::array<float, 16> multiply(const std::array<float, 16>& a, const std::array<float, 16>& b) {
    std::array<float, 16> out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) out[r * 4 + c] += a[r * 4 + k] * b[k * 4 + c];
    return out;
}

}  // namespace

// Maps x from 0..256 to -1..1 and y from 0..128 to 1..-1. The negative y scale flips the axis, so
// pixel (0, 0) is the top left: pixel (128, 64) gives 2 / 256 * 128 - 1 = 0 and -2 / 128 * 64 + 1
// = 0.
std::array<float, 16> pixelToClip() {
    return {2.0f / kWidth, 0, 0, -1, 0, -2.0f / kHeight, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Scales x about the quad's own origin, then moves it, then converts to clip space. With (200, 90,
// 1.5) the local corner (20, 20) becomes pixel (230, 110).
std::array<float, 16> movedQuad(float x, float y, float scaleX) {
    const std::array<float, 16> move{scaleX, 0, 0, x, 0, 1, 0, y, 0, 0, 1, 0, 0, 0, 0, 1};
    return multiply(pixelToClip(), move);
}

Scene build(Context& gpu) {
    Scene s;
    s.colourProgram = gpu.createProgram(kColourVertex, kColourFragment);
    s.textureProgram = gpu.createProgram(kTextureVertex, kTextureFragment);
    s.indexedProgram = gpu.createProgram(kIndexedVertex, kIndexedFragment);

    // Each vertex is x, y, r, g, b, a. The blue is stored already multiplied by its alpha, as the
    // One source factor expects; over the red it gives (0.5, 0, 0.5, 1).
    const std::vector<float> triangles{
        10, 10, 1, 0, 0, 1,   110, 10, 1, 0, 0, 1,   10, 110, 1, 0, 0, 1,
        30, 30, 0, 0, .5f, .5f, 130, 30, 0, 0, .5f, .5f, 30, 130, 0, 0, .5f, .5f,
    };
    // The arguments are the vertex count and the floats per vertex, and must match the list above:
    // 6 * 6 = 36 values.
    s.triangles = gpu.createVertexBuffer(6, 6);
    gpu.uploadVertexBuffer(s.triangles, triangles);
    s.triangleIndices = gpu.createIndexBuffer(6);
    gpu.uploadIndexBuffer(s.triangleIndices, std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5});

    const std::vector<float> quad{150, 10, 0, 0, 214, 10, 1, 0, 214, 74, 1, 1, 150, 74, 0, 1};
    s.quad = gpu.createVertexBuffer(4, 4);
    gpu.uploadVertexBuffer(s.quad, quad);
    s.quadIndices = gpu.createIndexBuffer(6);
    gpu.uploadIndexBuffer(s.quadIndices, std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3});

    picture::Picture pixels(4, 4);
    const std::uint32_t quadrants[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // Integer division picks the quadrant: pixel (3, 1) gives 0 * 2 + 1, green, and pixel (1, 2)
    // gives 1 * 2 + 0, blue.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.set(x, y, picture::premultiply(quadrants[(y / 2) * 2 + x / 2]));
    s.texture = gpu.createTexture(4, 4);
    gpu.uploadTexture(s.texture, pixels, 0);

    // Both quads have the same local corners; the third float, 4 or 8, names the first matrix
    // register and the fourth is padding. The shader adds 0.5 before truncating, so an
    // interpolated or rounded 3.999 would still select register 4.
    const std::vector<float> indexed{
        0, 0, 4, 0,  20, 0, 4, 0,  20, 20, 4, 0,  0, 20, 4, 0,
        0, 0, 8, 0,  20, 0, 8, 0,  20, 20, 8, 0,  0, 20, 8, 0,
    };
    s.indexedQuads = gpu.createVertexBuffer(8, 4);
    gpu.uploadVertexBuffer(s.indexedQuads, indexed);
    s.indexedIndices = gpu.createIndexBuffer(12);
    gpu.uploadIndexBuffer(s.indexedIndices, std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    return s;
}

void draw(Context& gpu, const Scene& s) {
    gpu.clear(0, 0, 0, 1);
    // Set once, before a program is bound, and used by the first two draws, so the scene depends
    // on constants surviving a change of program.
    gpu.setVertexConstants(0, pixelToClip());
    gpu.setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);

    gpu.setProgram(s.colourProgram);
    gpu.setVertexStream(0, s.triangles, 0, StreamFormat::Float2);
    // The offset counts floats: 2 skips x and y and lands on the colour.
    gpu.setVertexStream(1, s.triangles, 2, StreamFormat::Float4);
    gpu.drawTriangles(s.triangleIndices, 0, 2);

    gpu.setProgram(s.textureProgram);
    gpu.setVertexStream(0, s.quad, 0, StreamFormat::Float2);
    gpu.setVertexStream(1, s.quad, 2, StreamFormat::Float2);
    gpu.setTextureAt(0, s.texture, SamplerState{MipFilter::None, Filter::Nearest, Wrap::Clamp});
    gpu.drawTriangles(s.quadIndices, 0, 2);
    gpu.clearTextureAt(0);

    gpu.setProgram(s.indexedProgram);
    gpu.setVertexStream(0, s.indexedQuads, 0, StreamFormat::Float2);
    gpu.setVertexStream(1, s.indexedQuads, 2, StreamFormat::Float2);
    // A matrix fills four registers, so starting at 4 and 8 leaves vc[0..3] untouched and the two
    // moves do not overlap.
    gpu.setVertexConstants(4, movedQuad(150, 90, 1));
    gpu.setVertexConstants(8, movedQuad(200, 90, 1.5f));
    const float yellow[4] = {1, 1, 0, 1};
    gpu.setFragmentConstants(0, yellow);
    gpu.drawTriangles(s.indexedIndices, 0, 4);
    gpu.clearVertexStream(0);
    gpu.clearVertexStream(1);
}

}  // namespace platform::gpu::testscene
