#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gpu/types.hpp"

namespace platform::picture {
class Picture;
}

namespace platform::gpu {

class Context;

// A draw that its maker holds back so that what it draws next of the same kind can join it (a run
// of sprites that the next lone sprite of its sheet continues). The state it set stays as it is
// until it is drawn: at the first verb that could change what the device does, or at the end of
// the holding scope.
class HeldDraw {
public:
    virtual void drawHeld(Context& context) = 0;

protected:
    ~HeldDraw() = default;
};

// The GPU layer: one context of a programmable pipeline with stand-alone verbs. Two
// implementations: GlesContext (OpenGL ES 3.0) and RecordingContext (a fake that records every
// buffer, constant and draw for exact unit tests). Everything runs on the application thread.
//
// Programs are GLSL ES 3.00 text, written against these conventions:
// - vertex attributes are `layout(location = n) in vec4 ...;`, n being the stream index (0..7);
// - vertex constants are `uniform vec4 vc[N];` (N <= 128), fragment constants `uniform vec4 fc[M];`
//   (M <= 28); both may be indexed at run time, e.g. vc[int(attribute.x)];
// - samplers are `uniform sampler2D fs0;` ... `fs7;`, bound to texture units 0..7.
// Constant registers are context state, as are streams, textures and blend factors: they stay set
// across program changes and the current values are used at each draw.
//
// Misuse raises platform::Error: a bad handle, a range outside a buffer, a verb on a lost context.
// Disposing a handle of an earlier generation (or disposing twice) does nothing.
class Context {
public:
    static constexpr unsigned kVertexRegisters = 128;
    static constexpr unsigned kFragmentRegisters = 28;
    static constexpr unsigned kStreams = 8;
    static constexpr unsigned kTextureUnits = 8;

    virtual ~Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // ---- Lifecycle and notices -------------------------------------------------------------
    // Ready: a device was set up (the first one, or a new one after a loss). Error: no device can
    // be made (the text says why). Lost: the device is gone; every handle is dead and verbs raise
    // until ready comes again. Without an error handler a failed request raises the text instead.
    void setReadyHandler(std::function<void()> handler) { onReady_ = std::move(handler); }
    void setErrorHandler(std::function<void(const std::string&)> handler) { onError_ = std::move(handler); }
    void setLostHandler(std::function<void()> handler) { onLost_ = std::move(handler); }

    // Asks for the device; ready or error is reported before this returns.
    void request();
    // Drops the device as a real loss would (the lost notice follows at once).
    void simulateLoss();
    // After a loss: makes a new device, a new generation, and reports ready again.
    void restore() { request(); }

    bool isReady() const { return ready_; }
    bool isLost() const { return lost_; }
    std::uint32_t generation() const { return generation_; }
    bool isCurrent(std::uint32_t handleGeneration) const { return ready_ && handleGeneration == generation_; }
    // Disposals of an object of this device that was disposed already. Such a call does nothing,
    // but it means two owners thought they held the object: tests expect 0.
    unsigned repeatedDisposals() const { return repeatedDisposals_; }
    // Objects of the current device not disposed yet (none while it is lost), so a test can see
    // that what a frame makes it also gives back.
    std::size_t liveVertexBuffers() const { return vertexBuffers_.size(); }
    std::size_t liveIndexBuffers() const { return indexBuffers_.size(); }
    std::size_t livePrograms() const { return programs_.size(); }
    std::size_t liveTextures() const { return textures_.size(); }
    // A reference that expires when this context is destroyed. Objects that remember the context
    // their GPU objects live in hold it, so they never reach a dead context, and caches keyed by it
    // never take a new context made at the same address for an old one.
    std::weak_ptr<Context> weakRef() { return std::shared_ptr<Context>(life_, this); }

    // With checking on, every GPU call is checked for errors (slow; off by default).
    void setErrorChecking(bool enabled) { errorChecking_ = enabled; }
    bool errorChecking() const { return errorChecking_; }

