/*
 * Keeps the bookkeeping that every kind of GPU device shares: the public verbs check their
 * arguments against tables of live objects, record draw state and pass the device work to the
 * do... virtuals. request() makes the device and raises the generation that goes into new handles,
 * so handles from before a loss are told apart by number. Verbs that touch the state or the device
 * first send out a held draw, because that draw relies on state_ as its maker left it. Streams,
 * textures, constants and blend factors are only recorded when set; drawTriangles() checks the
 * objects they name again before doDraw() uses them.
 */
#include "platform/gpu/context.hpp"

#include <algorithm>

#include <string>

#include "platform/base/error.hpp"
#include "platform/picture/picture.hpp"

namespace platform::gpu {

namespace {

std::string sizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// Counts the mip levels down to a longest side of 1, halving with rounding down. A 5 x 3 texture
// goes 5, 2, 1 and so has 3 levels; a 256 x 64 one has 9.
unsigned chainLength(int width, int height) {
    unsigned levels = 1;
    for (int side = std::max(width, height); side > 1; side >>= 1) ++levels;
    return levels;
}

}  // namespace

// Does nothing while a device exists. After a failure ready_, lost_ and the generation are as
// before, so it can be called again.
void Context::request() {
    if (ready_) return;
    const std::string failure = doCreateDevice();
    if (!failure.empty()) {
        // With a handler the failure is reported and the call returns normally, so the caller must
        // look at isReady() to learn how it went.
        if (onError_) {
            onError_(failure);
            return;
        }
        throw Error(failure);
    }
    // Raised before the ready notice, so that objects made in the handler carry the new number.
    // The first device is generation 1.
    ++generation_;
    ready_ = true;
    lost_ = false;
    resetState();
    // The new device starts with the size and place the renderer gave the old one.
    if (backBufferWidth_ > 0 && backBufferHeight_ > 0) doConfigureBackBuffer(backBufferWidth_, backBufferHeight_);
    doSetSurfacePosition(surfaceX_, surfaceY_);
    // Comes last, because the handler may use any verb: by now the device is marked ready and the
    // back buffer is configured.
    if (onReady_) onReady_();
}

void Context::simulateLoss() {
    if (!ready_) return;
    held_ = nullptr;  // its objects die with the device
    doDestroyDevice();
    ready_ = false;
    lost_ = true;
    // The tables are emptied without the doDispose... calls, since the objects went with the
    // device. The live counts read 0 from here on.
    vertexBuffers_.clear();
    indexBuffers_.clear();
    programs_.clear();
    textures_.clear();
    resetState();
    // Comes last, when the loss is fully recorded, so the handler may call restore() at once.
    if (onLost_) onLost_();
}

// Empties all bindings and zeroes the constants with their versions and stamps. The counter
// nextConstantsVersion_ lies outside DrawState and keeps rising, so a version number is not given
// out again on a new device.
void Context::resetState() {
    state_ = DrawState{};
    drawCallsThisFrame_ = 0;
}

// There is one slot. Holding the same draw again leaves it waiting; a different one pushes the
// earlier draw out first, which keeps the drawing order.
void Context::holdDraw(HeldDraw& draw) {
    if (held_ != &draw) releaseHeldDraw();
    held_ = &draw;
}

// False means the draw has already gone out, was forgotten or was lost with the device, so its
// maker has to start a new one.
bool Context::resumeHeldDraw(const HeldDraw& draw) {
    if (held_ != &draw) return false;
    held_ = nullptr;
    return true;
}

// Needs a held draw: releaseHeldDraw() tests for one before it calls this.
void Context::drawHeldNow() {
    // Taken first: the held draw's own verbs must not release it again.
    HeldDraw* draw = held_;
    held_ = nullptr;
    drawingHeld_ = true;
    try {
        // If this raises, the flag is put back but the draw is not held again, so it is dropped
        // rather than retried by the next verb.
        draw->drawHeld(*this);
    } catch (...) {
        drawingHeld_ = false;
        throw;
    }
    drawingHeld_ = false;
}

void Context::requireReady(const char* verb) const {
    if (!ready_) {
        throw Error(std::string("GPU context is ") + (lost_ ? "lost" : "not ready") + " (" + verb + ")");
    }
}

// The generation is compared before the lookup, so a handle from before a loss gets its own
// message instead of passing for a disposed one. The returned reference points into the table and
// is good until that entry is erased.
template <class Info, class Tag>
const Info& Context::require(const std::unordered_map<std::uint32_t, Info>& table, Handle<Tag> h,
                             const char* what) const {
    if (!h) throw Error(std::string("no ") + what + " given");
    if (h.generation != generation_) throw Error(std::string(what) + " of an earlier GPU context used");
    auto it = table.find(h.id);
    if (it == table.end()) throw Error(std::string(what) + " used after it was disposed");
    return it->second;
}

// Takes an object out of its table. True tells the caller to free the device object too; false
// means there is nothing to free.
template <class Info, class Tag>
bool Context::forget(std::unordered_map<std::uint32_t, Info>& table, Handle<Tag> h) {
    // A handle of another generation names nothing on this device; leave the device alone.
    if (!h || !ready_ || h.generation != generation_) return false;
    // An id of the current generation that is no longer in the table was disposed before, and is
    // counted as a repeat.
    if (table.erase(h.id) > 0) return true;
    ++repeatedDisposals_;
    return false;
}

const Context::VertexBufferInfo& Context::vertexBufferInfo(VertexBufferHandle h) const {
    return require(vertexBuffers_, h, "vertex buffer");
}

const Context::TextureInfo& Context::textureInfo(TextureHandle h) const { return require(textures_, h, "texture"); }

void Context::configureBackBuffer(int width, int height) {
    releaseHeldDraw();
    if (width <= 0 || height <= 0) throw Error("back buffer size must be positive, not " + sizeText(width, height));
    // Kept even when there is no device yet, because request() applies the stored size once it has
    // made one.
    backBufferWidth_ = width;
    backBufferHeight_ = height;
    if (ready_) doConfigureBackBuffer(width, height);
}

void Context::setSurfacePosition(double x, double y) {
    releaseHeldDraw();
    surfaceX_ = x;
    surfaceY_ = y;
    if (ready_) doSetSurfacePosition(x, y);
}

void Context::clear(float r, float g, float b, float a) {
    releaseHeldDraw();
    requireReady("clear");
    doClear(r, g, b, a);
}

void Context::present() {
    // The held draw belongs to the frame about to be shown, so it has to go out before the hook
    // and doPresent().
    releaseHeldDraw();
    requireReady("present");
    // Runs before the counters roll over, so draws issued by the hook count towards the frame
    // being shown.
    if (beforePresent_) beforePresent_();
    doPresent();
    drawCallsLastFrame_ = drawCallsThisFrame_;
    drawCallsThisFrame_ = 0;
    registersUploadedLastFrame_ = registersUploadedThisFrame_;
    registersUploadedThisFrame_ = 0;
}

void Context::finish() {
    releaseHeldDraw();
    requireReady("finish");
    doFinish();
}

picture::Picture Context::readFrame() {
    // Without this the pixels read back would lack the draw still being held.
    releaseHeldDraw();
    requireReady("readFrame");
    return doReadFrame();
}

VertexBufferHandle Context::createVertexBuffer(unsigned numVertices, unsigned floatsPerVertex, BufferUsage usage) {
    releaseHeldDraw();
    requireReady("createVertexBuffer");
    if (numVertices == 0 || floatsPerVertex == 0 || floatsPerVertex > 64) {
        throw Error("vertex buffer of " + std::to_string(numVertices) + " vertices of " +
                    std::to_string(floatsPerVertex) + " floats cannot be made");
    }
    const VertexBufferInfo info{numVertices, floatsPerVertex, usage};
    // One counter serves buffers, programs and textures, and a loss does not restart it. The table
    // entry is made only after the device call returns: if that raises, the id is used up but no
    // live object is recorded.
    const std::uint32_t id = nextId_++;
    doCreateVertexBuffer(id, info);
    vertexBuffers_.emplace(id, info);
    return VertexBufferHandle{id, generation_};
}

void Context::uploadVertexBuffer(VertexBufferHandle buffer, std::span<const float> data, unsigned startVertex) {
    releaseHeldDraw();
    requireReady("uploadVertexBuffer");
    const VertexBufferInfo& info = require(vertexBuffers_, buffer, "vertex buffer");
    if (data.size() % info.floatsPerVertex != 0) {
        throw Error("vertex upload of " + std::to_string(data.size()) + " floats is not whole vertices of " +
                    std::to_string(info.floatsPerVertex));
    }
    // With 8 floats per vertex, 24 floats are 3 vertices. Written from vertex 2 they would end at
    // 5, which a buffer of 4 vertices refuses.
    const std::size_t vertices = data.size() / info.floatsPerVertex;
    if (startVertex + vertices > info.numVertices) {
        throw Error("vertex upload past the end of the buffer (" + std::to_string(startVertex + vertices) + " > " +
                    std::to_string(info.numVertices) + ")");
    }
    // An empty upload still has its handle and start checked, but does not reach the device.
    if (vertices > 0) doUploadVertexBuffer(buffer.id, data, startVertex);
}

void Context::disposeVertexBuffer(VertexBufferHandle buffer) {
    // The held draw may read this very buffer, so it must go out while the buffer still exists.
    releaseHeldDraw();
    if (!forget(vertexBuffers_, buffer)) return;
    // One buffer can feed several streams, so the loop clears every match. A stream left naming it
    // would make the next drawTriangles() raise.
    for (auto& stream : state_.streams) {
        if (stream.buffer == buffer) stream = StreamState{};
    }
    doDisposeVertexBuffer(buffer.id);
}

IndexBufferHandle Context::createIndexBuffer(unsigned numIndices) {
    releaseHeldDraw();
    requireReady("createIndexBuffer");
    if (numIndices == 0) throw Error("index buffer of 0 indices cannot be made");
    const IndexBufferInfo info{numIndices};
    const std::uint32_t id = nextId_++;
    doCreateIndexBuffer(id, info);
    indexBuffers_.emplace(id, info);
    return IndexBufferHandle{id, generation_};
}

void Context::uploadIndexBuffer(IndexBufferHandle buffer, std::span<const std::uint16_t> data, unsigned startIndex) {
    releaseHeldDraw();
    requireReady("uploadIndexBuffer");
    const IndexBufferInfo& info = require(indexBuffers_, buffer, "index buffer");
    if (startIndex + data.size() > info.numIndices) {
        throw Error("index upload past the end of the buffer (" + std::to_string(startIndex + data.size()) + " > " +
                    std::to_string(info.numIndices) + ")");
    }
    if (!data.empty()) doUploadIndexBuffer(buffer.id, data, startIndex);
}

void Context::disposeIndexBuffer(IndexBufferHandle buffer) {
    releaseHeldDraw();
    // No binding to clear here: index buffers are passed to each draw and are not part of
    // DrawState.
    if (forget(indexBuffers_, buffer)) doDisposeIndexBuffer(buffer.id);
}

ProgramHandle Context::createProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    releaseHeldDraw();
    requireReady("createProgram");
    const std::uint32_t id = nextId_++;
    doCreateProgram(id, vertexSource, fragmentSource);
    // The value carries no information; being in the table is what marks a program as live.
    programs_.emplace(id, true);
    return ProgramHandle{id, generation_};
}

