#include "platform/app/application.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/frame_source.hpp"
#include "platform/picture/picture.hpp"
#include "support/frames.hpp"

namespace platform::app {
namespace {

// The real runtime on SDL's offscreen driver, stepped by hand.
TEST(Application, StepsFramesDeliversInputAndRunsTimers) {
    testsupport::FrameStepper time(0);  // manual clock; the app dispatches the frames itself
    Application app(AppOptions{320, 200, false, "test"});
    EXPECT_EQ(app.windowWidth(), 320);
    EXPECT_EQ(app.windowHeight(), 200);
    EXPECT_FALSE(app.touchSupported()) << "the offscreen driver has no touch device";
    EXPECT_FALSE(Application::systemLanguage().empty());
    EXPECT_GT(app.screen().width, 0);

    int frameEvents = 0;
    platform::FrameSubscription sub(platform::frames(), [&] { ++frameEvents; });
    std::vector<PointerEvent> pointer;
    // Only presses: a real display may add moves of its own.
    app.handlers().pointer = [&](const PointerEvent& e) {
        if (e.kind != PointerKind::MouseMove) pointer.push_back(e);
    };
    bool timerFired = false;
    app.timers().start(800, [&] { timerFired = true; });

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 12;
    down.button.y = 34;
    SDL_PushEvent(&down);
    EXPECT_TRUE(app.step());
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].kind, PointerKind::MouseDown);
    EXPECT_DOUBLE_EQ(pointer[0].x, 12);
    EXPECT_EQ(frameEvents, 1);

    time.advanceMs(799);
    app.step();
    EXPECT_FALSE(timerFired);
    time.advanceMs(1);
    app.step();
    EXPECT_TRUE(timerFired);
    app.setCursor(Cursor::Hand);
    app.setCursor(Cursor::Auto);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app.step());
    EXPECT_EQ(frameEvents, 3) << "no frame after quitting";
}

TEST(Application, RunsTheGivenNumberOfFramesAndDrawsThroughItsGpu) {
    Application app(AppOptions{64, 32, false, "test"});
    app.gpu().request();
    ASSERT_TRUE(app.gpu().isReady());
    app.gpu().configureBackBuffer(64, 32);
    platform::FrameSubscription draw(platform::frames(), [&] {
        app.gpu().clear(0, 0.5f, 1, 1);
        app.gpu().present();
    });
    app.run(3);
    EXPECT_EQ(app.frameCount(), 3u);
    app.gpu().clear(0, 0.5f, 1, 1);
    EXPECT_TRUE(testsupport::pixelNear(app.gpu().readFrame(), 10, 10, picture::Rgba8{0, 128, 255, 255}, 1));
}

}  // namespace
}  // namespace platform::app
