#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gpu/context.hpp"
#include "platform/picture/picture.hpp"

namespace platform::gpu {

// The fake GPU layer for unit tests: it draws nothing, but keeps every live object with the exact
// contents uploaded into it, and a record of every clear, draw (with a copy of the state it used)
// and present. It checks handles and ranges exactly as the real one does, and a device loss can be
// simulated (simulateLoss, then restore).
class RecordingContext final : public Context {
public:
    struct VertexBufferRecord {
        VertexBufferInfo info;
        std::vector<float> data;  // numVertices x floatsPerVertex, 0 where nothing was uploaded
        unsigned uploads = 0;
    };
    struct IndexBufferRecord {
        std::vector<std::uint16_t> data;
        unsigned uploads = 0;
    };
    struct ProgramRecord {
        std::string vertexSource;
        std::string fragmentSource;
    };
    struct TextureRecord {
        TextureInfo info;
        std::map<unsigned, picture::Picture> levels;  // level -> the level's pixels as uploaded
        std::map<unsigned, std::vector<std::uint8_t>> compressedLevels;
        unsigned uploads = 0;
    };
    struct ClearRecord {
        float r, g, b, a;
    };
    struct DrawRecord {
        IndexBufferHandle indices;
        unsigned firstIndex;
        unsigned indexCount;
        DrawState state;  // program, streams, textures, blend factors and all constants at the draw
        bool held = false;  // held back by its maker and sent later (see HeldDraw)

        unsigned numTriangles() const { return indexCount / 3; }
        std::array<float, 4> vc(unsigned reg) const;
        std::array<float, 4> fc(unsigned reg) const;
    };

    // The fake device: a drawable of 1300 x 768 and a texture limit of 4096 unless changed.
    explicit RecordingContext(int maxTextureSize = 4096, int drawableWidth = 1300, int drawableHeight = 768);

    int drawableWidth() const override { return drawableWidth_; }
    int drawableHeight() const override { return drawableHeight_; }
    void setDrawableSize(int width, int height);
    // The next request fails with this text (an empty text: requests succeed again).
    void failNextRequest(std::string why) { failure_ = std::move(why); }
    void setCompressedSupport(bool supported) { compressedSupported_ = supported; }
    void setMaxTextureSize(int size) { Context::setMaxTextureSize(size); }

    // Live objects; raise platform::Error for a handle that is not live.
    const VertexBufferRecord& vertexBuffer(VertexBufferHandle h) const;
    const IndexBufferRecord& indexBuffer(IndexBufferHandle h) const;
    const ProgramRecord& program(ProgramHandle h) const;
    const TextureRecord& texture(TextureHandle h) const;
    // Objects made and released over the fake's life (losses do not count as releases).
    unsigned programsCreated() const { return programsCreated_; }
    unsigned objectsDisposed() const { return objectsDisposed_; }
    unsigned devicesCreated() const { return devicesCreated_; }

    const std::vector<DrawRecord>& draws() const { return draws_; }
    const std::vector<ClearRecord>& clears() const { return clears_; }
    unsigned presents() const { return presents_; }
    // Forgets the draws, clears and presents recorded so far (objects stay).
    void clearRecords();

    // The state the next draw would use.
    const DrawState& currentState() const { return state(); }

private:
    std::string doCreateDevice() override;
    void doDestroyDevice() override;
    void doConfigureBackBuffer(int, int) override {}
    void doSetSurfacePosition(double, double) override {}
    void doClear(float r, float g, float b, float a) override;
    void doPresent() override { ++presents_; }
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
    bool doSupportsCompressedFormat(TextureFormat) const override { return compressedSupported_; }
    void doUploadCompressedTexture(std::uint32_t id, unsigned level, int levelWidth, int levelHeight,
                                   std::span<const std::uint8_t> blocks) override;
    void doDisposeTexture(std::uint32_t id) override;
    void doDraw(std::uint32_t indexBufferId, unsigned firstIndex, unsigned indexCount) override;

    template <class Record, class Tag>
    const Record& live(const std::unordered_map<std::uint32_t, Record>& table, Handle<Tag> h, const char* what) const;

    int drawableWidth_;
    int drawableHeight_;
    std::string failure_;
    bool compressedSupported_ = true;
    unsigned programsCreated_ = 0;
    unsigned objectsDisposed_ = 0;
    unsigned devicesCreated_ = 0;
    unsigned presents_ = 0;
    std::unordered_map<std::uint32_t, VertexBufferRecord> vertexBuffers_;
    std::unordered_map<std::uint32_t, IndexBufferRecord> indexBuffers_;
    std::unordered_map<std::uint32_t, ProgramRecord> programs_;
    std::unordered_map<std::uint32_t, TextureRecord> textures_;
    std::vector<DrawRecord> draws_;
    std::vector<ClearRecord> clears_;
};

}  // namespace platform::gpu