void Context::disposeProgram(ProgramHandle program) {
    releaseHeldDraw();
    if (!forget(programs_, program)) return;
    if (state_.program == program) state_.program = {};
    doDisposeProgram(program.id);
}

void Context::setProgram(ProgramHandle program) {
    releaseHeldDraw();
    requireReady("setProgram");
    // A null handle skips the check and unsets the program, after which drawTriangles() raises
    // until another is set.
    if (program) require(programs_, program, "program");
    state_.program = program;
}

namespace {

// Shared by both kinds of constants; count and first are in registers, not floats. Writing 8
// floats at register 127 of 128 would end at 129, so it raises and names register 128 as beyond
// the last, 127. Nothing is copied unless the whole range fits.
void setRegisters(float* registers, unsigned count, unsigned first, std::span<const float> values, const char* what) {
    if (values.size() % 4 != 0) throw Error(std::string(what) + " constants come in whole registers of 4 floats");
    if (first + values.size() / 4 > count) {
        throw Error(std::string(what) + " constant register " + std::to_string(first + values.size() / 4 - 1) +
                    " is beyond the last, " + std::to_string(count - 1));
    }
    std::copy(values.begin(), values.end(), registers + first * 4);
}

}  // namespace

void Context::setVertexConstants(unsigned firstRegister, std::span<const float> values) {
    releaseHeldDraw();
    // Must come before the stamping below, which relies on this range check to stay inside
    // vcStamps.
    setRegisters(state_.vc.data(), kVertexRegisters, firstRegister, values, "vertex");
    // Each call takes a new version, even when the values are unchanged. If 8 floats written at
    // register 4 get version 9, registers 4 and 5 are stamped 9, and a program holding version 8
    // needs to fetch just those two.
    state_.vcVersion = nextConstantsVersion_++;
    std::fill_n(state_.vcStamps.begin() + firstRegister, values.size() / 4, state_.vcVersion);
}

