#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/context.hpp"

namespace vexo::materials {

// The quads every batch draws from: eighteen copies of the unit quad, each tagged with its slot,
// alike for every batch. The batches drawn on one device share one copy, so a batch drawn after
// another binds no stream anew; the copy is given back when the last batch using it lets it go.
class BatchGeometry {
public:
    // The copy alive on `context`'s current device, or null.
    static std::shared_ptr<BatchGeometry> find(platform::gpu::Context& context);
    // Shares the buffers a batch made on `context` (and their CPU lists); the copy owns them now.
    static std::shared_ptr<BatchGeometry> keep(platform::gpu::Context& context,
                                               platform::gpu::VertexBufferHandle vertices,
                                               platform::gpu::IndexBufferHandle indices, std::vector<float> vertexData,
                                               std::vector<std::uint16_t> indexData);

    BatchGeometry(platform::gpu::Context& context, platform::gpu::VertexBufferHandle vertices,
                  platform::gpu::IndexBufferHandle indices, std::vector<float> vertexData,
                  std::vector<std::uint16_t> indexData);
    ~BatchGeometry();
    BatchGeometry(const BatchGeometry&) = delete;
    BatchGeometry& operator=(const BatchGeometry&) = delete;

    // Made on this context's current device.
    bool liveOn(const platform::gpu::Context& context) const;

    const platform::gpu::VertexBufferHandle vertices;
    const platform::gpu::IndexBufferHandle indices;
    const std::vector<float> vertexData;
    const std::vector<std::uint16_t> indexData;

private:
    std::weak_ptr<platform::gpu::Context> context_;
    const platform::gpu::Context* contextAddress_;
};

}  // namespace vexo::materials
