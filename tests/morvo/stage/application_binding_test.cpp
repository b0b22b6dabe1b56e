/*
 * Checks that bindApplication joins an application to a PlatformStage: the stage takes the
 * application's gpu as surface 0 and its window width, and events given to the application's
 * handlers come out at the listeners added to the stage.
 */
#include "morvo/core/application_binding.hpp"

#include <gtest/gtest.h>

#include "platform/app/application.hpp"

namespace morvo::core {
namespace {

TEST(ApplicationBinding, TheApplicationsEventsReachThePlatformStage) {
    platform::app::Application app;
    PlatformStage stage;
    bindApplication(app, stage);
    EXPECT_EQ(stage.displayStage().surface(0), &app.gpu());
    EXPECT_EQ(stage.width, app.windowWidth());
    std::vector<std::string> log;
    stage.addPointerListener([&](const platform::app::PointerEvent& e) { log.push_back("pointer " + std::to_string(int(e.x))); });
    stage.addKeyUpListener([&](int key) { log.push_back("key " + std::to_string(key)); });
    stage.addPointerLeftListener([&] { log.push_back("left"); });
    stage.addWheelListener([&](double delta) { log.push_back("wheel " + std::to_string(int(delta))); });
    // The handlers are called directly, with no window events, and the four listeners share one
    // log, so the order is checked too.
    app.handlers().pointer({platform::app::PointerKind::MouseDown, 12, 34, 0});
    app.handlers().keyUp(platform::app::kKeySpace);
    app.handlers().pointerLeft();
    app.handlers().wheel(-2);
    EXPECT_EQ(log, (std::vector<std::string>{"pointer 12", "key 32", "left", "wheel -2"}));
    EXPECT_DOUBLE_EQ(stage.displayStage().mouseX, 12);
    stage.setCursor(true);  // through to the window's cursor without failing
    EXPECT_TRUE(stage.handCursor());
}

}  // namespace
}  // namespace morvo::core