void Context::setFragmentConstants(unsigned firstRegister, std::span<const float> values) {
    releaseHeldDraw();
    setRegisters(state_.fc.data(), kFragmentRegisters, firstRegister, values, "fragment");
    // Drawn from the same counter as the vertex versions, so either sequence may have gaps but
    // still rises.
    state_.fcVersion = nextConstantsVersion_++;
    std::fill_n(state_.fcStamps.begin() + firstRegister, values.size() / 4, state_.fcVersion);
}

void Context::setVertexStream(unsigned index, VertexBufferHandle buffer, unsigned floatOffset, StreamFormat format) {
    releaseHeldDraw();
    requireReady("setVertexStream");
    if (index >= kStreams) throw Error("vertex stream " + std::to_string(index) + " does not exist");
    const VertexBufferInfo& info = require(vertexBuffers_, buffer, "vertex buffer");
    // The numeric value of the format serves as its float count: offset 5 with a format of value 4
    // needs vertices of at least 9 floats.
    if (floatOffset + static_cast<unsigned>(format) > info.floatsPerVertex) {
        throw Error("vertex stream reads past the end of a vertex of " + std::to_string(info.floatsPerVertex) +
                    " floats");
    }
    state_.streams[index] = StreamState{buffer, floatOffset, format};
}

