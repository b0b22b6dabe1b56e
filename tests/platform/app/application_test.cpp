#include "platform/app/application.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// A window larger than the GPU can draw would bring its driver down: the window's maximum is the
// least of the device's limits, and a window the window system let grow beyond it (as X11 without
// a window manager does) draws no more than that and is put back within it.
TEST(Application, TheWindowGrowsNoLargerThanTheGpuCanDraw) {
    Application app(AppOptions{64, 32, false, "test"});
    app.gpu().request();
    ASSERT_TRUE(app.gpu().isReady());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    using GetIntegerv = void (*)(unsigned, int*);
    const auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    ASSERT_NE(getIntegerv, nullptr);
    int texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    getIntegerv(0x0D33, &texture);       // GL_MAX_TEXTURE_SIZE
    getIntegerv(0x84E8, &renderbuffer);  // GL_MAX_RENDERBUFFER_SIZE
    getIntegerv(0x0D3A, viewport);       // GL_MAX_VIEWPORT_DIMS
    const int limit = std::min({texture, renderbuffer, viewport[0], viewport[1]});
    ASSERT_GT(limit, 64);

    int w = 0, h = 0;
    SDL_GetWindowMaximumSize(window, &w, &h);
    EXPECT_EQ(w, limit);
    EXPECT_EQ(h, limit);
    SDL_SetWindowSize(window, limit + 1000, 2 * limit);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, limit);
    EXPECT_EQ(h, limit);

    // As though the window system had ignored the maximum.
    SDL_SetWindowMaximumSize(window, 4 * limit, 4 * limit);
    SDL_SetWindowSize(window, limit + 1000, 100);
    EXPECT_EQ(app.windowWidth(), limit) << "no more is drawn than the device can";
    EXPECT_EQ(app.windowHeight(), 100);
    app.step();
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, limit) << "the window is put back within the limit";
    EXPECT_EQ(h, 100);
    SDL_GetWindowMaximumSize(window, &w, &h);
    EXPECT_EQ(w, limit);
}

}  // namespace
}  // namespace platform::app
