#pragma once

#include <string>

namespace platform::app {
class OneShotTimers;
}
namespace platform::gpu {
class Context;
}

namespace morvo::core {
class PlatformStage;
}

namespace morvo::main {

// What the start-up asks of the platform: its stage (input, surfaces, the world), its one-shot
// timers, the GPU surface the splash and the stage colour go to, the system language code and the
// screen resolution in pixels. The shell fills it in from the application; tests from their own.
struct StartupPlatform {
    core::PlatformStage* stage = nullptr;
    platform::app::OneShotTimers* timers = nullptr;
    platform::gpu::Context* gpu = nullptr;
    std::string systemLanguage = "en";
    int screenWidth = 1300;
    int screenHeight = 768;
};

}  // namespace morvo::main
