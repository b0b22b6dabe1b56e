#pragma once

#include <array>

#include "vexo/geom/color_transform.hpp"
#include "vexo/materials/a_material.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/texture2d.hpp"

namespace vexo::materials {

// Draws one sprite: a quad over its sheet's current frame (or its whole texture without a sheet),
// scaled from asset pixels to design units by the density ratio and placed by the node's matrices.
// A tinted program applies the colour transform; a plain one outputs the texture sample.
class Sprite2DMaterial : public AMaterial {
public:
    static const char* const VERTEX_SHADER;
    static const char* const FRAGMENT_SHADER;
    static const char* const FRAGMENT_SHADER_NO_TINT_ALPHA;
    static constexpr unsigned PLAIN_KEY_ADDEND = 1000;

    Sprite2DMaterial();

    // Set by the node before each render; the texture is required.
    texture::Texture2D* texture = nullptr;
    texture::ASpriteSheetBase* spriteSheet = nullptr;
    geom::ColorTransform colorTransform;
    double uvOffsetX = 0;
    double uvOffsetY = 0;
    double uvScaleX = 1;
    double uvScaleY = 1;

    // Writes a vertex's x and y in the CPU list and has the list uploaded at the next draw.
    void modifyVertexInBuffer(unsigned vertexIndex, double x, double y);

    // The clip-space matrix of a sprite quad with corners at -1 and 1: scale by the half size,
    // move by the frame offset, scale by the density ratio, then `worldThenViewProjection`.
    static void spriteClipMatrix(geom::Matrix4& out, const geom::Matrix4& worldThenViewProjection, double halfWidth,
                                 double halfHeight, double offsetX, double offsetY, double ratio);

    // The four multipliers, then the four offsets in 0..1 units (each / 255), as the programs take them.
    static void colorConstants(const geom::ColorTransform& c, float* out);

protected:
    void prepareForRender(platform::gpu::Context& context) override;
    void clearAfterRender(platform::gpu::Context& context) override;
    void addVertex(platform::gpu::Context& context, std::vector<float>& buffer, const geom::Vertex& vertex,
                   const geom::UV* uv, const geom::Face& face) override;
    void initProgram(platform::gpu::Context& context) override;

    // Steps shared with the opaque material: texture, streams, matrix and UV rectangle.
    void prepareSprite(platform::gpu::Context& context);

    std::array<float, 20> vertexConstants_{};
    std::array<float, 8> fragmentConstants_{};
};

}  // namespace vexo::materials
