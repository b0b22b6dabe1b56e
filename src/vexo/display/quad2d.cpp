/*
 * Draws a rectangle of two triangles with one colour per corner. Each colour is held in the vertex
 * and copied to the material's buffer, and the draw hands the material the current matrices and
 * blend mode.
 */
#include "vexo/display/quad2d.hpp"

#include "vexo/display/camera2d.hpp"
#include "vexo/materials/blend_mode_presets.hpp"
#include "vexo/materials/texture/texture_helper.hpp"

namespace vexo::display {

Quad2D::Quad2D(double width, double height)
    : faceList_(materials::texture::TextureHelper::generateQuadFromDimensions(width, height)),
      material_(std::make_unique<materials::Quad2DColorMaterial>()) {
    // Gives the node a real size, so width and height no longer return NaN.
    setIntrinsicSize(width, height);
    setTopLeftColor(0xFFFF0000);
    setTopRightColor(0xFF00FF00);
    setBottomRightColor(0xFF0000FF);
    setBottomLeftColor(0xFFFFFF00);
    blendMode = &materials::BlendModePresets::NORMAL_NO_PREMULTIPLIED_ALPHA;
}

Quad2D::~Quad2D() = default;

// The first triangle supplies corners 0 to 2 and the second one's last vertex is corner 3.
const geom::VertexPtr& Quad2D::corner(unsigned i) const {
    switch (i) {
        case 0: return faceList_[0].v1;
        case 1: return faceList_[0].v2;
        case 2: return faceList_[0].v3;
        default: return faceList_[1].v3;
    }
}

void Quad2D::setCornerColor(unsigned i, std::uint32_t argb) {
    const geom::VertexPtr& v = corner(i);
    v->color = argb;
    // After disposal only the vertex is updated, so the colour getters keep working.
    if (material_) material_->modifyColorInBuffer(i, v->r(), v->g(), v->b(), v->a());
}

void Quad2D::draw(platform::gpu::Context& context, Camera2D& camera) {
    if (!material_) return;
    material_->blendMode = blendMode;
    material_->modelMatrix = worldModelMatrix;
    material_->viewProjectionMatrix = camera.getViewProjectionMatrix(false);
    material_->render(context, faceList_, 0, static_cast<unsigned>(faceList_.size()));
}

void Quad2D::handleDeviceLoss() {
    Node2D::handleDeviceLoss();
    if (material_) material_->handleDeviceLoss();
}

void Quad2D::dispose() {
    if (material_) {
        material_->dispose();
        // The null pointer turns later draws into no-ops.
        material_.reset();
    }
    Node2D::dispose();
}

}  // namespace vexo::display
