#pragma once

#include "morvo/core/platform_stage.hpp"

namespace platform::app {
class Application;
}

namespace morvo::core {

// Connects the desktop application to the platform stage: its GPU context as surface 0, its
// pointer, key and pointer-leaving events, the cursor, the window size, the screen's dots per
// inch and whether it delivers touch events. The application's activation and resize handlers are
// left to the start-up. Both must outlive the game stage.
void bindApplication(platform::app::Application& app, PlatformStage& stage);

}  // namespace morvo::core
