#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gpu/context.hpp"
#include "vexo/geom/face.hpp"
#include "vexo/geom/matrix4.hpp"
#include "vexo/materials/shader/shader2d.hpp"
#include "vexo/utils/node_blend_mode.hpp"

namespace vexo::materials {

// The GPU half of a drawable: turns a node's faces into a vertex and an index buffer (once per
// material and device), holds the program it takes from the ShaderCache, sets blend factors and
// constants and issues the draw. A material owns its two GPU buffers and its CPU copies of them;
// the program belongs to the cache.
class AMaterial {
public:
    static constexpr std::string_view VERTEX_POSITION = "vertexPosition";
    static constexpr std::string_view VERTEX_UV = "vertexUV";
    static constexpr std::string_view VERTEX_COLOR = "vertexColor";

    AMaterial();
    virtual ~AMaterial();
    AMaterial(const AMaterial&) = delete;
    AMaterial& operator=(const AMaterial&) = delete;

    // Set by the node before each render.
    geom::Matrix4 viewProjectionMatrix;
    geom::Matrix4 modelMatrix;
    bool nodeTinted = false;
    const utils::NodeBlendMode* blendMode;

    int numTris = 0;
    int drawCalls = 0;
    bool needUploadVertexBuffer = false;
    geom::Matrix4 clipSpaceMatrix;

    // Builds what is missing, prepares, draws `triangleCount` triangles from `firstTriangle`, and
    // unbinds.
    virtual void render(platform::gpu::Context& context, const std::vector<geom::Face>& faces, unsigned firstTriangle,
                        unsigned triangleCount);
    // Returns to the state of a new material. GPU objects still held by a live device are released
    // (the stage calls this on every change of game size, not only after a loss); those of a lost
    // device are only forgotten.
    virtual void handleDeviceLoss();
    // Releases the GPU buffers; the CPU lists stay.
    virtual void dispose();

    const std::vector<float>& vertexData() const { return mVertexBuffer; }
    const std::vector<std::uint16_t>& indexData() const { return mIndexBuffer; }
    platform::gpu::VertexBufferHandle vertexBufferHandle() const { return vertexBuffer; }
    platform::gpu::IndexBufferHandle indexBufferHandle() const { return indexBuffer; }
    const std::shared_ptr<shader::Shader2D>& program() const { return shaderData; }

protected:
    virtual void generateBufferData(platform::gpu::Context& context, const std::vector<geom::Face>& faces);
    virtual void prepareForRender(platform::gpu::Context& context);
    virtual void clearAfterRender(platform::gpu::Context& context);
    virtual void initProgram(platform::gpu::Context& context);
    virtual const geom::Matrix4& refreshClipspaceMatrix();
    virtual void addVertex(platform::gpu::Context& context, std::vector<float>& buffer, const geom::Vertex& vertex,
                           const geom::UV* uv, const geom::Face& face);
    virtual void fillBuffer(std::vector<float>& buffer, const geom::Vertex& vertex, const geom::UV* uv,
                            const geom::Face& face, std::string_view kind, int count);

    // The vertex buffer's vertex count, from the CPU list and the program's float count.
    unsigned vertexCount() const;
    // Loads a matrix into four vertex registers from `firstRegister`, by rows.
    static void setMatrixConstants(platform::gpu::Context& context, unsigned firstRegister, const geom::Matrix4& m);
    // Lets go of buffers this material draws from but does not own, without disposing them.
    void forgetBuffers() {
        vertexBuffer = {};
        indexBuffer = {};
    }

    platform::gpu::IndexBufferHandle indexBuffer;
    platform::gpu::VertexBufferHandle vertexBuffer;
    std::vector<std::uint16_t> mIndexBuffer;
    std::vector<float> mVertexBuffer;
    std::shared_ptr<shader::Shader2D> shaderData;
    bool previousTintedState = false;
    std::array<float, 4> programConstVector{};

private:
    // Forgets buffers and program made on another context or on a device since lost, so a material
    // that missed a device-loss call (a node off the scene then) builds itself again.
    void dropStaleObjects(platform::gpu::Context& context);
    void releaseBuffers();

    std::weak_ptr<platform::gpu::Context> bufferContext_;
    const platform::gpu::Context* bufferContextAddress_ = nullptr;
};

}  // namespace vexo::materials
