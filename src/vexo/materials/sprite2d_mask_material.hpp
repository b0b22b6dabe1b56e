#pragma once

#include <array>

#include "vexo/materials/sprite2d_material.hpp"

namespace vexo::materials {

// A sprite material that multiplies the tinted sample by a second texture, the mask, placed by the
// mask sprite's own transform in scene coordinates and centred on its origin. Sprite and mask are
// both scaled from asset pixels by the density ratio, so they line up at every tier.
class Sprite2DMaskMaterial : public Sprite2DMaterial {
public:
    static const char* const DEFAULT_VERTEX_SHADER;
    static const char* const DEFAULT_FRAGMENT_SHADER;

    // Set by the node before each render.
    geom::Matrix4 maskModelMatrix;
    texture::Texture2D* maskTexture = nullptr;
    double maskAlpha = 1;

    void handleDeviceLoss() override;
    // Also releases the mask texture's GPU copy (it is made again from its picture when needed).
    void dispose() override;

protected:
    void prepareForRender(platform::gpu::Context& context) override;
    void clearAfterRender(platform::gpu::Context& context) override;
    void initProgram(platform::gpu::Context& context) override;

    geom::Matrix4 maskClipSpaceMatrix;

private:
    std::array<float, 24> maskConstants_{};
    std::array<float, 16> maskFragmentConstants_{};
};

}  // namespace vexo::materials
