/*
 * Converts a sprite's size between asset pixels and design units by the density ratio, and tests
 * the mouse against a rectangle set from outside. With a sheet a new size changes the scale,
 * without one the intrinsic size.
 */
#include "vexo/morvo/sprite_clip.hpp"

#include "vexo/morvo/vexo_config.hpp"

namespace vexo::morvo {

SpriteClip::SpriteClip(TexturePtr texture) : Sprite2D(std::move(texture)) {
    updateLocalMatrix();
    mouseEnabled = false;
}

double SpriteClip::width() const {
    if (!spriteSheet_) return intrinsicWidth() * scaleX() * VexoConfig::ASSET_DPI_RATIO;
    spriteSheet_->update(1);
    return spriteSheet_->spriteWidth() * scaleX() * VexoConfig::ASSET_DPI_RATIO;
}

void SpriteClip::setWidth(double value) {
    if (spriteSheet_) {
        // Measures the sheet's current frame without updating it. For a value of 100, a frame 25
        // wide and a ratio of 2, the scale becomes 2.
        setScaleX(value / spriteSheet_->spriteWidth() / VexoConfig::ASSET_DPI_RATIO);
    } else {
        setIntrinsicSize(value / VexoConfig::ASSET_DPI_RATIO, intrinsicHeight());
    }
}

double SpriteClip::height() const {
    if (!spriteSheet_) return intrinsicHeight() * scaleY() * VexoConfig::ASSET_DPI_RATIO;
    spriteSheet_->update(1);
    return spriteSheet_->spriteHeight() * scaleY() * VexoConfig::ASSET_DPI_RATIO;
}

void SpriteClip::setHeight(double value) {
    if (spriteSheet_) {
        setScaleY(value / spriteSheet_->spriteHeight() / VexoConfig::ASSET_DPI_RATIO);
    } else {
        setIntrinsicSize(intrinsicWidth(), value / VexoConfig::ASSET_DPI_RATIO);
    }
}

bool SpriteClip::hitTest() {
    const geom::Rectangle& b = hitTestBound;
    // The half-open edges keep two adjoining rectangles from both being hit.
    return mouseX() >= b.x && mouseX() < b.x + b.width && mouseY() >= b.y && mouseY() < b.y + b.height;
}

}  // namespace vexo::morvo
