// A screen of 300 entities on the game stage: 200 sprite entities of one shared sheet in a cloud
// and 100 one-line texts whose scores change every frame. One iteration is one frame of the
// stage's frame loop (the entity frame calls, the step and the draw walk): CPU time per frame,
// draw calls, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "support/allocation_counter.hpp"
#include "support/headless_gl.hpp"
#include "support/null_context.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace {

using namespace morvo;

constexpr int kSprites = 200;
constexpr int kTexts = 100;

// A score that counts up every frame, as a game's counters do.
class Score : public core::TextFieldEntity {
public:
    Score(int start) : core::TextFieldEntity("MorvoScore", 8), value_(start) { requireFrame = true; }
    void onFrame(double) override {
        value_ = (value_ + 7) % 100000;
        int v = value_;
        for (int i = 4; i >= 0; --i, v /= 10) digits_[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
        text(digits_);
    }

private:
    int value_;
    std::string digits_ = "00000";
};

class Screen : public core::LevelLogic {
public:
    void start() override {
        auto cloud = createCloud("icons", "morvo");
        const char* frames[] = {"Hexagon", "PictoHelp", "PictoClose", "PictoMenu"};
        for (int i = 0; i < kSprites; ++i) {
            auto s = createEntity<core::Sprite2DEntity>();
            cloud->cloud()->addChild(s->sprite2D());
            s->sprite2D()->setFrameByName(frames[i % 4]);
            s->sprite2D()->setPosition((i * 61) % 1300, (i * 37) % 768);
            s->sprite2D()->setScaleX(0.5);
            s->sprite2D()->setScaleY(0.5);
        }
        for (int i = 0; i < kTexts; ++i) {
            auto t = createEntity<Score>(i * 991);
            t->field()->setPosition((i % 10) * 130, (i / 10) * 76);
            core::GameStage::getClip()->addChild(t->field());
        }
    }
};

class Logic : public core::GameLogic {
public:
    void start() override { changeLevel(std::make_shared<Screen>()); }
};

void run(benchmark::State& state, platform::gpu::Context& gpu) {
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    platform::ScopedManualClock clock;
    auto context = std::make_shared<context::MobileGameContext>();
    context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, 1300, 768}));
    context::GameContext::api = context;
    font::MorvoFont::registerFont("MorvoScore", -6, -10);
    core::TextureCollector::getInstance().clearAll();
    {
        core::PlatformStage host;
        host.displayStage().setSurface(0, &gpu);
        core::GameStage stage(host, std::make_shared<Logic>());
        auto frame = [&](int n) {
            clock->advance(n % 3 == 0 ? 16 : 17);
            platform::frames().dispatch();
        };
        int n = 0;
        for (int i = 0; i < 10; ++i) frame(n++);  // the first frames build buffers and programs
        const testsupport::AllocationScope allocations;
        for (auto _ : state) {
            frame(n++);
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

void BM_StageScreen_Framework(benchmark::State& state) {
    testsupport::NullContext gpu;
    gpu.request();
    run(state, gpu);
}
BENCHMARK(BM_StageScreen_Framework)->Unit(benchmark::kMicrosecond);

void BM_StageScreen_Gles(benchmark::State& state) {
    testsupport::HeadlessGl gl(1300, 768);
    gl.gpu().setErrorChecking(false);
    run(state, gl.gpu());
}
BENCHMARK(BM_StageScreen_Gles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
