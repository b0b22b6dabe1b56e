/*
 * Keeps three colour multipliers and pushes them to the sprite as one transform whenever any of
 * them changes. Tweens reach them by name through tweenGet and tweenSet, and the latter goes
 * through the setters so each step is shown.
 */
#include "game/entities/transform_entity.hpp"

#include "platform/tween/tweener.hpp"
#include "vexo/geom/color_transform.hpp"

namespace game::entities {

TransformEntity::TransformEntity(const std::string& name) : morvo::core::Sprite2DEntity(name) {}

void TransformEntity::redValue(double value) {
    red_ = value;
    applyTransform();
}

void TransformEntity::greenValue(double value) {
    green_ = value;
    applyTransform();
}

void TransformEntity::blueValue(double value) {
    blue_ = value;
    applyTransform();
}

void TransformEntity::applyTransform() {
    // Starting from a fresh transform leaves its other fields at their defaults. Multipliers 1,
    // 0.5, 0.5 keep red and halve green and blue; three zeros give black.
    vexo::geom::ColorTransform transform;
    transform.redMultiplier = red_;
    transform.greenMultiplier = green_;
    transform.blueMultiplier = blue_;
    sprite2D()->setColorTransform(transform);
}

void TransformEntity::clear() {
    // These tweens target the entity itself, not its sprite.
    platform::tween::tweener().killTweensOf(*this);
    morvo::core::Sprite2DEntity::clear();
}

bool TransformEntity::tweenGet(std::string_view property, double& value) const {
    // An unknown name returns false and leaves value untouched.
    if (property == "redValue") value = red_;
    else if (property == "greenValue") value = green_;
    else if (property == "blueValue") value = blue_;
    else return false;
    return true;
}

bool TransformEntity::tweenSet(std::string_view property, double value) {
    if (property == "redValue") redValue(value);
    else if (property == "greenValue") greenValue(value);
    else if (property == "blueValue") blueValue(value);
    else return false;
    return true;
}

}  // namespace game::entities
