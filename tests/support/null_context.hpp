/*
 * Stands in for a real device by overriding the device hooks with empty bodies or fixed answers.
 * It keeps no record of buffers, programs, textures or draws, so a test can't learn from it what
 * was sent.
 */
#pragma once

#include <string>

#include "platform/gpu/context.hpp"
#include "platform/picture/picture.hpp"

namespace testsupport {

// A GPU layer that does nothing, so a benchmark measures the CPU work above it.
class NullContext final : public platform::gpu::Context {
public:
    NullContext() : Context(4096) {}
    // The size is fixed at 1300 x 768: doConfigureBackBuffer ignores what it is given, so a resize
    // doesn't show here.
    int drawableWidth() const override { return 1300; }
    int drawableHeight() const override { return 768; }

private:
    std::string doCreateDevice() override { return {}; }
    void doDestroyDevice() override {}
    void doConfigureBackBuffer(int, int) override {}
    void doSetSurfacePosition(double, double) override {}
    void doClear(float, float, float, float) override {}
    void doPresent() override {}
    // A default-made picture, whatever was drawn before; nothing can be checked by reading a frame
    // back.
    platform::picture::Picture doReadFrame() override { return {}; }
    void doCreateVertexBuffer(std::uint32_t, const VertexBufferInfo&) override {}
    void doUploadVertexBuffer(std::uint32_t, std::span<const float>, unsigned) override {}
    void doDisposeVertexBuffer(std::uint32_t) override {}
    void doCreateIndexBuffer(std::uint32_t, const IndexBufferInfo&) override {}
    void doUploadIndexBuffer(std::uint32_t, std::span<const std::uint16_t>, unsigned) override {}
    void doDisposeIndexBuffer(std::uint32_t) override {}
    void doCreateProgram(std::uint32_t, std::string_view, std::string_view) override {}
    void doDisposeProgram(std::uint32_t) override {}
    void doCreateTexture(std::uint32_t, const TextureInfo&) override {}
    void doUploadTexture(std::uint32_t, const platform::picture::Picture&, unsigned, int, int) override {}
    // Refuses every compressed format, so code that asks first is told to do without them.
    bool doSupportsCompressedFormat(platform::gpu::TextureFormat) const override { return false; }
    void doUploadCompressedTexture(std::uint32_t, unsigned, int, int, std::span<const std::uint8_t>) override {}
    void doDisposeTexture(std::uint32_t) override {}
    void doDraw(std::uint32_t, unsigned, unsigned) override {}
};

}  // namespace testsupport
