/*
 * Keeps a process-wide list of weak references to shared quad buffers, so that batches on one
 * device can find and reuse a single copy. The list never extends a lifetime: the shared pointers
 * handed out do, and the last one to go disposes both buffers. A batch is expected to call find
 * first and keep only when that returns null, because keep adds an entry without looking for an
 * existing one.
 */
#include "vexo/materials/batch_geometry.hpp"

#include <algorithm>

namespace vexo::materials {

namespace {

// One entry per device that has batches drawn on it: a handful at most.
std::vector<std::weak_ptr<BatchGeometry>>& copies() {
    static std::vector<std::weak_ptr<BatchGeometry>> all;
    return all;
}

}  // namespace

std::shared_ptr<BatchGeometry> BatchGeometry::find(platform::gpu::Context& context) {
    auto& all = copies();
    // Entries whose last user has gone are swept here, on lookup, not when the copy dies.
    std::erase_if(all, [](const std::weak_ptr<BatchGeometry>& g) { return g.expired(); });
    for (const auto& entry : all) {
        if (auto g = entry.lock(); g && g->liveOn(context)) return g;
    }
    return nullptr;
}

std::shared_ptr<BatchGeometry> BatchGeometry::keep(platform::gpu::Context& context,
                                                   platform::gpu::VertexBufferHandle vertices,
                                                   platform::gpu::IndexBufferHandle indices,
                                                   std::vector<float> vertexData,
                                                   std::vector<std::uint16_t> indexData) {
    auto g = std::make_shared<BatchGeometry>(context, vertices, indices, std::move(vertexData), std::move(indexData));
    copies().push_back(g);
    return g;
}

BatchGeometry::BatchGeometry(platform::gpu::Context& context, platform::gpu::VertexBufferHandle vertexBuffer,
                             platform::gpu::IndexBufferHandle indexBuffer, std::vector<float> vertexList,
                             std::vector<std::uint16_t> indexList)
    : vertices(vertexBuffer),
      indices(indexBuffer),
      vertexData(std::move(vertexList)),
      indexData(std::move(indexList)),
      context_(context.weakRef()),
      contextAddress_(&context) {}

BatchGeometry::~BatchGeometry() {
    // Handles of a lost device name nothing on the new one: disposing them does nothing.
    if (const auto context = context_.lock()) {
        context->disposeVertexBuffer(vertices);
        context->disposeIndexBuffer(indices);
    }
}

bool BatchGeometry::liveOn(const platform::gpu::Context& context) const {
    // Only the vertex buffer's generation is tested, so both buffers must come from the same
    // device. The expiry test rules out a new context at an old address.
    return contextAddress_ == &context && !context_.expired() && context.isCurrent(vertices.generation);
}

}  // namespace vexo::materials
