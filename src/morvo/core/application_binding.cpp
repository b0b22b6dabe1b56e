/*
 * Copies the window's size and screen density into the stage and routes input to it through
 * lambdas that hold references. The copies are taken once, so later changes do not reach the stage
 * from here.
 */
#include "morvo/core/application_binding.hpp"

#include "platform/app/application.hpp"

namespace morvo::core {

void bindApplication(platform::app::Application& app, PlatformStage& stage) {
    stage.displayStage().setSurface(0, &app.gpu());
    stage.width = app.windowWidth();
    stage.height = app.windowHeight();
    stage.dpi = app.screen().dpi;
    // A static member, so the setting is shared by every stage.
    PlatformStage::supportsTouchEvents = app.touchSupported();
    stage.onCursor = [&app](bool hand) {
        app.setCursor(hand ? platform::app::Cursor::Hand : platform::app::Cursor::Auto);
    };
    auto& handlers = app.handlers();
    handlers.pointer = [&stage](const platform::app::PointerEvent& e) { stage.pointer(e); };
    handlers.keyUp = [&stage](int key) { stage.keyUp(key); };
    handlers.pointerLeft = [&stage] { stage.pointerLeft(); };
    handlers.wheel = [&stage](double delta) { stage.wheel(delta); };
}

}  // namespace morvo::core
