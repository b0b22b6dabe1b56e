// The shop screen while its list scrolls: every frame the wheel turns one notch (back and forth
// between the list's ends), then one frame of the stage's loop runs. CPU time per frame, draw calls
// of the frame and of the list's cloud alone (the whole list is one batch), and heap allocations
// per frame (none: the wheel event and the frame allocate nothing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "support/allocation_counter.hpp"
#include "support/headless_gl.hpp"
#include "support/null_context.hpp"
#include "vexo/display/sprite2d_batch.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace {

using namespace morvo;

// Opens the shop as its first level and keeps a pointer to it, so that run() can read the list's
// offset and its cloud while the stage is running.
class Logic : public core::GameLogic {
public:
    void start() override {
        shop = std::make_shared<screens::shop::ShopLevelLogic>(nullptr);
        changeLevel(shop);
    }
    std::shared_ptr<screens::shop::ShopLevelLogic> shop;
};

// Builds a whole stage on the given context, lets it settle, then measures scrolling. Much of the
// setup goes through process-wide statics and singletons, and the library may call a benchmark
// more than once, so the texture collector, shop, net API and context are reset before returning.
void run(benchmark::State& state, platform::gpu::Context& gpu) {
    const auto folder = std::filesystem::temp_directory_path() / ("dorvel-bench-shop-" + std::to_string(::getpid()));
    // The process id keeps parallel processes apart, but both benchmarks here share the path, so
    // leftovers of an earlier call go first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    platform::ScopedManualClock clock;
    auto context = std::make_shared<context::MobileGameContext>();
    context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
    context::GameContext::api = context;
    font::MorvoFont::registerFont("MorvoSmall", -6, -10);
    core::TextureCollector::getInstance().clearAll();
    {
        // Declared first in the block, the stores outlive the shop and the stage, and are gone
        // before the folder is removed.
        platform::storage::ScopedStores stores(folder);
        net::MorvoNet::game_id = "dorvel";
        net::MorvoNet::api = std::make_shared<net::MorvoNetAPIMobile>();
        auto shop = std::make_shared<net::MobileShop>();
        net::MorvoNet::shop = shop;
        shop->initMorvozNewPlayer(1600);
        net::registerProductTable(*shop);
        net::restoreProducts();

        core::PlatformStage host;
        host.displayStage().setSurface(0, &gpu);
        auto logic = std::make_shared<Logic>();
        core::GameStage stage(host, logic);
        auto frame = [&](int n) {
            // Steps of 16, 17 and 17 ms make 50 ms per three frames, an average of exactly 60
            // frames a second in whole milliseconds; the 60 warm-up frames cover 1000 ms.
            clock->advance(n % 3 == 0 ? 16 : 17);
            platform::frames().dispatch();
        };
        int n = 0;
        for (int i = 0; i < 60; ++i) frame(n++);  // buffers, programs and the selection's tween
        double notch = -1;
        const testsupport::AllocationScope allocations;
        for (auto _ : state) {
            const double before = logic->shop->listOffset();
            host.wheel(notch);
            // The offset is compared before the frame runs, so this relies on wheel() changing it
            // at once. At an end only the sign flips: that iteration still draws its frame, and
            // the next one scrolls the other way.
            if (logic->shop->listOffset() == before) notch = -notch;  // an end: turn back
            frame(n++);
            gpu.finish();
        }
        state.counters["draw_calls"] = stage.world()->statsObject.totalDrawCalls;
        state.counters["list_draw_calls"] = logic->shop->itemList()->cloud()->drawCalls();
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
        // The statics would otherwise keep the shop and the API alive past this block, beyond the
        // stores they were set up with.
        logic.reset();
        net::MorvoNet::shop.reset();
        net::MorvoNet::api.reset();
    }
    core::TextureCollector::getInstance().clearAll();
    context::GameContext::api.reset();
    std::filesystem::remove_all(folder);
}

void BM_ShopScrolling_Framework(benchmark::State& state) {
    testsupport::NullContext gpu;
    gpu.request();
    run(state, gpu);
}
BENCHMARK(BM_ShopScrolling_Framework)->Unit(benchmark::kMicrosecond);

void BM_ShopScrolling_Gles(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    run(state, gl.gpu());
}
BENCHMARK(BM_ShopScrolling_Gles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
