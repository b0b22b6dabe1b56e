#pragma once

#include <string>
#include <string_view>

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/tweenable.hpp"

namespace game::entities {

// A sprite whose picture is coloured or blackened channel by channel through three plain numbers,
// so the tweener moves them like a position: "redValue", "greenValue", "blueValue". Every write
// rebuilds the sprite's whole colour transform from the three, so it owns that transform: a tint
// set on the same sprite by other means lasts until the next write.
class TransformEntity : public morvo::core::Sprite2DEntity, public platform::tween::Tweenable {
public:
    // Without a name the sprite takes its frames from the cloud it is put into.
    explicit TransformEntity(const std::string& name = "");

    double redValue() const { return red_; }
    void redValue(double value);
    double greenValue() const { return green_; }
    void greenValue(double value);
    double blueValue() const { return blue_; }
    void blueValue(double value);

    // Stops the tweens of the multipliers, then the base's clear.
    void clear() override;

    bool tweenGet(std::string_view property, double& value) const override;
    bool tweenSet(std::string_view property, double value) override;

private:
    void applyTransform();

    double red_ = 1;
    double green_ = 1;
    double blue_ = 1;
};

}  // namespace game::entities
