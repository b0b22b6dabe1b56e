/*
 * Puts a hidden SDL window and a GL context together for each test. The order is fixed: video
 * first, then the window attributes, the window, and last the context made on it.
 */
#include "support/headless_gl.hpp"

#include <SDL.h>

#include "platform/base/error.hpp"

namespace testsupport {

namespace {

void initVideoOnce() {
    // A function-local static runs this once per program. If it throws, the static stays unset and
    // the next call tries again.
    static const bool ready = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw platform::Error(std::string("cannot start SDL video for the GL tests: ") + SDL_GetError());
        }
        return true;
    }();
    (void)ready;
}

}  // namespace

HeadlessGl::HeadlessGl(int width, int height) {
    initVideoOnce();
    // SDL reads the GL attributes when it creates the window, so they come first.
    platform::gpu::GlesContext::prepareWindowAttributes();
    window_ = SDL_CreateWindow("dorvel test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) throw platform::Error(std::string("cannot open a test window: ") + SDL_GetError());
    gpu_ = std::make_unique<platform::gpu::GlesContext>(window_);
    gpu_->request();
    gpu_->setErrorChecking(true);
    gpu_->configureBackBuffer(width, height);
}

HeadlessGl::~HeadlessGl() {
    // The context goes before its window; left to the member's destructor it would go after.
    gpu_.reset();
    SDL_DestroyWindow(window_);
}

void GlTest::SetUp() { gl_ = std::make_unique<HeadlessGl>(width(), height()); }

}  // namespace testsupport
