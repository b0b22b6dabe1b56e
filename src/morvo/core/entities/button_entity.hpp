#pragma once

#include <optional>
#include <string>

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/property_value.hpp"

namespace morvo::core {

// A sprite entity that tweens its sprite to a set of properties on each pointer state.
class ButtonEntity : public Sprite2DEntity {
public:
    using Properties = platform::tween::Properties;

    explicit ButtonEntity(const std::string& name) : Sprite2DEntity(name) {}

    // Properties (x, y, scaleX, scaleY, alpha, rotation, spriteTint, ...) tweened to on each state.
    std::optional<Properties> clickEaze;
    std::optional<Properties> downEaze;
    std::optional<Properties> outEaze;
    std::optional<Properties> overEaze;
    // Seconds.
    double durationEaze = 0.5;

    // The hit rectangle from the current frame's size, centred on the pivot.
    void autoSetBound();

protected:
    void onMouse(const std::string& state) override;
};

}  // namespace morvo::core
