#pragma once

#include "vexo/materials/a_material.hpp"

namespace vexo::materials {

// Draws a node's triangles in their interpolated vertex colours, without a texture. Vertex layout:
// x, y, then red, green, blue and alpha in 0..1 (6 floats).
class Quad2DColorMaterial : public AMaterial {
public:
    static const char* const VERTEX_SHADER;
    static const char* const FRAGMENT_SHADER;

    Quad2DColorMaterial();

    // Writes a corner's colour into the CPU vertex list and has the list uploaded at the next draw;
    // before the first build the colour reaches the buffer from the vertex itself.
    void modifyColorInBuffer(unsigned vertexPosition, double red, double green, double blue, double alpha);

protected:
    void prepareForRender(platform::gpu::Context& context) override;
    void clearAfterRender(platform::gpu::Context& context) override;
    void initProgram(platform::gpu::Context& context) override;
    void addVertex(platform::gpu::Context& context, std::vector<float>& buffer, const geom::Vertex& vertex,
                   const geom::UV* uv, const geom::Face& face) override;
};

}  // namespace vexo::materials
