// The home screen on the game stage, as a player leaves it standing: the turning ring, the
// pulsing shop button, the balance and the two buttons (the light sweep is over). One iteration
// is one frame of the stage's frame loop: CPU time per frame, draw calls, heap allocations per
// frame. The "Sweep" run measures the frames of the light sweep.
#include <benchmark/benchmark.h>

#include <memory>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "screens/home/home_game_logic.hpp"
#include "support/allocation_counter.hpp"
#include "support/headless_gl.hpp"
#include "support/null_context.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace {

using namespace morvo;

void run(benchmark::State& state, platform::gpu::Context& gpu, bool sweep) {
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    platform::ScopedManualClock clock;
    auto context = std::make_shared<context::MobileGameContext>();
    context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
    context::GameContext::api = context;
    net::MorvoNet::lang = "fr";
    lang::Lang::clearCache();
    font::MorvoFont::registerFont("MorvoGradient", -6, -10);
    font::MorvoFont::registerFont("MorvoSmall", -2, -6);
    core::TextureCollector::getInstance().clearAll();
    {
        core::PlatformStage host;
        host.displayStage().setSurface(0, &gpu);
        core::GameStage stage(host, std::make_shared<screens::home::HomeGameLogic>());
        int n = 0;
        auto frame = [&] {
            clock->advance(n++ % 3 == 0 ? 16 : 17);
            platform::frames().dispatch();
        };
        // Up to the sweep, or past it; the first frames build buffers and programs.
        for (int i = 0; i < (sweep ? 96 : 150); ++i) frame();
        const testsupport::AllocationScope allocations;
        for (auto _ : state) {
            frame();
            gpu.finish();  // the frame's time, not only its submission's
        }
        state.counters["draw_calls"] = stage.world()->statsObject.totalDrawCalls;
        state.counters["entities"] = static_cast<double>(stage.getCollector().getEntities().size());
        state.counters["allocs_per_frame"] =
                static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    }
    core::TextureCollector::getInstance().clearAll();
    context::GameContext::api.reset();
}

void BM_Home_Framework(benchmark::State& state) {
    testsupport::NullContext gpu;
    gpu.request();
    run(state, gpu, false);
}
BENCHMARK(BM_Home_Framework)->Unit(benchmark::kMicrosecond);

void BM_Home_Gles(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    run(state, gl.gpu(), false);
}
BENCHMARK(BM_Home_Gles)->Unit(benchmark::kMicrosecond);

void BM_HomeSweep_Framework(benchmark::State& state) {
    testsupport::NullContext gpu;
    gpu.request();
    run(state, gpu, true);
}
// The 42 frames of the light sweep, from 1.6 s to 2.3 s.
BENCHMARK(BM_HomeSweep_Framework)->Unit(benchmark::kMicrosecond)->Iterations(42);

}  // namespace

BENCHMARK_MAIN();
