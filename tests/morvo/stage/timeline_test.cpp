/*
 * Builds a small drawing from registered items, plays it on the manual clock and checks its
 * structure, its completion messages and its easing curves. A play either tweens one sprite for
 * length times duration seconds or completes at once; completion sends completeMessage, unless
 * that is empty, and in a loop leads to the next animate. Counter counts the messages while plays
 * counts the starts, so a timed loop is one play ahead of its messages.
 */
#include <gtest/gtest.h>

#include "morvo/core/animation/flash_timeline_animation_base.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/messenger.hpp"
#include "stage_fixture.hpp"

namespace morvo::testing {
namespace {

class Drawing : public core::FlashTimelineAnimationBase {
public:
    double length = 0.5;
    int plays = 0;
    void autoRegisterItems() override {
        // An item is given its container, its name, its picture and its starting properties. The
        // name "one" occurs twice in container A, which lets a test tell the first registration
        // from the last.
        registerItem("A", "one", "morvo.Hexagon", {{"alpha", 0.5}});
        registerItem("B", "two", "morvo.PictoHelp", {{"spriteTint", 0xFF0000}});
        registerItem("A", "three", "morvo.PictoClose", {{"x", 40}});
        registerItem("A", "one", "morvo.PictoMenu", {});
    }
    void animate(double duration, bool loop) override {
        core::FlashTimelineAnimationBase::animate(duration, loop);
        ++plays;
        if (length <= 0) {
            // This completes inside animate itself, so a loop that always replayed straight from
            // here would recurse without end; replays have to wait for a later frame.
            animationComplete(duration, loop);  // nothing in it takes time
            return;
        }
        // Later plays tween x to 100 although it is already there; the tween still takes its full
        // time, and that is what paces the loop.
        auto sprite = getItem("two").sprite->sprite2D();
        platform::tween::tweener().chain(sprite).to(length * duration, {{"x", 100}}).call(completion(duration, loop));
    }
    using core::FlashTimelineAnimationBase::getFlashEaze;
};

class Counter : public core::BaseEntity {
public:
    int count = 0;
    void onMessage(const std::string&, const std::any&) override { ++count; }
};

class TimelineTest : public StageFixture {
protected:
    std::shared_ptr<Drawing> build() {
        // Item two carries a spriteTint, so the property is registered before the items are built.
        core::PropertySpriteTint::registerProperty();
        auto d = std::make_shared<Drawing>();
        parent = std::make_shared<vexo::display::Node2D>();
        d->buildNodeEntity(parent);
        d->completeMessage = "played";
        counter = stage->createEntity<Counter>();
        counter->requireMessage("played");
        return d;
    }
    std::shared_ptr<vexo::display::Node2D> parent;
    std::shared_ptr<Counter> counter;
};

TEST_F(TimelineTest, BuildsContainersAndItemsInDrawingOrder) {
    auto d = build();
    ASSERT_EQ(parent->numChildren(), 2u);
    EXPECT_EQ(parent->getChildAt(0), d->getContainer("A"));  // the last item's container is made first
    EXPECT_EQ(parent->getChildAt(1), d->getContainer("B"));
    auto a = d->getContainer("A");
    // Building runs from the last registration to the first, so A holds the second "one" at 0,
    // then "three", then the first "one" on top.
    ASSERT_EQ(a->numChildren(), 3u);
    EXPECT_EQ(a->getChildAt(1), d->getItem("three").sprite->sprite2D());  // below item one
    EXPECT_EQ(a->getChildAt(2), d->getItem("one").sprite->sprite2D());
    EXPECT_EQ(d->getItem("one").textureName, "morvo.Hexagon");  // the first of that name
    EXPECT_NEAR(d->getItem("one").sprite->sprite2D()->alpha(), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(d->getItem("three").sprite->sprite2D()->x(), 40);
    const auto& tint = d->getItem("two").sprite->sprite2D()->colorTransform();  // a colour fills the picture
    EXPECT_DOUBLE_EQ(tint.redOffset, 255);
    EXPECT_DOUBLE_EQ(tint.greenMultiplier, 0);
    EXPECT_TRUE(d->hasContainer("B"));
    // An unknown container gives null, while an unknown item raises.
    EXPECT_EQ(d->getContainer("C"), nullptr);
    try {
        d->getItem("four");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "impossible d'animer four");
    }
    // The texture name splits at the dot into atlas and sprite.
    EXPECT_EQ(d->getItem("two").getAtlasName(), "morvo");
    EXPECT_EQ(d->getItem("two").getSpriteName(), "PictoHelp");
}

TEST_F(TimelineTest, OnePlayOrALoop) {
    auto d = build();
    d->animate(1, false);
    // One play is 0.5 x 1 s, about 30 frames, so 40 frames finish it and would also show an
    // unwanted second start.
    frames.step(40);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(d->plays, 1);
    d->animate(1, true);
    frames.step(95);  // a bit more than three plays of 0.5 s
    EXPECT_EQ(counter->count, 1 + 3);
    // Plays end near frames 30, 60 and 90, which gives three messages; the fourth play is still
    // running at frame 95.
    EXPECT_EQ(d->plays, 1 + 4);
}

TEST_F(TimelineTest, AZeroLengthLoopPlaysOncePerFrameWithoutRecursing) {
    auto d = build();
    d->length = 0;
    d->animate(1, true);  // returns: the play, and at most its first replay, ran
    EXPECT_LE(d->plays, 2);
    const int plays = d->plays, sent = counter->count;
    frames.step(5);
    EXPECT_EQ(d->plays, plays + 5);  // then one play per frame
    EXPECT_EQ(counter->count, sent + 5);
    // The drawing is released while its loop still has a replay waiting, which must not run on a
    // destroyed object.
    d.reset();
    frames.step(2);  // gone: its pending play is dropped
}

TEST_F(TimelineTest, AnEmptyCompleteMessageSendsNothingAndStillLoops) {
    auto d = build();
    d->completeMessage = "";
    d->animate(1, true);
    frames.step(70);
    EXPECT_EQ(counter->count, 0);
    // 70 frames hold two full plays, so a third must have begun although no message went out.
    EXPECT_GE(d->plays, 3);
}

TEST(FlashEaze, Curves) {
    struct Case {
        double amount, t, value;
    };
    // The values fit t + a x t x (1 - t) with a held between -1 and 1: for -0.5 at 0.5 that is 0.5
    // - 0.125 = 0.375, and 2 gives the same 0.75 as 1.
    const Case cases[] = {{0, 0.3, 0.3}, {-0.5, 0.5, 0.375}, {1, 0.5, 0.75}, {-1, 0.5, 0.25}, {2, 0.5, 0.75},
                          {-3, 0.5, 0.25}};
    for (const Case& c : cases) EXPECT_NEAR(Drawing::getFlashEaze(c.amount)(c.t), c.value, 1e-12) << c.amount;
    for (double a : {-1.0, -0.4, 0.0, 0.7, 1.0}) {
        EXPECT_NEAR(Drawing::getFlashEaze(a)(0), 0, 1e-12);
        EXPECT_NEAR(Drawing::getFlashEaze(a)(1), 1, 1e-12);
    }
}

}  // namespace
}  // namespace morvo::testing
