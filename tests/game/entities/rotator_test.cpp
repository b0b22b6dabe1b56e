/*
 * Drives a rotator through its named layers and its punch effect, advancing time by hand between
 * checks. A layer must be created before items join it or a tween is requested, since an unknown
 * name throws. Tweens move only when the test steps time, so each expectation belongs to a chosen
 * moment.
 */
#include "game/entities/rotator.hpp"

#include <gtest/gtest.h>

#include "entity_fixture.hpp"

namespace game::entities {
namespace {

using platform::tween::tweener;

class RotatorTest : public testing::EntityFixture {};

TEST_F(RotatorTest, ALayerWriteTurnsEveryNodeAndTweensLikeAProperty) {
    Rotator rotator;
    auto layer = rotator.createLayer("layer0");
    layer->rotation(30);  // no nodes yet: only stored
    EXPECT_EQ(layer->rotation(), 30);
    auto a = std::make_shared<vexo::display::Node2D>();
    auto b = std::make_shared<vexo::display::Node2D>();
    rotator.addItem(a, "layer0");
    rotator.addItem(b, "layer0");
    // Angles are not wrapped: -400 reads back as -400, not -40, so the tween below covers the full
    // 400 degrees.
    layer->rotation(-400);
    EXPECT_EQ(a->rotation(), -400);
    EXPECT_EQ(b->rotation(), -400);

    rotator.getTween("layer0").wait(0.2).to(1.5, {{"rotation", 0}});
    stepSeconds(0.1);
    EXPECT_EQ(a->rotation(), -400);
    // 0.1 + 1.7 = 1.8 s, just past the 0.2 s wait plus the 1.5 s turn.
    stepSeconds(1.7);
    EXPECT_NEAR(a->rotation(), 0, 1e-9);
    EXPECT_NEAR(b->rotation(), 0, 1e-9);

    EXPECT_TRUE(rotator.hasLayer("layer0"));
    EXPECT_FALSE(rotator.hasLayer("layer1"));
    EXPECT_THROW(rotator.addItem(a, "layer1"), platform::Error);
    // A new layer of the same name starts empty.
    rotator.createLayer("layer0")->rotation(90);
    EXPECT_NEAR(a->rotation(), 0, 1e-9);
}

TEST_F(RotatorTest, PunchFlashesContainerAndBorderWhiteAndBack) {
    Rotator rotator;
    rotator.container = stage->createEntity<morvo::core::Node2DEntity>();
    rotator.border = stage->createEntity<morvo::core::Sprite2DEntity>();
    rotator.punch();
    stepSeconds(0.2);
    for (const vexo::display::Node2D* n : {static_cast<vexo::display::Node2D*>(rotator.container->node2D().get()),
                                           static_cast<vexo::display::Node2D*>(rotator.border->sprite2D().get())}) {
        // A fifth of the way to white: the multiplier falls to 1 - 0.2 = 0.8 and the offset rises
        // to 0.2 x 255 = 51.
        EXPECT_NEAR(n->colorTransform().redMultiplier, 0.8, 0.02);
        EXPECT_NEAR(n->colorTransform().redOffset, 51, 2);
    }
    stepSeconds(0.7);
    EXPECT_NEAR(rotator.border->sprite2D()->colorTransform().redMultiplier, 1, 1e-6);
    EXPECT_NEAR(rotator.border->sprite2D()->colorTransform().redOffset, 0, 1e-6);

    // The level's clear ends every tween the rotator started.
    auto layer = rotator.createLayer("layer0");
    rotator.getTween("layer0").to(1, {{"rotation", 180}});
    // No time is stepped before the clear, so neither the turn nor the flash can have ended by
    // itself.
    rotator.punch();
    rotator.clear();
    EXPECT_FALSE(tweener().isTweening(*layer));
    EXPECT_FALSE(tweener().isTweening(*rotator.border->sprite2D()));
    EXPECT_FALSE(tweener().isTweening(*rotator.container->node2D()));
    EXPECT_THROW(rotator.getTween("layer9"), platform::Error);
}

}  // namespace
}  // namespace game::entities
