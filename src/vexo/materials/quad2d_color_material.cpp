/*
 * Draws faces in plain vertex colours, with no texture. Each vertex is six floats, x, y, then red,
 * green, blue, alpha, and that layout is repeated in addVertex, the stream offsets, the program's
 * float count and modifyColorInBuffer. Colours can be changed after the build by editing the CPU
 * list, which the next render uploads.
 */
#include "vexo/materials/quad2d_color_material.hpp"

#include "vexo/materials/shader/shader_cache.hpp"

namespace vexo::materials {

const char* const Quad2DColorMaterial::VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec4 va0;
layout(location = 1) in vec4 va1;
uniform vec4 vc[4];
out vec4 v0;
void main() {
    gl_Position = vec4(dot(vc[0], va0), dot(vc[1], va0), dot(vc[2], va0), dot(vc[3], va0));
    v0 = va1;
}
)";

const char* const Quad2DColorMaterial::FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
in vec4 v0;
out vec4 fragColor;
void main() {
    fragColor = v0;
}
)";

Quad2DColorMaterial::Quad2DColorMaterial() { drawCalls = 1; }

void Quad2DColorMaterial::modifyColorInBuffer(unsigned position, double red, double green, double blue,
                                              double alpha) {
    // Six floats a vertex, colour after x and y: position 2 starts at 14. With four vertices, 24
    // floats, position 3 ends exactly at 24 and position 4 is ignored. Before the first build the
    // list is empty and the call has no effect.
    const std::size_t at = static_cast<std::size_t>(position) * 6 + 2;
    if (mVertexBuffer.empty() || at + 4 > mVertexBuffer.size()) return;
    mVertexBuffer[at] = static_cast<float>(red);
    mVertexBuffer[at + 1] = static_cast<float>(green);
    mVertexBuffer[at + 2] = static_cast<float>(blue);
    mVertexBuffer[at + 3] = static_cast<float>(alpha);
    // The base prepareForRender sees this and sends the whole list again.
    needUploadVertexBuffer = true;
}

void Quad2DColorMaterial::initProgram(platform::gpu::Context& context) {
    if (!shaderData) {
        shaderData = shader::ShaderCache::getInstance().getShader(context, *this, VERTEX_SHADER, FRAGMENT_SHADER, 6, 0, 0);
    }
}

void Quad2DColorMaterial::addVertex(platform::gpu::Context&, std::vector<float>& buffer, const geom::Vertex& vertex,
                                    const geom::UV* uv, const geom::Face& face) {
    fillBuffer(buffer, vertex, uv, face, VERTEX_POSITION, 2);
    fillBuffer(buffer, vertex, uv, face, VERTEX_COLOR, 4);
}

void Quad2DColorMaterial::prepareForRender(platform::gpu::Context& context) {
    AMaterial::prepareForRender(context);
    refreshClipspaceMatrix();
    // Two floats feed a vec4 input, whose missing z and w become 0 and 1; the w of 1 lets the
    // matrix translation take effect.
    context.setVertexStream(0, vertexBuffer, 0, platform::gpu::StreamFormat::Float2);
    context.setVertexStream(1, vertexBuffer, 2, platform::gpu::StreamFormat::Float4);
    setMatrixConstants(context, 0, clipSpaceMatrix);
}

void Quad2DColorMaterial::clearAfterRender(platform::gpu::Context& context) {
    context.clearVertexStream(0);
    context.clearVertexStream(1);
}

}  // namespace vexo::materials