    // ---- Back buffer and frame --------------------------------------------------------------
    // The back buffer: width x height pixels, no anti-aliasing, no depth or stencil buffer.
    void configureBackBuffer(int width, int height);
    int backBufferWidth() const { return backBufferWidth_; }
    int backBufferHeight() const { return backBufferHeight_; }
    // Where the back buffer's top-left corner lies in the window, in window pixels (y down);
    // negative and fractional values are allowed (the surface is then cut by the window edges).
    void setSurfacePosition(double x, double y);
    double surfaceX() const { return surfaceX_; }
    double surfaceY() const { return surfaceY_; }
    // The colour of the window outside the surface (0xRRGGBB; black by default).
    void setStageColor(std::uint32_t rgb) { stageColor_ = rgb; }
    std::uint32_t stageColor() const { return stageColor_; }
    // The window's drawable size in pixels.
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;

    // Clears the whole window: the surface to (r, g, b, a), the rest to the stage colour.
    void clear(float r, float g, float b, float a = 1.0f);
    // Shows the frame drawn since the last present.
    void present();
    // Runs at every present, just before the frame is shown: what the shell draws above the
    // scene (the start-up splash). Null: nothing.
    void setBeforePresent(std::function<void()> hook) { beforePresent_ = std::move(hook); }
    // Waits until the GPU has done everything asked of it, so a timer stopped after it measures
    // the frame and not only its submission.
    void finish();
    // The window as last drawn (before present), top row first. The fake raises: it draws no pixels.
    picture::Picture readFrame();
    unsigned drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Constant registers (vertex and fragment) sent to the GPU during the last presented frame.
    unsigned constantRegistersUploadedLastFrame() const { return registersUploadedLastFrame_; }

    // ---- Buffers ---------------------------------------------------------------------------
    // A vertex buffer of numVertices x floatsPerVertex floats (contents undefined until uploaded).
    VertexBufferHandle createVertexBuffer(unsigned numVertices, unsigned floatsPerVertex,
                                          BufferUsage usage = BufferUsage::Static);
    // Writes whole vertices from startVertex; data.size() must be a multiple of floatsPerVertex.
    // Uploading again replaces what was there.
    void uploadVertexBuffer(VertexBufferHandle buffer, std::span<const float> data, unsigned startVertex = 0);
    void disposeVertexBuffer(VertexBufferHandle buffer);

    // An index buffer of numIndices 16-bit indices.
    IndexBufferHandle createIndexBuffer(unsigned numIndices);
    void uploadIndexBuffer(IndexBufferHandle buffer, std::span<const std::uint16_t> data, unsigned startIndex = 0);
    void disposeIndexBuffer(IndexBufferHandle buffer);

    // ---- Programs and constants ------------------------------------------------------------
    // Compiles and links a vertex and a fragment program; raises platform::Error carrying the
    // compiler's or linker's log when they fail.
    ProgramHandle createProgram(std::string_view vertexSource, std::string_view fragmentSource);
    void disposeProgram(ProgramHandle program);
    // The program of the following draws (a null handle unsets it).
    void setProgram(ProgramHandle program);

    // Sets registers from firstRegister on, four floats each (values.size() a multiple of 4).
    void setVertexConstants(unsigned firstRegister, std::span<const float> values);
    void setFragmentConstants(unsigned firstRegister, std::span<const float> values);

    // ---- Streams, textures, blending, draws ------------------------------------------------
    // Stream `index` reads `format` floats per vertex from `buffer`, starting at float `floatOffset`
    // of each vertex.
    void setVertexStream(unsigned index, VertexBufferHandle buffer, unsigned floatOffset, StreamFormat format);
    void clearVertexStream(unsigned index);

