/*
 * Hands the batch's list of children to one batch material, which draws them with the batch's
 * texture, quad and blend mode. Sprites joining the batch are first given what they lack, a clone
 * of the sheet and the shared texture, and a subtree that holds a batch is refused. In a frame,
 * drawNode brings colours and matrices up to date, then draw copies the state into the material
 * and renders. After dispose the material is null, which draw and the counters test for.
 */
#include "vexo/display/sprite2d_batch.hpp"

#include "platform/base/error.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/node_matrices.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/sprite2d_batch_material.hpp"
#include "vexo/materials/texture/texture_helper.hpp"

namespace vexo::display {

namespace {

constexpr const char* kNestError = "You can't nest Sprite2DBatches";

bool holdsBatch(const Node2D& node) {
    if (dynamic_cast<const Sprite2DBatch*>(&node)) return true;
    for (const Node2D::Ptr& c : node.children()) {
        if (holdsBatch(*c)) return true;
    }
    return false;
}

}  // namespace

Sprite2DBatch::Sprite2DBatch(TexturePtr texture)
    : texture_(std::move(texture)),
      material_(std::make_unique<materials::Sprite2DBatchMaterial>()),
      faceList_(materials::texture::TextureHelper::generateQuadFromDimensions(2, 2)) {
    isBatchNode = true;
}

Sprite2DBatch::~Sprite2DBatch() {
    if (material_) material_->dispose();
}

// The walk up starts at the parent itself, so a parent that is a batch counts. The child's subtree
// is searched only when a batch was found above.
bool Sprite2DBatch::wouldNest(const Node2D& parent, const Node2D& child) {
    bool insideBatch = false;
    for (const Node2D* n = &parent; n && !insideBatch; n = n->parent()) {
        insideBatch = dynamic_cast<const Sprite2DBatch*>(n) != nullptr;
    }
    return insideBatch && holdsBatch(child);
}

int Sprite2DBatch::numTris() const { return material_ ? material_->numTris : 0; }

int Sprite2DBatch::drawCalls() const { return material_ ? material_->drawCalls : 0; }

Node2D::Ptr Sprite2DBatch::addChildAt(Ptr child, std::size_t index) {
    if (!child) return child;
    // Checked before anything is changed, so a refused child is neither equipped nor linked.
    if (holdsBatch(*child)) throw platform::Error(kNestError);
    if (Sprite2D* sprite = child->asSprite2D()) equip(*sprite);
    return Node2D::addChildAt(std::move(child), index);
}

void Sprite2DBatch::applyBatch(Sprite2D& sprite) { equip(sprite); }

void Sprite2DBatch::equip(Sprite2D& sprite) const {
    // The sheet goes first: setTexture then sees it and keeps the frame's size instead of taking
    // the bitmap's.
    if (!sprite.spriteSheet() && spriteSheet_) sprite.setSpriteSheet(spriteSheet_->clone());
    if (!sprite.texture()) sprite.setTexture(texture_);
}

void Sprite2DBatch::drawNode(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                             utils::StatsObject& stats) {
    if (!visible()) return;
    if (invalidateColors) updateColors();
    // Must come before draw, which copies worldModelMatrix into the material.
    updateMatricesForDraw(*this, parentMatrixChanged);
    draw(context, camera);
    stats.totalDrawCalls += drawCalls();
    stats.totalTris += numTris();
}

void Sprite2DBatch::draw(platform::gpu::Context& context, Camera2D& camera) {
    if (!material_ || !texture_) return;
    material_->blendMode = blendMode;
    material_->modelMatrix = worldModelMatrix;
    material_->viewProjectionMatrix = camera.getViewProjectionMatrix(false);
    material_->texture = texture_.get();
    material_->spriteSheet = spriteSheet_.get();
    material_->renderBatch(context, faceList_, children());
}

void Sprite2DBatch::handleDeviceLoss() {
    Node2D::handleDeviceLoss();
    if (material_) material_->handleDeviceLoss();
}

void Sprite2DBatch::dispose() {
    if (material_) material_->dispose();
    material_.reset();
    Node2D::dispose();
}

}  // namespace vexo::display
