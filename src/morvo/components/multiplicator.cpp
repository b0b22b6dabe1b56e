/*
 * Shows a number from 0 to 99 on two digit sprites and rolls a digit to its new value with a chain
 * of tweens. setValue splits the old and new values into digits and hands each pair to roll, which
 * shows a blurred frame while it moves and leaves the final digit to showAtRest.
 */
#include "morvo/components/multiplicator.hpp"

#include <algorithm>
#include <cstdlib>

#include "morvo/core/game_stage_base.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::components {

using platform::tween::tweener;

namespace {
std::string digitFrame(char digit) { return std::string("Number") + digit; }
}  // namespace

char Multiplicator::tensDigit(int value) { return value < 10 ? '0' : std::to_string(value)[0]; }

// Expects 0 to 99, which the callers ensure by clamping: 7 gives '7' and 42 gives '2'.
char Multiplicator::unitsDigit(int value) {
    const std::string text = std::to_string(value);
    return value < 10 ? text[0] : text[1];
}

Multiplicator::Multiplicator(const std::string& atlas, int value) : core::Sprite2dCloudEntity(atlas) {
    value_ = std::clamp(value, MIN_VALUE, MAX_VALUE);
    back_ = addSprite("BackgroundNumbers", 0, 0);
    body_ = addSprite("Body", 0, 0);
    front_ = addSprite("Over", 0, 0);
    left_ = addSprite(digitFrame(tensDigit(value_)), 16, REEL_Y);
    right_ = addSprite(digitFrame(unitsDigit(value_)), 48, REEL_Y);
}

std::shared_ptr<core::Sprite2DEntity> Multiplicator::addSprite(const std::string& frame, double x, double y) {
    auto sprite = core::GameStageBase::require().createEntity<core::Sprite2DEntity>();
    cloud()->addChild(sprite->sprite2D());  // takes a copy of the batch's sheet
    sprite->sprite2D()->playAnimation(frame);
    sprite->sprite2D()->setPosition(x, y);
    return sprite;
}

void Multiplicator::showAtRest(core::Sprite2DEntity& reel, char digit) {
    const auto& sprite = reel.sprite2D();
    sprite->setY(REEL_Y);
    sprite->setScaleY(1);
    sprite->playAnimation(digitFrame(digit));
}

// From '3' to '7' takes 4 steps, or 0.32 seconds. Equal digits return before the kill, so a roll
// already heading for that digit goes on undisturbed.
void Multiplicator::roll(const std::shared_ptr<core::Sprite2DEntity>& reel, char from, char to) {
    const int steps = std::abs(to - from);
    if (steps == 0) return;
    const auto& sprite = reel->sprite2D();
    sprite->playAnimation("Blur");
    tweener().killTweensOf(*sprite);
    std::weak_ptr<core::Sprite2DEntity> weak = reel;
    platform::tween::ChainOptions options;
    options.onComplete = [weak, to] {
        if (auto r = weak.lock()) showAtRest(*r, to);
    };
    // Always downwards, one step per digit of difference: the digit slides out below, and the
    // next one slides in from above.
    auto chain = tweener().chain(sprite, std::move(options));
    const double half = STEP_SECONDS / 2;
    for (int i = 0; i < steps; ++i) {
        // Each step squashes the reel down to y 45, jumps to y 0 while it is thin, and grows back
        // at REEL_Y.
        chain.to(half, {{"y", 45}, {"scaleY", 0.1}});
        chain.set({{"y", 0}});
        chain.to(half, {{"y", REEL_Y}, {"scaleY", 1}});
    }
}

void Multiplicator::setValue(int value) {
    value = std::clamp(value, MIN_VALUE, MAX_VALUE);
    roll(left_, tensDigit(value_), tensDigit(value));
    roll(right_, unitsDigit(value_), unitsDigit(value));
    // Stored last, since both rolls need the old value. getValue gives the new number while the
    // reels are still moving.
    value_ = value;
}

void Multiplicator::setBodyTint(std::uint32_t colour) { body_->sprite2D()->setTint(colour); }

}  // namespace morvo::components
