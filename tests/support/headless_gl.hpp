#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gpu/gles_context.hpp"

struct SDL_Window;

namespace testsupport {

// A hidden SDL window with a live OpenGL ES 3 context. Under CTest SDL_VIDEODRIVER=offscreen, so
// this is EGL on Mesa's software renderer and needs no display. SDL's video stays initialised for
// the whole test program (initialising it per test is slow and gains nothing).
class HeadlessGl {
public:
    explicit HeadlessGl(int width = 256, int height = 128);
    ~HeadlessGl();
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    platform::gpu::GlesContext& gpu() { return *gpu_; }
    SDL_Window* window() { return window_; }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::gpu::GlesContext> gpu_;
};

// A fixture with a HeadlessGl of the size the test asks for (256 x 128 unless it overrides size()).
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { gl_.reset(); }
    virtual int width() const { return 256; }
    virtual int height() const { return 128; }

    platform::gpu::GlesContext& gpu() { return gl_->gpu(); }
    HeadlessGl& gl() { return *gl_; }

private:
    std::unique_ptr<HeadlessGl> gl_;
};

}  // namespace testsupport
