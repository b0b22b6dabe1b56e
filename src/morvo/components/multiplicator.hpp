#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace morvo::components {

// A two-digit counter like a mechanical one: when the value changes, each reel whose digit changes
// rolls down through as many steps as its digit moves, then stops on the new digit. The rolls are
// game tweens, held by a pause. Made through the stage's createEntity.
class Multiplicator : public core::Sprite2dCloudEntity {
public:
    static constexpr int MIN_VALUE = 0;
    static constexpr int MAX_VALUE = 99;
    static constexpr double STEP_SECONDS = 0.08;
    static constexpr double REEL_Y = 25;

    // Shows the value at once, without a roll.
    explicit Multiplicator(const std::string& atlas = "multiplicator", int value = 0);

    // Two reels show 0 to 99: values outside are held to that range.
    void setValue(int value);
    int getValue() const { return value_; }
    // Tints the body only (0xRRGGBB).
    void setBodyTint(std::uint32_t colour);

    const std::shared_ptr<core::Sprite2DEntity>& body() const { return body_; }
    const std::shared_ptr<core::Sprite2DEntity>& leftReel() const { return left_; }
    const std::shared_ptr<core::Sprite2DEntity>& rightReel() const { return right_; }

    // The tens and units digits of a value of 0 to 99.
    static char tensDigit(int value);
    static char unitsDigit(int value);

private:
    std::shared_ptr<core::Sprite2DEntity> addSprite(const std::string& frame, double x, double y);
    static void showAtRest(core::Sprite2DEntity& reel, char digit);
    static void roll(const std::shared_ptr<core::Sprite2DEntity>& reel, char from, char to);

    int value_ = 0;
    std::shared_ptr<core::Sprite2DEntity> back_;
    std::shared_ptr<core::Sprite2DEntity> body_;
    std::shared_ptr<core::Sprite2DEntity> front_;
    std::shared_ptr<core::Sprite2DEntity> left_;
    std::shared_ptr<core::Sprite2DEntity> right_;
};

}  // namespace morvo::components
