// The safe level of the hardest row of the level table, mid-play: the opening show over, the
// clock counting, a cell selected, the alarm running. One iteration is one frame of the stage's
// loop (tweens, entity frames, the level's own step, the draw walk): CPU time per frame, draw
// calls, and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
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

// The row with the most cells, then the most bonuses.
std::shared_ptr<game::model::CodeData> hardestLevelRow(std::string& id) {
    const auto table = morvo::ressources::text::getXML("levels");
    std::shared_ptr<game::model::CodeData> best;
    // Ring sizes double outwards, so the cells sum to firstSubdivision times (2^rings - 1). With 3
    // and three rings that is 3 + 6 + 12 = 21 cells, or 2100; four bonuses make it 2140, and
    // allowNegate 2141. Cells outrank bonuses as long as a row has fewer than ten of them.
    auto weight = [](const game::model::CodeData& c) {
        return (c.firstSubdivision * ((1u << c.ringCount()) - 1)) * 100 + c.getBonusList().size() * 10 + c.allowNegate;
    };
    for (pugi::xml_node n : table->document_element().children("levelParam")) {
        auto code = game::tools::GameParameters::generateCodeFromXML(n);
        // The strict comparison keeps the first of equally heavy rows. With no rows at all the
        // result is null and id stays as it was.
        if (!best || weight(*code) > weight(*best)) {
            best = code;
            id = n.attribute("id").value();
        }
    }
    return best;
}

// Hands a level built beforehand to the stage once it starts. The caller keeps its own pointer to
// the same level, which it needs later to find a cell on the screen.
class LevelScreen : public morvo::core::GameLogic {
public:
    explicit LevelScreen(std::shared_ptr<DorvelLevelLogic> level) : level(std::move(level)) {}
    void start() override { changeLevel(level); }
    std::shared_ptr<DorvelLevelLogic> level;
};

void runLevel(benchmark::State& state, platform::gpu::Context& gpu) {
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    // The clock, stores and random source are scoped to the whole function, so they are still in
    // force while the stage is torn down and during the cleanup after it.
    platform::ScopedManualClock clock;
    platform::storage::ScopedStores stores("");
    // A fixed seed makes repeated runs draw the same random sequence, so their timings can be
    // compared.
    vexo::utils::SeededRandomSource rng(2024);
    vexo::utils::ScopedRandomSource scope(rng);
    auto context = std::make_shared<morvo::context::MobileGameContext>();
    context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
    morvo::context::GameContext::api = context;
    morvo::net::MorvoNet::game_id = "dorvel";
    morvo::net::MorvoNet::shop = std::make_shared<morvo::net::MobileShop>();
    game::model::GameHistory::reset("adventure");
    morvo::core::TextureCollector::getInstance().clearAll();
    std::string id;
    auto code = hardestLevelRow(id);
    {
        // The inner block ends the life of the stage, the level and the host before the shared
        // state below is cleared.
        morvo::core::PlatformStage host;
        host.displayStage().setSurface(0, &gpu);
        auto level = std::make_shared<DorvelLevelLogic>(150, code);
        morvo::core::GameStage stage(host, std::make_shared<LevelScreen>(level));
        int n = 0;
        auto frame = [&] {
            // Steps of 16, 17 and 17 ms add up to 50 ms per three frames, so 60 frames are exactly
            // one second and the 420 below are seven. No real time is waited for.
            clock->advance(n++ % 3 == 0 ? 16 : 17);
            platform::frames().dispatch();
        };
        // The opening show, the clock's entry, then a cell selected: play as it stands most of the time.
        for (int i = 0; i < 60 * 7; ++i) frame();
        const auto [x, y] = level->cellScreenPosition(1, 0);
        // Move, press and release at the same point make one click; no frame runs between them.
        for (auto kind : {platform::app::PointerKind::MouseMove, platform::app::PointerKind::MouseDown,
                          platform::app::PointerKind::MouseUp}) {
            platform::app::PointerEvent e;
            e.kind = kind;
            // Rescales from the 1300 by 768 game zone to the stage's own size: x = 650 lands at
            // half the stage width, whatever that width is.
            e.x = x / 1300 * stage.world()->stageWidth;
            e.y = y / 768 * stage.world()->stageHeight;
            host.pointer(e);
        }
        // One more second, so that what the click sets off has begun before allocations are
        // counted.
        for (int i = 0; i < 60; ++i) frame();
        const testsupport::AllocationScope allocations;
        // There is no wait for the GPU here, so the time covers the CPU side and the submission of
        // the frame.
        for (auto _ : state) frame();
        // The stage must still be alive here, as the figure is read from its world; it belongs to
        // the last frame.
        state.counters["drawCalls"] = stage.world()->statsObject.totalDrawCalls;
        state.counters["allocsPerFrame"] =
            static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
        state.SetLabel(id);
    }
    // The tweener, texture collector, shop and context are global. Whatever stayed in them would
    // reach the next benchmark run in the same process.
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

// The surface has the size of the game zone set in runLevel.
void BM_SafeLevelMidPlay_Gles(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    runLevel(state, gl.gpu());
}
BENCHMARK(BM_SafeLevelMidPlay_Gles)->Unit(benchmark::kMicrosecond);

}  // namespace
