// The whole safe level of the hardest row, its own step included, mid-play: the opening show over, the
// clock counting, a cell selected, the alarm running. One iteration is one frame of the stage's
// loop (tweens, entity frames, the level's own step, the draw walk): CPU time per frame, draw
// calls, heap allocations per frame and how many frames allocate at all.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "safe/hardest_row.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/app/input_events.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/tween/tweener.hpp"
#include "support/allocation_counter.hpp"
#include "support/headless_gl.hpp"
#include "support/null_context.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/utils/number_util.hpp"

namespace {

using game::logic::levels::DorvelLevelLogic;

class LevelScreen : public morvo::core::GameLogic {
public:
    explicit LevelScreen(std::shared_ptr<DorvelLevelLogic> level) : level(std::move(level)) {}
    void start() override { changeLevel(level); }
    std::shared_ptr<DorvelLevelLogic> level;
};

void runLevel(benchmark::State& state, platform::gpu::Context& gpu) {
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    platform::ScopedManualClock clock;
    platform::storage::ScopedStores stores("");
    vexo::utils::SeededRandomSource rng(2024);
    vexo::utils::ScopedRandomSource scope(rng);
    auto context = std::make_shared<morvo::context::MobileGameContext>();
    context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
    morvo::context::GameContext::api = context;
    morvo::net::MorvoNet::game_id = "dorvel";
    morvo::net::MorvoNet::lang = "en";
    for (const char* font : {"MorvoSmall", "MorvoScore", "MorvoLarge", "MorvoGradient"})
        morvo::font::MorvoFont::registerFont(font, -6, -10);
    morvo::net::MorvoNet::shop = std::make_shared<morvo::net::MobileShop>();
    game::model::GameHistory::reset("adventure");
    morvo::core::TextureCollector::getInstance().clearAll();
    std::string id;
    auto code = benchsupport::hardestRow(id);
    {
        morvo::core::PlatformStage host;
        host.displayStage().setSurface(0, &gpu);
        auto level = std::make_shared<DorvelLevelLogic>(150, code);
        morvo::core::GameStage stage(host, std::make_shared<LevelScreen>(level));
        int n = 0;
        auto frame = [&] {
            clock->advance(n++ % 3 == 0 ? 16 : 17);
            platform::frames().dispatch();
        };
        // The opening show, the clock's entry, then a cell selected: play as it stands most of the time.
        for (int i = 0; i < 60 * 7; ++i) frame();
        const auto [x, y] = level->cellScreenPosition(1, 0);
        for (auto kind : {platform::app::PointerKind::MouseMove, platform::app::PointerKind::MouseDown,
                          platform::app::PointerKind::MouseUp}) {
            platform::app::PointerEvent e;
            e.kind = kind;
            e.x = x / 1300 * stage.world()->stageWidth;
            e.y = y / 768 * stage.world()->stageHeight;
            host.pointer(e);
        }
        for (int i = 0; i < 60; ++i) frame();
        // Steady frames allocate nothing; a frame that starts something (an alarm flash, a step of
        // the multiplier) makes its tweens. Both are counted.
        const testsupport::AllocationScope allocations;
        std::uint64_t allocatingFrames = 0;
        for (auto _ : state) {
            const auto before = testsupport::allocationCount();
            frame();
            allocatingFrames += testsupport::allocationCount() != before;
        }
        const auto allocated = static_cast<double>(allocations.count());
        // The same counters as the safe view's benchmark beside it: one table needs every run to
        // carry the columns of the first.
        state.counters["allocating_frames_per_1000"] =
            1000.0 * static_cast<double>(allocatingFrames) / static_cast<double>(state.iterations());
        state.counters["draw_calls"] = stage.world()->statsObject.totalDrawCalls;
        state.counters["triangles"] = stage.world()->statsObject.totalTris;
        state.counters["allocs_per_frame"] = allocated / static_cast<double>(state.iterations());
        state.SetLabel(id);
    }
    platform::tween::tweener().killAll();
    morvo::core::TextureCollector::getInstance().clearAll();
    morvo::net::MorvoNet::shop.reset();
    morvo::context::GameContext::api.reset();
}

void BM_SafeLevelMidPlay_Framework(benchmark::State& state) {
    testsupport::NullContext gpu;
    gpu.request();
    runLevel(state, gpu);
}
BENCHMARK(BM_SafeLevelMidPlay_Framework)->Unit(benchmark::kMicrosecond);

void BM_SafeLevelMidPlay_Gles(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    runLevel(state, gl.gpu());
}
BENCHMARK(BM_SafeLevelMidPlay_Gles)->Unit(benchmark::kMicrosecond);

}  // namespace
