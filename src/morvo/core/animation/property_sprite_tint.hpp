#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/tween/custom_property.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/geom/color_transform.hpp"

namespace morvo::core {

// The tween property "spriteTint": moves a node's colour transform towards a flat colour, part of
// the way there, or back to no tint. Values: none (no tint); a colour c; [c]; [c, amount];
// [c, amount, multiplier]; a list whose first element is none (no tint). Alpha is never touched,
// and overshooting eases are not clamped.
class PropertySpriteTint : public platform::tween::CustomProperty {
public:
    static constexpr const char* NAME = "spriteTint";

    // Binds "spriteTint" in the tweener's table; binding it again changes nothing.
    static void registerProperty(platform::tween::Tweener& tweener = platform::tween::tweener());
    // The colour transform a value stands for.
    static vexo::geom::ColorTransform transformOf(const platform::tween::PropertyValue& value);

    PropertySpriteTint(std::weak_ptr<platform::tween::Tweenable> target, const std::string& name,
                       const platform::tween::PropertyValue& value);

    void init(bool reverse) override;
    void update(double progress, bool isComplete) override;
    void dispose() override;

private:
    vexo::geom::ColorTransform start_;
    std::optional<vexo::geom::ColorTransform> tvalue_;
    vexo::geom::ColorTransform delta_;
};

}  // namespace morvo::core
