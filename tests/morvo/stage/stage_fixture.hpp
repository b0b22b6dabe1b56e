#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "morvo/stage/stage_host.hpp"
#include "platform/gpu/recording_context.hpp"
#include "platform/tween/tweener.hpp"
#include "support/frames.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace morvo::testing {

using Log = std::shared_ptr<std::vector<std::string>>;

// A screen that logs its start, frames and clear, and runs a hook from `start`.
class LoggedScreen : public core::GameLogic {
public:
    LoggedScreen(std::string id, Log log) : id(std::move(id)), log(std::move(log)) {}
    void start() override {
        log->push_back("start " + id);
        if (onStart) onStart(*this);
    }
    void clear() override {
        log->push_back("clear " + id);
        core::GameLogic::clear();
    }
    void onFrame(double) override { ++frames; }
    void onMessage(const std::string& name, const std::any&) override { log->push_back(id + " hears " + name); }
    void show(std::shared_ptr<core::LevelLogicBase> level) { changeLevel(std::move(level)); }
    std::string id;
    Log log;
    int frames = 0;
    std::function<void(LoggedScreen&)> onStart;
};

// An overlay of any type that logs the commands it gets.
class LoggedOverlay : public overlay::OverlayBase {
public:
    LoggedOverlay(std::string type, Log log) : type(std::move(type)), log(std::move(log)) { isOverlay(true); }
    std::string getType() const override { return type; }
    void setStatus(const overlay::OverlayStatus& status) override {
        log->push_back(type + " " + status.statusID);
        last = status;
        if (onStatus) onStatus(status);
    }
    std::string type;
    Log log;
    std::optional<overlay::OverlayStatus> last;
    std::function<void(const overlay::OverlayStatus&)> onStatus;
};

// The game stage on the recording GPU layer, a manual clock and a game zone, its first screen
// started (the fake context is ready at once).
class StageFixture : public ::testing::Test, protected StageHost {
protected:
    void SetUp() override {
        globals.set(core::PlatformStage::supportsTouchEvents, false);
        openHost(gpu, zone());
        screen = std::make_shared<LoggedScreen>("first", log);
        stage = std::make_unique<core::GameStage>(*host, screen);
    }
    void TearDown() override {
        closeStage();
        globals.restore();
    }
    virtual vexo::geom::Rectangle zone() const { return {0, 0, 1300, 768}; }

    // Points the pointer at a design-space point and sends an event of that kind.
    void pointer(platform::app::PointerKind kind, double designX, double designY, int touchId = 0) {
        auto* world = stage->world();
        platform::app::PointerEvent e;
        e.kind = kind;
        e.x = designX / 1300 * world->stageWidth + gpu.surfaceX();
        e.y = designY / 768 * world->stageHeight + gpu.surfaceY();
        e.touchId = touchId;
        host->pointer(e);
    }

    // What a test sets here (touch events, a language, a service) is put back after the stage closes.
    testsupport::ScopedGlobals globals;
    testsupport::FrameStepper frames;
    platform::gpu::RecordingContext gpu;
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggedScreen> screen;
};

}  // namespace morvo::testing
