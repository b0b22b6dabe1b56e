// Steps and draws a scene of 10,000 nodes on the recording GPU layer: the renderer's own CPU cost
// per frame, without a real device.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/gpu/recording_context.hpp"
#include "support/allocation_counter.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/display/stage.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/morvo/morvo_world2d.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace {

using namespace vexo;

// A tree of nodes is built once per run, then stepped under a manual clock while a chosen number
// of its groups change. The three benchmarks share one loop and differ only in that number, so
// comparing them shows what changed nodes cost over resting ones. The zone has a fixed size, which
// keeps the layout independent of any device.
struct Zone : morvo::IGameZone {
    geom::Rectangle getGameZoneRect() const override { return {0, 0, 1280, 720}; }
};

// 100 groups of 100 nodes: in each group 10 coloured quads and 90 plain nodes, three levels deep.
struct Tree {
    explicit Tree(platform::gpu::RecordingContext& gpu) {
        morvo::VexoConfig::ASSET_DPI_RATIO = 1;
        stage.setSurface(0, &gpu);
        world = std::make_unique<morvo::MorvoWorld2D>(std::make_shared<Zone>());
        world->selectedAssetWidth = 1300;
        world->addedToStage(stage);
        scene = std::make_shared<display::Scene2D>();
        world->setActiveScene(scene);
        world->start();
        world->updateBound();
        for (int g = 0; g < 100; ++g) {
            auto group = std::make_shared<display::Node2D>();
            group->setPosition(13.0 * g, 7.0 * g);
            scene->addChild(group);
            groups.push_back(group);
            display::Node2D::Ptr holder = group;
            // With the group itself these 99 make 100 nodes. The quads fall on i = 0, 10 up to 90.
            for (int i = 0; i < 99; ++i) {
                display::Node2D::Ptr n;
                if (i % 10 == 0) {
                    n = std::make_shared<display::Quad2D>(20, 20);
                } else {
                    n = std::make_shared<display::Node2D>();
                }
                n->setPosition(i, i % 7);
                // Every third plain node nests under the previous one.
                (i % 3 == 2 ? *holder : *group).addChild(n);
                if (i % 10 != 0) holder = n;
            }
        }
    }
    // Members are destroyed in reverse order, so the world goes before the stage it was added to,
    // and the manual clock outlasts both. Keep this order.
    platform::ScopedManualClock clock;
    display::Stage stage;
    std::unique_ptr<morvo::MorvoWorld2D> world;
    std::shared_ptr<display::Scene2D> scene;
    std::vector<display::Node2D::Ptr> groups;
};

// `moving` groups change position and alpha every frame; the rest stays put.
void runFrames(benchmark::State& state, int moving) {
    // The shader cache is shared by the whole process, while the context below lives for one run.
    // Resetting the cache here and at the end keeps entries from passing between contexts, also
    // when the library calls the benchmark again to settle its iteration count.
    materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    platform::gpu::RecordingContext gpu;
    Tree tree(gpu);
    for (int warm = 0; warm < 3; ++warm) {
        tree.world->step();
        gpu.clearRecords();
    }
    std::uint64_t frames = 0;
    std::uint64_t allocations = 0;
    double phase = 0;
    for (auto _ : state) {
        phase += 1;
        for (int g = 0; g < moving; ++g) {
            tree.groups[g]->setX(13.0 * g + phase);
            // Alpha alternates between 0.5 and 0.75, and neighbouring groups are in opposite
            // phase, so a moving group has a new value in each frame.
            tree.groups[g]->setAlpha(0.5 + 0.25 * ((frames + g) % 2));
        }
        tree.clock->advance(16);
        // Only allocations inside step are counted; the setters above and the clearing below are
        // timed but not counted.
        const std::uint64_t before = testsupport::allocationCount();
        tree.world->step();
        allocations += testsupport::allocationCount() - before;
        gpu.clearRecords();  // the fake's records keep their room, like a real device's queue
        ++frames;
    }
    state.counters["draw_calls"] = tree.world->statsObject.totalDrawCalls;
    // A literal that must follow the loops in Tree: 100 groups times (1 + 99).
    state.counters["nodes"] = 10000;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
    materials::shader::ShaderCache::getInstance().handleDeviceLoss();
}

void BM_StaticTree(benchmark::State& state) { runFrames(state, 0); }
// The count indexes the groups directly, so it must not exceed 100.
void BM_TenMovingGroups(benchmark::State& state) { runFrames(state, 10); }
void BM_AllGroupsMoving(benchmark::State& state) { runFrames(state, 100); }

}  // namespace

BENCHMARK(BM_StaticTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenMovingGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllGroupsMoving)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
