#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/gpu/context.hpp"

struct SDL_Window;

namespace platform::gpu {

// The GPU layer on OpenGL ES 3.0 through SDL2: a context on an SDL window made with
// SDL_WINDOW_OPENGL after prepareWindowAttributes(). Works on a desktop window and headless on
// SDL's offscreen driver (EGL on Mesa). The window must outlive the context.
class GlesContext final : public Context {
public:
    // Sets SDL's GL attributes for the windows made after it: OpenGL ES 3.0, RGB888 without
    // alpha, no depth or stencil buffer, no multisampling. Call after SDL_Init, before
    // SDL_CreateWindow.
    static void prepareWindowAttributes();

    explicit GlesContext(SDL_Window* window);
    ~GlesContext() override;

    // The window's pixels, no more than maxDrawableSize() on each side.
    int drawableWidth() const override;
    int drawableHeight() const override;
    // The largest side of a drawable the device can draw (the least of its texture, viewport and
    // render buffer limits), 0 before the first device.
    int maxDrawableSize() const { return maxDrawableSize_; }
    // Gives the window the device's limit as its maximum size, and shrinks it within that limit
    // when it is larger (once a device exists; the window system may have ignored the maximum).
    void limitWindow();
    // The GL_RENDERER text of the device ("" before the first request).
    const std::string& renderer() const { return renderer_; }

private:
    struct ProgramObject {
        unsigned program = 0;
        // The location of each register of the vc and fc arrays, so a change uploads alone.
        std::vector<int> vcLocations;
        std::vector<int> fcLocations;
        unsigned vcCount = 0;
        unsigned fcCount = 0;
        std::uint64_t vcUploaded = 0;  // constants version last uploaded into this program
        std::uint64_t fcUploaded = 0;
    };
    struct TextureObject {
        unsigned texture = 0;
        std::uint32_t levelsUploaded = 0;  // bit per mip level
    };

    std::string doCreateDevice() override;
    void doDestroyDevice() override;
    void doConfigureBackBuffer(int width, int height) override;
    void doSetSurfacePosition(double x, double y) override;
    void doClear(float r, float g, float b, float a) override;
    void doPresent() override;
    void doFinish() override;
    picture::Picture doReadFrame() override;
    void doCreateVertexBuffer(std::uint32_t id, const VertexBufferInfo& info) override;
    void doUploadVertexBuffer(std::uint32_t id, std::span<const float> data, unsigned startVertex) override;
    void doDisposeVertexBuffer(std::uint32_t id) override;
    void doCreateIndexBuffer(std::uint32_t id, const IndexBufferInfo& info) override;
    void doUploadIndexBuffer(std::uint32_t id, std::span<const std::uint16_t> data, unsigned startIndex) override;
    void doDisposeIndexBuffer(std::uint32_t id) override;
    void doCreateProgram(std::uint32_t id, std::string_view vertexSource, std::string_view fragmentSource) override;
    void doDisposeProgram(std::uint32_t id) override;
    void doCreateTexture(std::uint32_t id, const TextureInfo& info) override;
    void doUploadTexture(std::uint32_t id, const picture::Picture& picture, unsigned level, int levelWidth,
                         int levelHeight) override;
    bool doSupportsCompressedFormat(TextureFormat format) const override;
    void doUploadCompressedTexture(std::uint32_t id, unsigned level, int levelWidth, int levelHeight,
                                   std::span<const std::uint8_t> blocks) override;
    void doDisposeTexture(std::uint32_t id) override;
    void doDraw(std::uint32_t indexBufferId, unsigned firstIndex, unsigned indexCount) override;

    void applyViewport();
    void check(const char* what) const;
    unsigned samplerFor(SamplerState state);
    void bindForUpload(unsigned texture);
    void forgetObjects();

    SDL_Window* window_;
    void* glContext_ = nullptr;
    std::string renderer_;
    int maxDrawableSize_ = 0;
    bool etc2Rgb_ = false;
    bool etc2Rgba_ = false;

    std::unordered_map<std::uint32_t, unsigned> buffers_;  // vertex and index buffers share one id space
    std::unordered_map<std::uint32_t, ProgramObject> programs_;
    std::unordered_map<std::uint32_t, TextureObject> textures_;
    std::array<unsigned, 12> samplers_{};

    // What GL has bound, so a draw only changes what differs.
    std::uint32_t boundProgram_ = 0;
    std::uint32_t enabledStreams_ = 0;
    // What each attribute reads, so a draw that reads as the one before sets nothing again (each
    // pointer set makes the driver validate its vertex layout anew).
    struct StreamPointer {
        unsigned buffer = 0;
        int size = 0;
        int stride = 0;
        std::uintptr_t offset = 0;
        bool operator==(const StreamPointer&) const = default;
    };
    std::array<StreamPointer, kStreams> streamPointers_{};
    unsigned boundIndices_ = 0;  // the GL buffer bound for indices
    int blendSource_ = -1;
    int blendDestination_ = -1;
    std::array<unsigned, kTextureUnits> boundTextures_{};
    std::array<unsigned, kTextureUnits> boundSamplers_{};
};

}  // namespace platform::gpu