void Context::clearVertexStream(unsigned index) {
    releaseHeldDraw();
    if (index >= kStreams) throw Error("vertex stream " + std::to_string(index) + " does not exist");
    state_.streams[index] = StreamState{};
}

TextureHandle Context::createTexture(int width, int height, TextureFormat format) {
    releaseHeldDraw();
    requireReady("createTexture");
    if (width <= 0 || height <= 0) throw Error("texture of " + sizeText(width, height) + " pixels cannot be made");
    if (width > maxTextureSize_ || height > maxTextureSize_) {
        throw Error("texture of " + sizeText(width, height) + " pixels exceeds the GPU maximum of " +
                    std::to_string(maxTextureSize_) + " pixels");
    }
    // The full chain length is fixed here, whether or not all levels are uploaded later; both
    // upload verbs check their level against it.
    const TextureInfo info{width, height, format, chainLength(width, height)};
    const std::uint32_t id = nextId_++;
    doCreateTexture(id, info);
    textures_.emplace(id, info);
    return TextureHandle{id, generation_};
}

void Context::uploadTexture(TextureHandle texture, const picture::Picture& picture, unsigned level) {
    releaseHeldDraw();
    requireReady("uploadTexture");
    const TextureInfo& info = require(textures_, texture, "texture");
    if (info.format != TextureFormat::Rgba8) throw Error("a compressed texture takes compressed uploads only");
    if (level >= info.levels) {
        throw Error("mip level " + std::to_string(level) + " does not exist in a texture of " +
                    sizeText(info.width, info.height));
    }
    // The short side reaches 1 before the long one and stays there: level 4 of a 256 x 4 texture
    // is 16 x 1. The level check above also keeps the shift within the width of an int.
    const int w = std::max(1, info.width >> level);
    const int h = std::max(1, info.height >> level);
    // A larger picture is accepted; the level size passed along tells the device how much of it to
    // take.
    if (picture.width() < w || picture.height() < h) {
        throw Error("picture of " + sizeText(picture.width(), picture.height()) + " is smaller than mip level " +
                    std::to_string(level) + " (" + sizeText(w, h) + ")");
    }
    doUploadTexture(texture.id, picture, level, w, h);
}

// The device is asked last and only when ready, so without one the answer is false rather than an
// error.
bool Context::supportsCompressedFormat(TextureFormat format) const {
    return format != TextureFormat::Rgba8 && ready_ && doSupportsCompressedFormat(format);
}

