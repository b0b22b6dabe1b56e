// 2,000 animated sprites of one sheet in sprite batches: CPU time of a frame's step and draw walk,
// draw calls, and heap allocations per steady frame (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/gpu/context.hpp"
#include "support/headless_gl.hpp"
#include "support/null_context.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/batch_clip.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace {
std::atomic<long long> gAllocations{0};
}

// Counts every allocation of the program; replacing the pair keeps new and delete matched.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace vexo;
using platform::gpu::Context;

using testsupport::NullContext;

constexpr int kSprites = 2000;
constexpr int kBatches = 4;
constexpr int kFrames = 8;

// Four batches of 500 sprites, each sprite playing an 8-frame loop of one 512 x 512 sheet,
// the last 50 of each batch faded (a run of the tinted program after the plain ones).
struct Scene {
    std::shared_ptr<display::Node2D> root = std::make_shared<display::Node2D>();
    display::Camera2D camera{1300, 768};

    Scene() {
        morvo::VexoConfig::ASSET_DPI_RATIO = 1.625;
        std::vector<materials::texture::parser::DescriptorFrame> frames;
        std::vector<std::string> names;
        for (int i = 0; i < kFrames; ++i) {
            names.push_back("coin_" + std::to_string(i));
            frames.push_back({names.back(), {i * 64.0, 0, 60, 60}, {0, 0}, {}});
        }
        materials::texture::parser::TexturePackerParser parser;
        auto atlas = std::make_shared<materials::texture::TextureAtlas>(
            512, 512, materials::texture::parser::AtlasDescriptorWriter::write(frames), parser, 20, true);
        atlas->addAnimation("coin", names, true);
        auto texture = materials::texture::Texture2D::textureFromBitmapData(
            std::make_shared<const platform::picture::Picture>(512, 512, 0xFFFFCC00u, true));
        texture->textureOptions(materials::texture::TextureOption::QUALITY_MEDIUM);
        for (int b = 0; b < kBatches; ++b) {
            auto batch = std::make_shared<morvo::BatchClip>(texture);
            batch->setSpriteSheet(atlas);
            root->addChild(batch);
            for (int i = 0; i < kSprites / kBatches; ++i) {
                auto s = std::make_shared<display::Sprite2D>();
                batch->addChild(s);
                s->setPosition((i * 37) % 1300, (i * 53 + b * 97) % 768);
                s->playAnimation("coin");
                if (i >= kSprites / kBatches - 50) s->setAlpha(0.7);
            }
        }
    }

    int frame(Context& gpu, int n) {
        const double t = n / 60.0;
        root->stepNode(1 / 60.0, t);
        // Something moves every frame, as in play.
        root->getChildAt(0)->setRotation(n % 360);
        utils::StatsObject stats;
        root->drawNode(gpu, camera, false, stats);
        return stats.totalDrawCalls;
    }
};

void run(benchmark::State& state, Context& gpu) {
    materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    Scene scene;
    int n = 0;
    int drawCalls = 0;
    for (int i = 0; i < 10; ++i) scene.frame(gpu, n++);  // first frames build buffers and programs
    const long long before = gAllocations.load();
    for (auto _ : state) {
        drawCalls = scene.frame(gpu, n++);
        gpu.finish();  // the frame's time, not only its submission's
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_BatchedSprites_Renderer(benchmark::State& state) {
    NullContext gpu;
    gpu.request();
    run(state, gpu);
}
BENCHMARK(BM_BatchedSprites_Renderer)->Unit(benchmark::kMicrosecond);

void BM_BatchedSprites_Gles(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    run(state, gl.gpu());
}
BENCHMARK(BM_BatchedSprites_Gles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
