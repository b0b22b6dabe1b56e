/*
 * Stands in for a GPU by turning device calls into plain data. Creates and uploads fill one table
 * per kind of object, keyed by id, while draws and clears are appended to lists. Lookups by handle
 * go through live(), which ties the tables to the current device generation. Destroying the device
 * empties the tables but leaves the lists and the running counters, so draws from before a loss
 * can still be examined.
 */
#include "platform/gpu/recording_context.hpp"

#include <algorithm>

#include "platform/base/error.hpp"

namespace platform::gpu {

// Reads the state copied at the draw, so constants set afterwards do not show here. A register is
// four consecutive floats: register 5 is floats 20 to 23.
std::array<float, 4> RecordingContext::DrawRecord::vc(unsigned reg) const {
    if (reg >= kVertexRegisters) throw Error("no vertex register " + std::to_string(reg));
    return {state.vc[reg * 4], state.vc[reg * 4 + 1], state.vc[reg * 4 + 2], state.vc[reg * 4 + 3]};
}

std::array<float, 4> RecordingContext::DrawRecord::fc(unsigned reg) const {
    if (reg >= kFragmentRegisters) throw Error("no fragment register " + std::to_string(reg));
    return {state.fc[reg * 4], state.fc[reg * 4 + 1], state.fc[reg * 4 + 2], state.fc[reg * 4 + 3]};
}

RecordingContext::RecordingContext(int maxTextureSize, int drawableWidth, int drawableHeight)
    : Context(maxTextureSize), drawableWidth_(drawableWidth), drawableHeight_(drawableHeight) {}

void RecordingContext::setDrawableSize(int width, int height) {
    drawableWidth_ = width;
    drawableHeight_ = height;
}

// The counts of programs, devices and disposals run on, so a test that wants them for one step
// must compare the values before and after it.
void RecordingContext::clearRecords() {
    draws_.clear();
    clears_.clear();
    presents_ = 0;
}

// The returned reference survives the creation of other objects, since unordered_map does not move
// its elements, but it ends when the object is disposed or the device destroyed.
template <class Record, class Tag>
const Record& RecordingContext::live(const std::unordered_map<std::uint32_t, Record>& table, Handle<Tag> h,
                                     const char* what) const {
    auto it = table.find(h.id);
    // The generation test keeps a handle from before a device loss from matching a newer object
    // that happens to have the same id.
    if (!h || h.generation != generation() || it == table.end()) {
        throw Error(std::string("no live ") + what + " for this handle");
    }
    return it->second;
}

const RecordingContext::VertexBufferRecord& RecordingContext::vertexBuffer(VertexBufferHandle h) const {
    return live(vertexBuffers_, h, "vertex buffer");
}
const RecordingContext::IndexBufferRecord& RecordingContext::indexBuffer(IndexBufferHandle h) const {
    return live(indexBuffers_, h, "index buffer");
}
const RecordingContext::ProgramRecord& RecordingContext::program(ProgramHandle h) const {
    return live(programs_, h, "program");
}
const RecordingContext::TextureRecord& RecordingContext::texture(TextureHandle h) const {
    return live(textures_, h, "texture");
}

std::string RecordingContext::doCreateDevice() {
    if (!failure_.empty()) {
        // A prepared failure serves one request. The text is moved out and the member then
        // cleared, because a moved-from string has no guaranteed content and a leftover would fail
        // the next request too. A failed request does not count as a created device.
        std::string why = std::move(failure_);
        failure_.clear();
        return why;
    }
    ++devicesCreated_;
    return {};
}

void RecordingContext::doDestroyDevice() {
    // Everything goes with the device, nothing is released one by one.
    vertexBuffers_.clear();
    indexBuffers_.clear();
    programs_.clear();
    textures_.clear();
}

void RecordingContext::doClear(float r, float g, float b, float a) { clears_.push_back(ClearRecord{r, g, b, a}); }

picture::Picture RecordingContext::doReadFrame() {
    throw Error("the recording GPU context draws no pixels; read frames from a GLES context");
}

void RecordingContext::doCreateVertexBuffer(std::uint32_t id, const VertexBufferInfo& info) {
    VertexBufferRecord record{info, {}, 0};
    // Sized in full at creation, so uploads overwrite in place and never grow it: 4 vertices of 5
    // floats give 20 zeros.
    record.data.assign(static_cast<std::size_t>(info.numVertices) * info.floatsPerVertex, 0.0f);
    vertexBuffers_.emplace(id, std::move(record));
}

void RecordingContext::doUploadVertexBuffer(std::uint32_t id, std::span<const float> data, unsigned startVertex) {
    VertexBufferRecord& record = vertexBuffers_.at(id);
    // The start is given in vertices but the data is flat floats: with 5 floats a vertex,
    // startVertex 2 writes from float 10. std::copy checks no bounds, so the range must already
    // fit the buffer.
    std::copy(data.begin(), data.end(), record.data.begin() + static_cast<std::ptrdiff_t>(startVertex) *
                                                                  record.info.floatsPerVertex);
    ++record.uploads;
}

void RecordingContext::doDisposeVertexBuffer(std::uint32_t id) {
    vertexBuffers_.erase(id);
    ++objectsDisposed_;
}

void RecordingContext::doCreateIndexBuffer(std::uint32_t id, const IndexBufferInfo& info) {
    indexBuffers_.emplace(id, IndexBufferRecord{std::vector<std::uint16_t>(info.numIndices, 0), 0});
}

void RecordingContext::doUploadIndexBuffer(std::uint32_t id, std::span<const std::uint16_t> data, unsigned startIndex) {
    IndexBufferRecord& record = indexBuffers_.at(id);
    // Unlike the vertex upload, the start needs no scaling, as one element is one index.
    std::copy(data.begin(), data.end(), record.data.begin() + startIndex);
    ++record.uploads;
}

void RecordingContext::doDisposeIndexBuffer(std::uint32_t id) {
    indexBuffers_.erase(id);
    ++objectsDisposed_;
}

void RecordingContext::doCreateProgram(std::uint32_t id, std::string_view vertexSource, std::string_view fragmentSource) {
    // The sources are copied into strings because a string_view does not keep its text alive.
    // Nothing is compiled, so any text is accepted.
    programs_.emplace(id, ProgramRecord{std::string(vertexSource), std::string(fragmentSource)});
    ++programsCreated_;
}

void RecordingContext::doDisposeProgram(std::uint32_t id) {
    programs_.erase(id);
    ++objectsDisposed_;
}

void RecordingContext::doCreateTexture(std::uint32_t id, const TextureInfo& info) {
    textures_.emplace(id, TextureRecord{info, {}, {}, 0});
}

void RecordingContext::doUploadTexture(std::uint32_t id, const picture::Picture& picture, unsigned level,
                                       int levelWidth, int levelHeight) {
    // The level keeps its own size whatever the picture's: a larger picture is cropped to its
    // top-left part, and a smaller one leaves the rest transparent black.
    picture::Picture copy(levelWidth, levelHeight);
    copy.copyPixels(picture, 0, 0);
    TextureRecord& record = textures_.at(id);
    record.levels.insert_or_assign(level, std::move(copy));
    ++record.uploads;
}

void RecordingContext::doUploadCompressedTexture(std::uint32_t id, unsigned level, int, int,
                                                 std::span<const std::uint8_t> blocks) {
    TextureRecord& record = textures_.at(id);
    // The blocks are stored undecoded, apart from the pixel levels. Uploading a level again
    // replaces its bytes, while the upload count still rises.
    record.compressedLevels.insert_or_assign(level, std::vector<std::uint8_t>(blocks.begin(), blocks.end()));
    ++record.uploads;
}

void RecordingContext::doDisposeTexture(std::uint32_t id) {
    textures_.erase(id);
    ++objectsDisposed_;
}

void RecordingContext::doDraw(std::uint32_t indexBufferId, unsigned firstIndex, unsigned indexCount) {
    // The state is copied into the record, so later changes cannot alter it. The bare buffer id is
    // joined with the current generation to make a handle that indexBuffer() accepts while that
    // buffer lives.
    draws_.push_back(
        DrawRecord{IndexBufferHandle{indexBufferId, generation()}, firstIndex, indexCount, state(), drawingHeld()});
}

}  // namespace platform::gpu
