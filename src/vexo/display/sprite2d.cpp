#include "vexo/display/sprite2d.hpp"

#include <cmath>

#include "vexo/display/camera2d.hpp"
#include "vexo/display/sprite2d_batch.hpp"
#include "vexo/materials/blend_mode_presets.hpp"
#include "vexo/materials/sprite2d_mask_material.hpp"
#include "vexo/materials/sprite2d_material.hpp"
#include "vexo/materials/texture/texture_helper.hpp"

namespace vexo::display {

using materials::texture::TextureHelper;

Sprite2D::Sprite2D(TexturePtr texture) : faceList_(TextureHelper::generateQuadFromDimensions(2, 2)) {
    if (texture) {
        setMaterial(std::make_unique<materials::Sprite2DMaterial>());
        setTexture(std::move(texture));
    }
}

Sprite2D::~Sprite2D() {
    if (material_) material_->dispose();
}

void Sprite2D::setSpriteSheet(SheetPtr sheet) {
    spriteSheet_ = std::move(sheet);
    if (spriteSheet_) takeFrameSize();
}

void Sprite2D::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    if (!texture_) return;
    if (!spriteSheet_) setIntrinsicSize(texture_->bitmapWidth, texture_->bitmapHeight);
    hasPremultipliedAlphaTexture = texture_->hasPremultipliedAlpha;
    blendMode = texture_->hasPremultipliedAlpha ? &materials::BlendModePresets::NORMAL_PREMULTIPLIED_ALPHA
                                                : &materials::BlendModePresets::NORMAL_NO_PREMULTIPLIED_ALPHA;
}

void Sprite2D::setMaterial(std::unique_ptr<materials::Sprite2DMaterial> material) {
    if (material_) material_->dispose();
    material_ = std::move(material);
}

void Sprite2D::setMask(std::shared_ptr<Sprite2D> mask) {
    // The old material goes first: a mask material releases the old mask's texture, which may
    // leave with the old mask.
    if (mask) {
        setMaterial(std::make_unique<materials::Sprite2DMaskMaterial>());
    } else {
        setMaterial(std::make_unique<materials::Sprite2DMaterial>());
    }
    mask_ = std::move(mask);
}

void Sprite2D::setFrameByName(std::string_view name) {
    if (!spriteSheet_) return;
    spriteSheet_->setFrameByName(name);
    takeFrameSize();
}

void Sprite2D::playAnimation(std::string_view name, unsigned startIdx, bool restart, bool triggerEventOnLastFrame) {
    if (!spriteSheet_) return;
    spriteSheet_->playAnimation(name, startIdx, restart, triggerEventOnLastFrame);
    takeFrameSize();
}

void Sprite2D::takeFrameSize() { setIntrinsicSize(spriteSheet_->spriteWidth(), spriteSheet_->spriteHeight()); }

int Sprite2D::drawCalls() const { return material_ ? material_->drawCalls : 0; }

void Sprite2D::applyBatch(Sprite2D& child) {
    if (spriteSheet_ && !child.spriteSheet()) child.setSpriteSheet(spriteSheet_->clone());
    if (texture_ && !child.texture()) child.setTexture(texture_);
}

void Sprite2D::setParent(Node2D* parent) {
    Node2D::setParent(parent);
    if (!parent || !isBatchNode) return;
    SheetPtr sheet;
    TexturePtr texture;
    for (Node2D* n = parent; n; n = n->parent()) {
        if (auto* batch = dynamic_cast<Sprite2DBatch*>(n)) {
            sheet = batch->spriteSheet();
            texture = batch->texture();
            if (texture) break;
        }
    }
    if (sheet && !spriteSheet_) setSpriteSheet(sheet->clone());
    if (texture && !texture_) setTexture(texture);
}

void Sprite2D::stepNode(double deltaSeconds, double timeSinceStartSeconds) {
    Node2D::stepNode(deltaSeconds, timeSinceStartSeconds);
    if (!spriteSheet_) return;
    spriteSheet_->update(timeSinceStartSeconds);
    takeFrameSize();
}

void Sprite2D::handleDeviceLoss() {
    Node2D::handleDeviceLoss();
    if (material_) material_->handleDeviceLoss();
    // Released while the device lives (the stage also calls this on a change of game size, and a
    // forgotten texture would stay behind on the device each time); after a real loss the handle
    // is dead and is only forgotten. The kept picture makes it again at the next draw.
    if (texture_) texture_->dispose();
}

void Sprite2D::draw(platform::gpu::Context& context, Camera2D& camera) {
    // The material reads the texture; a sprite with a material but no texture has nothing to show.
    if (!material_ || !texture_) return;
    material_->blendMode = blendMode;
    material_->modelMatrix = worldModelMatrix;
    material_->viewProjectionMatrix = camera.getViewProjectionMatrix(false);
    material_->colorTransform = combinedColorTransform;
    material_->spriteSheet = spriteSheet_.get();
    material_->texture = texture_.get();
    material_->nodeTinted = nodeIsTinted;
    if (auto* masked = dynamic_cast<materials::Sprite2DMaskMaterial*>(material_.get())) {
        if (!mask_ || !mask_->texture()) return;  // nothing to mask with
        if (mask_->invalidateMatrix) mask_->updateLocalMatrix();
        masked->maskTexture = mask_->texture().get();
        masked->maskModelMatrix = mask_->localModelMatrix;
        masked->maskAlpha = mask_->alpha();
    }
    material_->render(context, faceList_, 0, static_cast<unsigned>(faceList_.size()));
}

bool Sprite2D::hitTest() {
    const platform::picture::Picture* picture = texture_ ? texture_->bitmap.get() : nullptr;
    if (!usePixelPerfectHitTest || !picture) return Node2D::hitTest();
    double px = mouseX() + (static_cast<long long>(intrinsicWidth()) >> 1);
    double py = mouseY() + (static_cast<long long>(intrinsicHeight()) >> 1);
    if (spriteSheet_) {
        const geom::Rectangle r = spriteSheet_->getDimensionForFrame();
        px += r.x;
        py += r.y;
    }
    // Outside the picture the alpha reads as 0.
    return Node2D::hitTest() && picture->at(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))).a > 0;
}

void Sprite2D::dispose() {
    // The material first: a mask material releases the mask's texture, which may leave with the
    // mask. The mask sprite itself is its owner's to dispose.
    if (material_) material_->dispose();
    material_.reset();
    mask_.reset();
    Node2D::dispose();
}

}  // namespace vexo::display
