// The cost of the GPU layer itself: one frame of many small textured draws, the way sprites draw
// (program, streams, constants, texture, blend, draw), on the real headless context and on the fake.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gpu/recording_context.hpp"
#include "platform/picture/picture.hpp"
#include "support/headless_gl.hpp"

namespace {

using namespace platform::gpu;

// Both benchmarks build the same small set of resources once, untimed, and then time repeated
// calls of the same frame function, so their results differ only by the context behind the calls.
// The vertex shader takes its transform as four rows in vc[0] to vc[3] and the texture offset and
// scale in vc[4]. The frame function rewrites those five registers before each draw and sets the
// other state once per frame.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 va0;
layout(location = 1) in vec4 va1;
uniform vec4 vc[5];
out vec2 uv;
void main() {
    gl_Position = vec4(dot(vc[0], va0), dot(vc[1], va0), dot(vc[2], va0), dot(vc[3], va0));
    uv = vc[4].xy + va1.xy * vc[4].zw;
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
in vec2 uv;
out vec4 result;
void main() { result = texture(fs0, uv); }
)";

struct Sprites {
    ProgramHandle program;
    VertexBufferHandle quad;
    IndexBufferHandle indices;
    TextureHandle texture;
};

Sprites build(Context& gpu) {
    Sprites s;
    s.program = gpu.createProgram(kVertex, kFragment);
    // Four corners of four floats, x and y first and then u and v, which is why the streams in
    // frame start at offsets 0 and 2.
    const std::vector<float> quad{-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    s.quad = gpu.createVertexBuffer(4, 4);
    gpu.uploadVertexBuffer(s.quad, quad);
    s.indices = gpu.createIndexBuffer(6);
    gpu.uploadIndexBuffer(s.indices, std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3});
    s.texture = gpu.createTexture(64, 64);
    gpu.uploadTexture(s.texture, platform::picture::Picture(64, 64, 0xC0FFAA00), 0);
    return s;
}

void frame(Context& gpu, const Sprites& s, int count) {
    gpu.clear(0, 0, 0, 1);
    gpu.setProgram(s.program);
    gpu.setVertexStream(0, s.quad, 0, StreamFormat::Float2);
    gpu.setVertexStream(1, s.quad, 2, StreamFormat::Float2);
    gpu.setTextureAt(0, s.texture, SamplerState{MipFilter::None, Filter::Linear, Wrap::Repeat});
    gpu.setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    // Five rows of four floats. The position stream has two components, so GL fills in z = 0 and w
    // = 1, and the fourth number of a row becomes a translation. The last row leaves the texture
    // coordinates unchanged.
    float rows[20] = {0.02f, 0, 0, 0, 0, 0.03f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1};
    for (int i = 0; i < count; ++i) {
        rows[3] = -0.95f + 0.019f * static_cast<float>(i % 100);
        rows[7] = 0.9f - 0.1f * static_cast<float>(i / 100);
        gpu.setVertexConstants(0, rows);
        // Two triangles, the six indices of the quad.
        gpu.drawTriangles(s.indices, 0, 2);
    }
    gpu.present();
}

void BM_GlesFrameOfSprites(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    const Sprites s = build(gl.gpu());
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        frame(gl.gpu(), s, count);
        gl.gpu().finish();  // the frame's time, not only its submission's
    }
    // Read once after the loop, so these describe the last frame; the frames are all alike.
    state.counters["draw_calls"] = gl.gpu().drawCallsLastFrame();
    state.counters["registers_per_frame"] = gl.gpu().constantRegistersUploadedLastFrame();
}
BENCHMARK(BM_GlesFrameOfSprites)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RecordingFrameOfSprites(benchmark::State& state) {
    RecordingContext gpu;
    gpu.request();
    const Sprites s = build(gpu);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        frame(gpu, s, count);
        // Clearing the records is inside the timed loop, so its cost is part of the result.
        gpu.clearRecords();
    }
    state.counters["draw_calls"] = gpu.drawCallsLastFrame();
}
BENCHMARK(BM_RecordingFrameOfSprites)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