void Context::uploadCompressedTexture(TextureHandle texture, unsigned level, std::span<const std::uint8_t> blocks) {
    releaseHeldDraw();
    requireReady("uploadCompressedTexture");
    const TextureInfo& info = require(textures_, texture, "texture");
    if (info.format == TextureFormat::Rgba8) throw Error("an uncompressed texture takes picture uploads only");
    if (!doSupportsCompressedFormat(info.format)) throw Error("this GPU does not support the compressed texture format");
    if (level >= info.levels) {
        throw Error("mip level " + std::to_string(level) + " does not exist in a texture of " +
                    sizeText(info.width, info.height));
    }
    const int w = std::max(1, info.width >> level);
    const int h = std::max(1, info.height >> level);
    const std::size_t blockBytes = info.format == TextureFormat::CompressedAlpha ? 16 : 8;
    // Blocks cover 4 x 4 pixels and partial ones count as whole. A 10 x 6 level takes 3 x 2
    // blocks: 96 bytes with alpha, 48 without. The size must match exactly, unlike a picture
    // upload, where more is allowed.
    const std::size_t expected = static_cast<std::size_t>((w + 3) / 4) * ((h + 3) / 4) * blockBytes;
    if (blocks.size() != expected) {
        throw Error("compressed mip level " + std::to_string(level) + " holds " + std::to_string(blocks.size()) +
                    " bytes, not " + std::to_string(expected));
    }
    doUploadCompressedTexture(texture.id, level, w, h, blocks);
}

void Context::disposeTexture(TextureHandle texture) {
    releaseHeldDraw();
    if (!forget(textures_, texture)) return;
    // The same texture may sit in several units, so all are looked at. The sampler of a matching
    // unit goes back to its default as well.
    for (auto& unit : state_.textures) {
        if (unit.texture == texture) unit = TextureUnitState{};
    }
    doDisposeTexture(texture.id);
}

void Context::setTextureAt(unsigned unit, TextureHandle texture, SamplerState sampler) {
    releaseHeldDraw();
    requireReady("setTextureAt");
    if (unit >= kTextureUnits) throw Error("texture unit " + std::to_string(unit) + " does not exist");
    // Unlike setProgram(), this refuses a null handle; clearTextureAt() is the way to empty a
    // unit.
    require(textures_, texture, "texture");
    state_.textures[unit] = TextureUnitState{texture, sampler};
}

void Context::clearTextureAt(unsigned unit) {
    releaseHeldDraw();
    if (unit >= kTextureUnits) throw Error("texture unit " + std::to_string(unit) + " does not exist");
    state_.textures[unit] = TextureUnitState{};
}

void Context::setBlendFactors(BlendFactor source, BlendFactor destination) {
    releaseHeldDraw();
    state_.blendSource = source;
    state_.blendDestination = destination;
}

void Context::drawTriangles(IndexBufferHandle indices, unsigned firstTriangle, unsigned numTriangles) {
    releaseHeldDraw();
    requireReady("drawTriangles");
    const IndexBufferInfo& info = require(indexBuffers_, indices, "index buffer");
    if (!state_.program) throw Error("draw without a program");
    require(programs_, state_.program, "program");
    // Widened to 64 bits before adding, so large arguments cannot wrap round and pass. An index
    // buffer of 36 holds 12 triangles: 10 + 3 gives 39 indices and raises.
    if ((static_cast<std::uint64_t>(firstTriangle) + numTriangles) * 3 > info.numIndices) {
        throw Error("draw of triangles " + std::to_string(firstTriangle) + " + " + std::to_string(numTriangles) +
                    " past the end of an index buffer of " + std::to_string(info.numIndices) + " indices");
    }
    // A stream or texture whose object was disposed since it was set would read freed memory.
    for (const StreamState& s : state_.streams) {
        if (s.buffer) require(vertexBuffers_, s.buffer, "vertex buffer");
    }
    for (const TextureUnitState& t : state_.textures) {
        if (t.texture) require(textures_, t.texture, "texture");
    }
    // Placed after the checks, so an empty draw still reports bad state, but it neither reaches
    // the device nor counts as a draw call.
    if (numTriangles == 0) return;
    // The device counts in indices, three to a triangle: triangle 10 starts at index 30.
    doDraw(indices.id, firstTriangle * 3, numTriangles * 3);
    ++drawCallsThisFrame_;
}

}  // namespace platform::gpu
