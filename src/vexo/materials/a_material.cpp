/*
 * Turns a list of faces into GPU buffers on the first draw and reuses them on later ones. A render
 * drops objects left from another context or a lost device, builds the buffers, sets program and
 * blend factors, draws, then unbinds. The vertex buffer handle doubles as the built flag, so
 * edited faces reach the GPU only once the buffers are dropped, or through the CPU vertex list and
 * needUploadVertexBuffer. Subclasses supply the program, the vertex record and the unbinding,
 * since the base versions of those steps throw.
 */
#include "vexo/materials/a_material.hpp"

#include <limits>
#include <unordered_map>

#include "platform/base/error.hpp"
#include "vexo/materials/blend_mode_presets.hpp"

namespace vexo::materials {

AMaterial::AMaterial() : blendMode(&BlendModePresets::NORMAL_PREMULTIPLIED_ALPHA) {}

AMaterial::~AMaterial() { releaseBuffers(); }

void AMaterial::render(platform::gpu::Context& context, const std::vector<geom::Face>& faces, unsigned firstTriangle,
                       unsigned triangleCount) {
    // Must come first: generateBufferData returns at once while a vertex buffer handle is set,
    // even one of a lost device.
    dropStaleObjects(context);
    generateBufferData(context, faces);
    prepareForRender(context);
    context.drawTriangles(indexBuffer, firstTriangle, triangleCount);
    clearAfterRender(context);
}

void AMaterial::dropStaleObjects(platform::gpu::Context& context) {
    if (shaderData && !shaderData->isCurrentIn(context)) shaderData.reset();
    if (!vertexBuffer && !indexBuffer) return;
    // A new context can be allocated at the address of a destroyed one, so the address counts only
    // while the weak reference is alive.
    const bool sameContext = bufferContextAddress_ == &context && !bufferContext_.expired();
    if (sameContext && (!vertexBuffer || context.isCurrent(vertexBuffer.generation)) &&
        (!indexBuffer || context.isCurrent(indexBuffer.generation)))
        return;
    handleDeviceLoss();
}

void AMaterial::generateBufferData(platform::gpu::Context& context, const std::vector<geom::Face>& faces) {
    if (vertexBuffer) return;
    // The program comes first because its float count per vertex sizes the records.
    initProgram(context);
    const int floats = shaderData ? shaderData->numFloatsPerVertex : 0;
    if (floats <= 0) throw platform::Error("material program has no vertex layout");

    std::vector<std::uint16_t> indices;
    std::vector<float> vertices;
    // Slots by vertex number, then by UV number. A quad of two faces sharing two corners gives six
    // indices, 0 1 2 0 2 3, but four vertices; the same vertex with a different UV takes a new
    // slot.
    std::unordered_map<std::uint64_t, std::unordered_map<std::uint64_t, std::uint16_t>> known;
    unsigned next = 0;
    indices.reserve(faces.size() * 3);
    for (const geom::Face& face : faces) {
        const std::pair<geom::Vertex*, geom::UV*> corners[] = {
            {face.v1.get(), face.uv1.get()}, {face.v2.get(), face.uv2.get()}, {face.v3.get(), face.uv3.get()}};
        for (const auto& [vertex, uv] : corners) {
            auto& byUv = known[vertex->uid()];
            const std::uint64_t uvKey = uv ? uv->uid() : 0;
            if (auto found = byUv.find(uvKey); found != byUv.end()) {
                indices.push_back(found->second);
                continue;
            }
            // Tested before the casts below: slot 65535 still fits a 16-bit index, so 65536
            // vertices are the limit.
            if (next > std::numeric_limits<std::uint16_t>::max()) throw platform::Error("material has too many vertices");
            addVertex(context, vertices, *vertex, uv, face);
            byUv.emplace(uvKey, static_cast<std::uint16_t>(next));
            indices.push_back(static_cast<std::uint16_t>(next));
            // A vertex used with several UVs keeps the last slot it was given.
            vertex->bufferIdx = static_cast<int>(next);
            ++next;
        }
    }
    // Stored before vertexCount, which divides this list's length: 24 floats at 6 a vertex are 4
    // vertices.
    mVertexBuffer = std::move(vertices);
    const unsigned count = vertexCount();
    vertexBuffer = context.createVertexBuffer(count, static_cast<unsigned>(floats));
    bufferContext_ = context.weakRef();
    bufferContextAddress_ = &context;
    if (count > 0) context.uploadVertexBuffer(vertexBuffer, mVertexBuffer, 0);
    // An index buffer already present stays, with its CPU list and numTris; the indices just
    // gathered are then discarded.
    if (!indexBuffer) {
        mIndexBuffer = std::move(indices);
        indexBuffer = context.createIndexBuffer(static_cast<unsigned>(mIndexBuffer.size()));
        if (!mIndexBuffer.empty()) context.uploadIndexBuffer(indexBuffer, mIndexBuffer, 0);
        numTris = static_cast<int>(mIndexBuffer.size() / 3);
    }
}

unsigned AMaterial::vertexCount() const {
    const int floats = shaderData ? shaderData->numFloatsPerVertex : 0;
    return floats > 0 ? static_cast<unsigned>(mVertexBuffer.size() / static_cast<std::size_t>(floats)) : 0;
}

void AMaterial::prepareForRender(platform::gpu::Context& context) {
    // A tint change swaps the program but not the vertex buffer, so both programs must read the
    // same record.
    if (previousTintedState != nodeTinted || !shaderData) {
        shaderData.reset();
        initProgram(context);
        previousTintedState = nodeTinted;
    }
    context.setProgram(shaderData->shader);
    context.setBlendFactors(blendMode->src, blendMode->dst);
    if (needUploadVertexBuffer) {
        needUploadVertexBuffer = false;
        if (vertexCount() > 0) context.uploadVertexBuffer(vertexBuffer, mVertexBuffer, 0);
    }
}

void AMaterial::clearAfterRender(platform::gpu::Context&) {
    throw platform::Error("You have to implement clearAfterRender for your material");
}

void AMaterial::initProgram(platform::gpu::Context&) {
    throw platform::Error("You have to implement initProgram for your material");
}

void AMaterial::addVertex(platform::gpu::Context&, std::vector<float>&, const geom::Vertex&, const geom::UV*,
                          const geom::Face&) {
    throw platform::Error("You have to implement addVertex for your material");
}

const geom::Matrix4& AMaterial::refreshClipspaceMatrix() {
    // The model matrix applies first, then the view projection.
    clipSpaceMatrix = geom::Matrix4::product(modelMatrix, viewProjectionMatrix);
    return clipSpaceMatrix;
}

// Appends one attribute. Position gives at least two floats and colour at least three, with z, w
// or alpha added by count; a missing UV becomes zeros, and an unknown kind adds nothing. Colour
// 0x80FF0000 with count 4 gives 1, 0, 0 and about 0.502.
void AMaterial::fillBuffer(std::vector<float>& buffer, const geom::Vertex& vertex, const geom::UV* uv,
                           const geom::Face&, std::string_view kind, int count) {
    if (kind == VERTEX_POSITION) {
        buffer.push_back(static_cast<float>(vertex.x));
        buffer.push_back(static_cast<float>(vertex.y));
        if (count >= 3) buffer.push_back(static_cast<float>(vertex.z));
        if (count == 4) buffer.push_back(static_cast<float>(vertex.w));
    } else if (kind == VERTEX_UV) {
        buffer.push_back(uv ? static_cast<float>(uv->u) : 0.0f);
        buffer.push_back(uv ? static_cast<float>(uv->v) : 0.0f);
        if (count == 3) buffer.push_back(0);
        if (count == 4) {
            buffer.push_back(0);
            buffer.push_back(0);
        }
    } else if (kind == VERTEX_COLOR) {
        buffer.push_back(static_cast<float>(vertex.r()));
        buffer.push_back(static_cast<float>(vertex.g()));
        buffer.push_back(static_cast<float>(vertex.b()));
        if (count == 4) buffer.push_back(static_cast<float>(vertex.a()));
    }
}

void AMaterial::setMatrixConstants(platform::gpu::Context& context, unsigned firstRegister, const geom::Matrix4& m) {
    float rows[16];
    m.copyRowsTo(rows);
    context.setVertexConstants(firstRegister, rows);
}

void AMaterial::releaseBuffers() {
    if (auto context = bufferContext_.lock()) {
        // Disposing a handle of a lost device does nothing, so this never reaches the new one.
        if (vertexBuffer) context->disposeVertexBuffer(vertexBuffer);
        if (indexBuffer) context->disposeIndexBuffer(indexBuffer);
    }
    // Cleared even when the context is gone: an empty handle is what makes the next render build
    // again.
    vertexBuffer = {};
    indexBuffer = {};
}

void AMaterial::handleDeviceLoss() {
    releaseBuffers();
    mIndexBuffer.clear();
    mVertexBuffer.clear();
    shaderData.reset();
}

void AMaterial::dispose() {
    releaseBuffers();
    shaderData.reset();
}

}  // namespace vexo::materials
