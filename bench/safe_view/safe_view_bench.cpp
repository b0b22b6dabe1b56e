// The safe of the hardest row of the level table drawn mid-play: three rings turning, cells
// right, wrong and selected, the spare block, the clock counting down and the score counting up.
// One iteration is one frame of the stage's frame loop (entity frames, tweens, the step and the
// draw walk): CPU time per frame, draw calls, and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "safe/hardest_row.hpp"
#include "game/entities/safe_scene.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/code_swapper.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/font/morvo_font.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/tween/tweener.hpp"
#include "support/allocation_counter.hpp"
#include "support/headless_gl.hpp"
#include "support/null_context.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace {

using game::model::CodeData;

using benchsupport::hardestRow;

// A safe is generated from a seeded random source, put on a stage directly through a scene helper
// and then brought by hand into a mid-play state, with no level logic running. The model is
// changed first, the entities are refreshed from it, and only then are selection, rotation and
// clock started. After a settling period the timed loop advances the manual clock and dispatches
// frames. The sink lets the status update run with nobody listening to its messages.
class NullSink : public game::tools::MessageSink {
public:
    void sendMessage(std::string_view, const std::any&) override {}
};

// The stage needs a logic to start with; this one adds nothing, so what is drawn comes from the
// scene built in run.
class Logic : public morvo::core::GameLogic {
public:
    void start() override {}
};

void run(benchmark::State& state, platform::gpu::Context& gpu) {
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    platform::ScopedManualClock clock;
    // In place before the safe is generated, so repeated runs work from the same random sequence.
    vexo::utils::SeededRandomSource rng(7);
    vexo::utils::ScopedRandomSource scope(rng);
    auto context = std::make_shared<morvo::context::MobileGameContext>();
    context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
    morvo::context::GameContext::api = context;
    morvo::font::MorvoFont::registerFont("MorvoScore", -2, -6);
    morvo::core::TextureCollector::getInstance().clearAll();
    morvo::core::PropertySpriteTint::registerProperty();
    game::model::GameHistory::reset(std::string(game::model::GameHistory::MODE_ADVENTURE));
    std::string id;
    // The row is cloned, and only the copy is generated and altered.
    auto code = hardestRow(id)->clone();
    code->generate();
    {
        morvo::core::PlatformStage host;
        host.displayStage().setSurface(0, &gpu);
        morvo::core::GameStage stage(host, std::make_shared<Logic>());
        game::entities::testing::SafeScene scene;
        scene.build(stage, code, true);
        // Mid-play: a few pairs broken, a cell selected, the rings turning, the clock counting.
        auto& outer = code->getRingAt(code->ringCount() - 1);
        // Raises cells 1, 7, 13 and so on by one; a ring of 12 cells gets two changed cells, 1 and
        // 7. This touches the model alone, so updateAll and updateStatus have to follow, in that
        // order, before the view matches it.
        for (unsigned i = 1; i < outer.length(); i += 6) outer.getNumberAt(i).setValue(outer.getNumberAt(i).getValue() + 1);
        scene.browser->updateAll();
        NullSink sink;
        game::tools::CodeSwapper::updateStatus(*code, *scene.browser, true, sink);
        // Cell 2 of the last ring is not one of the cells raised above.
        scene.browser->getNumberEntity(code->ringCount() - 1, 2)->select();
        for (unsigned r = 0; r < code->ringCount(); ++r) {
            // Even rings turn towards +36000 and odd ones towards -36000, so neighbouring rings
            // run in opposite directions. The distant target, a hundred full turns, keeps them
            // moving.
            scene.rotator.getTween("layer" + std::to_string(r)).to(10000, {{"rotation", 36000.0 * (r % 2 ? -1 : 1)}});
        }
        scene.chrono->setTimeLeft(3000);
        scene.chrono->startCount();

        auto frame = [&](int n) {
            // Three frames take 16 + 17 + 17 = 50 ms, which makes the 120 settling frames exactly
            // two seconds.
            clock->advance(n % 3 == 0 ? 16 : 17);
            platform::frames().dispatch();
        };
        int n = 0;
        for (int i = 0; i < 120; ++i) frame(n++);  // buffers, programs and the opening tweens settle
        // Waits for the work of the settling frames, which would otherwise be charged to the first
        // timed one.
        gpu.finish();
        const testsupport::AllocationScope allocations;
        std::uint64_t allocatingFrames = 0;
        for (auto _ : state) {
            const auto before = testsupport::allocationCount();
            frame(n++);
            gpu.finish();
            // The comparison adds 0 or 1, so a frame with five allocations counts once here but as
            // five in allocs_per_frame. Ten such frames in 2000 give 5 per 1000. Allocations made
            // by finish are included.
            allocatingFrames += testsupport::allocationCount() != before;
        }
        state.counters["allocating_frames_per_1000"] =
            1000.0 * static_cast<double>(allocatingFrames) / static_cast<double>(state.iterations());
        state.counters["draw_calls"] = stage.world()->statsObject.totalDrawCalls;
        state.counters["triangles"] = stage.world()->statsObject.totalTris;
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
        state.SetLabel(id);
        // The ring tweens are still running at this point, so the scene is cleared and the tweens
        // are killed while the stage they play on still exists.
        scene.clear();
        platform::tween::tweener().killAll();
    }
    morvo::core::TextureCollector::getInstance().clearAll();
    morvo::context::GameContext::api.reset();
}

// Runs the same scene on a null context, which leaves the cost of the framework without that of
// GL; the GLES run below adds it.
void BM_SafeMidPlay_Framework(benchmark::State& state) {
    testsupport::NullContext gpu;
    gpu.request();
    run(state, gpu);
}
BENCHMARK(BM_SafeMidPlay_Framework)->Unit(benchmark::kMicrosecond);

void BM_SafeMidPlay_Gles(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    run(state, gl.gpu());
}
BENCHMARK(BM_SafeMidPlay_Gles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
