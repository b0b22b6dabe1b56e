#pragma once

#include <cstdint>

#include "platform/gpu/types.hpp"
#include "platform/picture/picture.hpp"

namespace platform::gpu {
class Context;
}

namespace morvo::main {

// The start-up splash: the embedded picture "asset.SplashScreen", drawn by the shell above
// everything the GPU world draws, at each present of the surface, until it is removed.
class SplashPicture {
public:
    // Where the picture stands on a screen: it covers it with its proportions kept, centred.
    struct Layout {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    static Layout cover(double pictureWidth, double pictureHeight, double screenWidth, double screenHeight);

    explicit SplashPicture(platform::gpu::Context* gpu);
    ~SplashPicture();
    SplashPicture(const SplashPicture&) = delete;
    SplashPicture& operator=(const SplashPicture&) = delete;

    // Placed on a screen of that size in pixels.
    void fit(double screenWidth, double screenHeight);
    const Layout& layout() const { return layout_; }
    const platform::picture::Picture& picture() const { return picture_; }
    // Draws it onto the surface's back buffer (the surface's present hook calls it).
    void draw();

private:
    void prepare();
    void release();

    platform::gpu::Context* gpu_;
    platform::picture::Picture picture_;
    Layout layout_;
    std::uint32_t generation_ = 0;
    platform::gpu::ProgramHandle program_;
    platform::gpu::VertexBufferHandle vertices_;
    platform::gpu::IndexBufferHandle indices_;
    platform::gpu::TextureHandle texture_;
};

}  // namespace morvo::main
