#pragma once

// What every fixture that makes a game stage does around it: fresh shader and texture caches and no
// tweens, the platform context with the game zone, and a platform stage drawing on a GPU surface
// (the recording one or a headless GL one); then, the stage made by the fixture gone, the same
// taken down in the reverse order.
#include <memory>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "platform/gpu/context.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/geom/rectangle.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace morvo::testing {

class StageHost {
protected:
    // `made`: a context of the fixture's own (with its tracker); else a plain one.
    void openHost(platform::gpu::Context& gpu, const vexo::geom::Rectangle& zone,
                  std::shared_ptr<context::MobileGameContext> made = nullptr) {
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        platform::tween::tweener().killAll();
        context = made ? std::move(made) : std::make_shared<context::MobileGameContext>();
        context->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(zone));
        context::GameContext::api = context;
        host = std::make_unique<core::PlatformStage>();
        host->displayStage().setSurface(0, &gpu);
        core::TextureCollector::getInstance().clearAll();
    }
    // The stage first (its tweens killed before it goes), then what `openHost` made.
    void closeStage() {
        platform::tween::tweener().killAll();
        stage.reset();
        host.reset();
        context::GameContext::api.reset();
        core::TextureCollector::getInstance().clearAll();
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    }

    std::shared_ptr<context::MobileGameContext> context;
    std::unique_ptr<core::PlatformStage> host;
    std::unique_ptr<core::GameStage> stage;
};

}  // namespace morvo::testing
