/*
 * Tweens a node's colour transform in a straight line between two states. The constructor turns
 * the value into a transform, `init` reads the node's present one and fixes start and difference,
 * and `update` writes start plus difference times progress. `init` must therefore run before
 * `update`. The target is fetched anew at each step, and a missing one is skipped.
 */
#include "morvo/core/animation/property_sprite_tint.hpp"

#include <cstdint>

#include "vexo/display/node2d.hpp"

namespace morvo::core {

namespace {

using platform::tween::PropertyValue;
using vexo::geom::ColorTransform;

// `hold` keeps the target alive while the caller uses the raw pointer. The result is null when
// there is no target or it is not a `Node2D`.
vexo::display::Node2D* nodeOf(const platform::tween::CustomProperty& property,
                              std::shared_ptr<platform::tween::Tweenable>& hold) {
    hold = property.target();
    return dynamic_cast<vexo::display::Node2D*>(hold.get());
}

ColorTransform minus(const ColorTransform& a, const ColorTransform& b) {
    ColorTransform d;
    d.redMultiplier = a.redMultiplier - b.redMultiplier;
    d.greenMultiplier = a.greenMultiplier - b.greenMultiplier;
    d.blueMultiplier = a.blueMultiplier - b.blueMultiplier;
    d.redOffset = a.redOffset - b.redOffset;
    d.greenOffset = a.greenOffset - b.greenOffset;
    d.blueOffset = a.blueOffset - b.blueOffset;
    return d;
}

}  // namespace

void PropertySpriteTint::registerProperty(platform::tween::Tweener& tweener) {
    tweener.registerProperty(NAME, [](std::weak_ptr<platform::tween::Tweenable> target, const std::string& name,
                                      const PropertyValue& value) -> std::unique_ptr<platform::tween::CustomProperty> {
        return std::make_unique<PropertySpriteTint>(std::move(target), name, value);
    });
}

// A value of [0xFF8000, 0.5] gives multipliers of 1 - 0.5 = 0.5 and offsets of 127.5, 64 and 0. A
// lone colour has amount 1 and multiplier 0, so it replaces the node's own colours entirely.
ColorTransform PropertySpriteTint::transformOf(const PropertyValue& value) {
    ColorTransform t;
    if (value.isNone()) return t;
    const std::vector<double> list = value.isList() ? value.list() : std::vector<double>{value.number()};
    if (list.empty() || PropertyValue::isNoneElement(list[0])) return t;
    // Going through a signed integer lets a negative number wrap, so -1 becomes 0xFFFFFF; casting
    // a negative double straight to unsigned is undefined.
    const auto c = static_cast<std::uint32_t>(static_cast<std::int64_t>(list[0])) & 0xFFFFFFu;
    const double amount = list.size() >= 2 ? list[1] : 1.0;
    const double multiplier = list.size() >= 3 ? list[2] : 1.0 - amount;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = multiplier;
    t.redOffset = amount * ((c >> 16) & 0xFF);
    t.greenOffset = amount * ((c >> 8) & 0xFF);
    t.blueOffset = amount * (c & 0xFF);
    return t;
}

PropertySpriteTint::PropertySpriteTint(std::weak_ptr<platform::tween::Tweenable> target, const std::string& name,
                                       const PropertyValue& value)
    : CustomProperty(std::move(target), name), tvalue_(transformOf(value)) {}

void PropertySpriteTint::init(bool reverse) {
    std::shared_ptr<platform::tween::Tweenable> hold;
    vexo::display::Node2D* node = nodeOf(*this, hold);
    const ColorTransform present = node ? node->colorTransform() : ColorTransform();
    const ColorTransform given = tvalue_.value_or(ColorTransform());
    // Forward runs go from the node's present transform to the given one; reverse runs swap the
    // two, so they end where the node stood when `init` was called.
    start_ = reverse ? given : present;
    delta_ = minus(reverse ? present : given, start_);
    // The value is used up here; another `init` would work with the default transform in its
    // place.
    tvalue_.reset();
    // Shows the given tint at once, since the node would otherwise keep its present look until the
    // first update.
    if (reverse) update(0, false);
}

void PropertySpriteTint::update(double progress, bool) {
    std::shared_ptr<platform::tween::Tweenable> hold;
    vexo::display::Node2D* node = nodeOf(*this, hold);
    if (!node) return;
    ColorTransform t;
    t.redMultiplier = start_.redMultiplier + delta_.redMultiplier * progress;
    t.greenMultiplier = start_.greenMultiplier + delta_.greenMultiplier * progress;
    t.blueMultiplier = start_.blueMultiplier + delta_.blueMultiplier * progress;
    t.redOffset = start_.redOffset + delta_.redOffset * progress;
    t.greenOffset = start_.greenOffset + delta_.greenOffset * progress;
    t.blueOffset = start_.blueOffset + delta_.blueOffset * progress;
    node->setColorTransform(t);
}

void PropertySpriteTint::dispose() {
    start_ = ColorTransform();
    delta_ = ColorTransform();
    tvalue_.reset();
}

}  // namespace morvo::core
