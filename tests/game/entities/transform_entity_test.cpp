/*
 * Checks that three separate channel values drive one colour transform on the sprite. Each write
 * to a value rebuilds the transform, which is also what lets the tweener animate the channels by
 * name. The last test makes sure that clearing the entity stops such a tween.
 */
#include <gtest/gtest.h>

#include "game/entities/transform_entity.hpp"
#include "morvo/stage/stage_fixture.hpp"

namespace game::entities {
namespace {

class TransformEntityTest : public morvo::testing::StageFixture {
protected:
    std::shared_ptr<TransformEntity> make() { return stage->createEntity<TransformEntity>("morvo.Hexagon"); }
};

TEST_F(TransformEntityTest, ANewEntityKeepsItsOwnColours) {
    auto e = make();
    EXPECT_EQ(e->redValue(), 1);
    EXPECT_EQ(e->greenValue(), 1);
    EXPECT_EQ(e->blueValue(), 1);
    EXPECT_TRUE(e->sprite2D()->colorTransform().isIdentity());
}

TEST_F(TransformEntityTest, EachWriteRebuildsTheWholeTransformFromTheThreeValues) {
    auto e = make();
    e->redValue(0);
    e->greenValue(0);
    e->blueValue(0);
    const auto& ct = e->sprite2D()->colorTransform();
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.greenMultiplier, 0);
    EXPECT_EQ(ct.blueMultiplier, 0);
    EXPECT_EQ(ct.alphaMultiplier, 1);  // a black shape that keeps the picture's alpha
    e->redValue(1);                    // only the red channel of the picture
    EXPECT_EQ(e->sprite2D()->colorTransform().redMultiplier, 1);
    EXPECT_EQ(e->sprite2D()->colorTransform().greenMultiplier, 0);
    e->greenValue(1);
    e->blueValue(1);
    EXPECT_TRUE(e->sprite2D()->colorTransform().isIdentity());
    // A tint set by other means lasts until the next channel write; values are not clamped.
    vexo::geom::ColorTransform tint;
    tint.redOffset = 200;
    e->sprite2D()->setColorTransform(tint);
    // Writing blue alone also drops the red offset of 200, because the new transform is made from
    // the three stored values and not from the one on the sprite.
    e->blueValue(1.5);
    EXPECT_EQ(e->sprite2D()->colorTransform().redOffset, 0);
    EXPECT_EQ(e->sprite2D()->colorTransform().blueMultiplier, 1.5);
    EXPECT_EQ(e->sprite2D()->alpha(), 1);
}

TEST_F(TransformEntityTest, TheTweenerMovesSeveralChannelsInOneTween) {
    auto e = make();
    // At 60 frames a second 0.5 s is 30 frames. After 15 of them red is halfway from 1 to 0, and
    // green, going from 1 to 0.4, is at 0.7; 35 frames are past the end, so the values are exact.
    platform::tween::tweener().to(e, 0.5, {{"redValue", 0}, {"greenValue", 0.4}, {"blueValue", 1}},
                                  {.ease = platform::tween::ease::linear});
    frames.step(15);
    EXPECT_NEAR(e->redValue(), 0.5, 0.02);
    EXPECT_NEAR(e->sprite2D()->colorTransform().greenMultiplier, 0.7, 0.02);
    frames.step(20);
    EXPECT_EQ(e->redValue(), 0);
    EXPECT_EQ(e->sprite2D()->colorTransform().greenMultiplier, 0.4);
    EXPECT_EQ(e->sprite2D()->colorTransform().blueMultiplier, 1);
}

TEST_F(TransformEntityTest, ItsClearEndsTheTweensOfItsChannels) {
    auto e = make();
    platform::tween::tweener().to(e, 1, {{"redValue", 0}});
    frames.step(2);
    e->clear();
    EXPECT_FALSE(platform::tween::tweener().isTweening(*e));
    // The tween was cut off part way, so the test holds on to whatever value it had reached; 60
    // more frames would have been enough to finish it.
    const double red = e->redValue();
    frames.step(60);
    EXPECT_EQ(e->redValue(), red);
}

}  // namespace
}  // namespace game::entities
