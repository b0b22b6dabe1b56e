/*
 * Checks the "spriteTint" tween property in two stages: first the conversion of a property value
 * into a colour transform, then its effect on a node when a tweener drives it. The first stage is
 * a table and needs no clock. The second gives each test its own tweener, frame source and manual
 * clock, so time moves only when the test advances it.
 */
#include "morvo/core/animation/property_sprite_tint.hpp"

#include <gtest/gtest.h>

#include "platform/base/clock.hpp"
#include "platform/tween/ease.hpp"
#include "vexo/display/node2d.hpp"

namespace morvo::core {
namespace {

using platform::tween::PropertyValue;

// One offset is enough for the three channels because the colours in the table are white or black.
struct TintCase {
    const char* what;
    PropertyValue value;
    double multiplier;
    double offset;  // the same for red, green and blue in these cases
};

TEST(PropertySpriteTint, ValueFormsTable) {
    const double none = PropertyValue::kNone;
    // With an amount a, the multiplier is 1 - a and the offset a times the channel: white at 0.2
    // gives 0.8 and 0.2 * 255 = 51. Nothing is clamped, so 1.5 gives -0.5 and 382.5. A third entry
    // replaces the multiplier, and a leading none leaves the colours as they are.
    const std::vector<TintCase> cases = {
        {"none", PropertyValue(), 1, 0},
        {"a colour", PropertyValue(0xFFFFFF), 0, 255},
        {"a one-colour list", PropertyValue({double(0xFFFFFF)}), 0, 255},
        {"colour and amount", PropertyValue({double(0xFFFFFF), 0.2}), 0.8, 51},
        {"colour, amount and multiplier", PropertyValue({double(0xFFFFFF), 1, 0.3}), 0.3, 255},
        {"overshooting amount", PropertyValue({double(0xFFFFFF), 1.5}), -0.5, 382.5},
        {"black with no amount", PropertyValue({0, 0}), 1, 0},
        {"a list led by none", PropertyValue({none, 0.5}), 1, 0},
    };
    for (const auto& c : cases) {
        const auto t = PropertySpriteTint::transformOf(c.value);
        EXPECT_DOUBLE_EQ(t.redMultiplier, c.multiplier) << c.what;
        EXPECT_DOUBLE_EQ(t.blueMultiplier, c.multiplier) << c.what;
        EXPECT_DOUBLE_EQ(t.redOffset, c.offset) << c.what;
        EXPECT_DOUBLE_EQ(t.greenOffset, c.offset) << c.what;
        EXPECT_DOUBLE_EQ(t.alphaMultiplier, 1) << c.what;
        EXPECT_DOUBLE_EQ(t.alphaOffset, 0) << c.what;
    }
}

class TintTween : public ::testing::Test {
protected:
    TintTween() { PropertySpriteTint::registerProperty(tweener); }
    void advanceMs(int ms) {
        // The clock moves before the frame is dispatched, so the tweener sees the new time in that
        // frame.
        clock->advance(ms);
        frames.dispatch();
    }
    platform::ScopedManualClock clock;
    platform::FrameSource frames;
    // Declared after the frame source it refers to, so it is also destroyed before it.
    platform::tween::Tweener tweener{frames};
    std::shared_ptr<vexo::display::Node2D> node = std::make_shared<vexo::display::Node2D>();
};

TEST_F(TintTween, HalfwayToRedAndNeverTouchingAlpha) {
    node->setAlpha(0.5);
    platform::tween::TweenOptions options;
    options.ease = platform::tween::ease::linear;
    tweener.to(node, 1.0, {{"spriteTint", PropertyValue(0xFF0000)}}, options);
    // Runs a first frame without moving time; the 500 ms after it are then half of the one-second
    // tween, and red stands at 0.5 * 255 = 127.5.
    advanceMs(0);
    advanceMs(500);
    const auto& t = node->colorTransform();
    EXPECT_DOUBLE_EQ(t.redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(t.greenMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(t.redOffset, 127.5);
    EXPECT_DOUBLE_EQ(t.greenOffset, 0);
    EXPECT_DOUBLE_EQ(t.blueOffset, 0);
    EXPECT_DOUBLE_EQ(t.alphaMultiplier, 1);
    EXPECT_DOUBLE_EQ(node->alpha(), 0.5);
    // At 1100 ms the tween is over and must rest on its end values instead of running past them.
    advanceMs(600);
    EXPECT_DOUBLE_EQ(node->colorTransform().redOffset, 255);
    EXPECT_DOUBLE_EQ(node->colorTransform().redMultiplier, 0);
}

TEST_F(TintTween, RegisteringAgainIsHarmlessAndSetWorksAtOnce) {
    PropertySpriteTint::registerProperty(tweener);
    EXPECT_TRUE(tweener.hasProperty("spriteTint"));
    // No time passes and no frame is dispatched before the checks, so set() has to apply the tint
    // itself.
    tweener.set(node, {{"spriteTint", PropertyValue({double(0x00FF00), 1})}});
    EXPECT_DOUBLE_EQ(node->colorTransform().greenOffset, 255);
    EXPECT_DOUBLE_EQ(node->colorTransform().redMultiplier, 0);
}

}  // namespace
}  // namespace morvo::core