    int maxTextureSize() const { return maxTextureSize_; }
    // A texture of width x height; raises platform::Error at once when a side is above
    // maxTextureSize() (never later, at draw time).
    TextureHandle createTexture(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    // Uploads mip level `level` of an Rgba8 texture from the top-left max(1, width >> level) x
    // max(1, height >> level) pixels of `picture` (which must be at least that large). Sampling
    // uses the levels uploaded from 0 without a gap, so a texture without a chain stays usable.
    void uploadTexture(TextureHandle texture, const picture::Picture& picture, unsigned level = 0);
    // Whether this device takes block-compressed data of `format`.
    bool supportsCompressedFormat(TextureFormat format) const;
    // Uploads one mip level of block-compressed data (ETC2 RGB8 without alpha, ETC2 RGBA8 with):
    // first checks that the device supports the format and that the size is that of the level.
    void uploadCompressedTexture(TextureHandle texture, unsigned level, std::span<const std::uint8_t> blocks);
    void disposeTexture(TextureHandle texture);

    // Binds `texture` to unit `unit` (sampler fs<unit>) with the sampling `state`.
    void setTextureAt(unsigned unit, TextureHandle texture, SamplerState state);
    void clearTextureAt(unsigned unit);

    void setBlendFactors(BlendFactor source, BlendFactor destination);

    // Draws numTriangles triangles of `indices` from triangle firstTriangle (index firstTriangle x 3)
    // with the current program, streams, constants, textures and blend factors.
    void drawTriangles(IndexBufferHandle indices, unsigned firstTriangle, unsigned numTriangles);

    // ---- Held draws ------------------------------------------------------------------------
    // Draws are held back only inside a holding scope (a scene's walk); at its end the held draw
    // goes out, so outside one every draw reaches the device at once.
    class HoldingScope {
    public:
        explicit HoldingScope(Context& context) : context_(context) { ++context_.holdingDepth_; }
        ~HoldingScope() {
            if (--context_.holdingDepth_ == 0) context_.releaseHeldDraw();
        }
        HoldingScope(const HoldingScope&) = delete;
        HoldingScope& operator=(const HoldingScope&) = delete;

    private:
        Context& context_;
    };
    bool holdingAllowed() const { return holdingDepth_ > 0; }
    // Holds `draw` (drawing another held one first).
    void holdDraw(HeldDraw& draw);
    HeldDraw* heldDraw() const { return held_; }
    // Gives the held draw back to its maker, undrawn, to add to: true when `draw` was the one held.
    bool resumeHeldDraw(const HeldDraw& draw);
    // Draws the held draw now, if there is one.
    void releaseHeldDraw() {
        if (held_) drawHeldNow();
    }
    // The held draw's maker is going away without it being drawn.
    void forgetHeldDraw(const HeldDraw& draw) {
        if (held_ == &draw) held_ = nullptr;
    }
    // Whether the draw being issued is a held one going out (tests and the draw lister look).
    bool drawingHeld() const { return drawingHeld_; }

    // ---- State as the verbs left it (read by the implementations and by tests) ----------
    struct VertexBufferInfo {
        unsigned numVertices;
        unsigned floatsPerVertex;
        BufferUsage usage;
    };
    struct IndexBufferInfo {
        unsigned numIndices;
    };
    struct TextureInfo {
        int width;
        int height;
        TextureFormat format;
        unsigned levels;  // size of the full chain
    };
    struct StreamState {
        VertexBufferHandle buffer;
        unsigned floatOffset = 0;
        StreamFormat format = StreamFormat::Float4;
    };
    struct TextureUnitState {
        TextureHandle texture;
        SamplerState sampler;
    };
    // What a draw uses, as set through the verbs.
    struct DrawState {
        ProgramHandle program;
        std::array<StreamState, kStreams> streams{};
        std::array<TextureUnitState, kTextureUnits> textures{};
        BlendFactor blendSource = BlendFactor::One;
        BlendFactor blendDestination = BlendFactor::Zero;
        std::array<float, kVertexRegisters * 4> vc{};
        std::array<float, kFragmentRegisters * 4> fc{};
        // Bumped at every change of vc or fc, so an implementation uploads only what changed.
        std::uint64_t vcVersion = 0;
        std::uint64_t fcVersion = 0;
        // The version at which each register was last written: a program that holds version V
        // needs only the registers stamped later than V.
        std::array<std::uint64_t, kVertexRegisters> vcStamps{};
        std::array<std::uint64_t, kFragmentRegisters> fcStamps{};
    };

protected:
    explicit Context(int maxTextureSize) : maxTextureSize_(maxTextureSize) {}

    const DrawState& state() const { return state_; }
    // An implementation counts the constant registers it really sends.
    void countRegistersUploaded(unsigned count) { registersUploadedThisFrame_ += count; }
    const VertexBufferInfo& vertexBufferInfo(VertexBufferHandle h) const;
    const TextureInfo& textureInfo(TextureHandle h) const;
    void setMaxTextureSize(int size) { maxTextureSize_ = size; }

    // The device. doCreateDevice returns an empty text on success, else why it failed.
    virtual std::string doCreateDevice() = 0;
    virtual void doDestroyDevice() = 0;
    virtual void doConfigureBackBuffer(int width, int height) = 0;
    virtual void doSetSurfacePosition(double x, double y) = 0;
    virtual void doClear(float r, float g, float b, float a) = 0;
    virtual void doPresent() = 0;
    // Devices that draw nothing have nothing to wait for.
    virtual void doFinish() {}
    virtual picture::Picture doReadFrame() = 0;
    virtual void doCreateVertexBuffer(std::uint32_t id, const VertexBufferInfo& info) = 0;
    virtual void doUploadVertexBuffer(std::uint32_t id, std::span<const float> data, unsigned startVertex) = 0;
    virtual void doDisposeVertexBuffer(std::uint32_t id) = 0;
    virtual void doCreateIndexBuffer(std::uint32_t id, const IndexBufferInfo& info) = 0;
    virtual void doUploadIndexBuffer(std::uint32_t id, std::span<const std::uint16_t> data, unsigned startIndex) = 0;
    virtual void doDisposeIndexBuffer(std::uint32_t id) = 0;
    // Raises platform::Error with the log when the sources do not compile or link.
    virtual void doCreateProgram(std::uint32_t id, std::string_view vertexSource, std::string_view fragmentSource) = 0;
    virtual void doDisposeProgram(std::uint32_t id) = 0;
    virtual void doCreateTexture(std::uint32_t id, const TextureInfo& info) = 0;
    virtual void doUploadTexture(std::uint32_t id, const picture::Picture& picture, unsigned level, int levelWidth,
                                 int levelHeight) = 0;
    virtual bool doSupportsCompressedFormat(TextureFormat format) const = 0;
    virtual void doUploadCompressedTexture(std::uint32_t id, unsigned level, int levelWidth, int levelHeight,
                                           std::span<const std::uint8_t> blocks) = 0;
    virtual void doDisposeTexture(std::uint32_t id) = 0;
    // Issues one draw with state(); everything it names was checked to exist.
    virtual void doDraw(std::uint32_t indexBufferId, unsigned firstIndex, unsigned indexCount) = 0;

private:
    void requireReady(const char* verb) const;
    template <class Info, class Tag>
    const Info& require(const std::unordered_map<std::uint32_t, Info>& table, Handle<Tag> h, const char* what) const;
    template <class Info, class Tag>
    bool forget(std::unordered_map<std::uint32_t, Info>& table, Handle<Tag> h);
    void resetState();
    void drawHeldNow();

    std::function<void()> onReady_;
    std::function<void(const std::string&)> onError_;
    std::function<void()> onLost_;
    std::function<void()> beforePresent_;

    bool ready_ = false;
    bool lost_ = false;
    bool errorChecking_ = false;
    std::uint32_t generation_ = 0;
    std::uint32_t nextId_ = 1;
    std::uint64_t nextConstantsVersion_ = 1;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    int maxTextureSize_;
    int backBufferWidth_ = 0;
    int backBufferHeight_ = 0;
    double surfaceX_ = 0;
    double surfaceY_ = 0;
    std::uint32_t stageColor_ = 0x000000;
    unsigned drawCallsThisFrame_ = 0;
    unsigned drawCallsLastFrame_ = 0;
    unsigned registersUploadedThisFrame_ = 0;
    unsigned registersUploadedLastFrame_ = 0;
    unsigned repeatedDisposals_ = 0;
    HeldDraw* held_ = nullptr;
    unsigned holdingDepth_ = 0;
    bool drawingHeld_ = false;

    std::unordered_map<std::uint32_t, VertexBufferInfo> vertexBuffers_;
    std::unordered_map<std::uint32_t, IndexBufferInfo> indexBuffers_;
    std::unordered_map<std::uint32_t, bool> programs_;
    std::unordered_map<std::uint32_t, TextureInfo> textures_;
    DrawState state_;
};

}  // namespace platform::gpu
