/*
 * Changes the tree from inside a draw handler and checks what the rest of that draw pass, and the
 * next one, still visit. Each test builds a small scene on the fixture's world and drives it with
 * world->step(), which reaches Hooked::draw and so the handler.
 */
#include <gtest/gtest.h>

#include <functional>

#include "vexo/display/quad2d.hpp"
#include "vexo/support/world_fixture.hpp"

namespace vexo::display {
namespace {

// A drawable whose draw runs a handler, as a sprite's animation or a particle system's completion
// would during the draw pass.
struct Hooked : Node2D {
    std::function<void()> onDraw;
    int draws = 0;

protected:
    // Counts before it calls the handler, so a handler that removes its own node is still counted.
    void draw(platform::gpu::Context&, Camera2D&) override {
        ++draws;
        if (onDraw) onDraw();
    }
};

class DrawWalk : public testing::WorldFixture {};

TEST_F(DrawWalk, HandlersMayRemoveAddAndDisposeDuringTheDraw) {
    auto first = add<Hooked>(*scene, 0, 0);
    auto removed = add<Hooked>(*scene, 0, 0);
    auto disposed = add<Quad2D>(*scene, 0, 0, 10.0, 10.0);
    auto last = add<Hooked>(*scene, 0, 0);
    std::weak_ptr<Node2D> weakRemoved = removed;
    // Changes the child list on both sides of the node being drawn: two later siblings go, and a
    // new one is put in at index 0.
    first->onDraw = [&] {
        scene->removeChild(removed.get());
        removed.reset();
        disposed->dispose();
        scene->addChildAt(std::make_shared<Hooked>(), 0);
        first->onDraw = nullptr;
    };
    world->step();
    EXPECT_TRUE(weakRemoved.expired());
    // Exactly one draw: the shifted indexes made the walk neither skip this node nor visit it
    // twice.
    EXPECT_EQ(last->draws, 1);
    EXPECT_EQ(world->statsObject.totalDrawCalls, 0);  // the quad left before its turn
    // Four children, less the removed and the disposed one, plus the new one.
    EXPECT_EQ(scene->numChildren(), 3u);
    world->step();
    EXPECT_EQ(last->draws, 2);
}

TEST_F(DrawWalk, ANodeMayDisposeItselfAndItsParentDuringItsDraw) {
    auto group = add<Node2D>(*scene, 0, 0);
    auto self = add<Hooked>(*group, 0, 0);
    auto sibling = add<Hooked>(*group, 0, 0);
    Hooked* raw = self.get();
    self->onDraw = [&, raw] {
        raw->dispose();
        group->dispose();
    };
    // Drops the test's own reference, so the node isn't kept alive from here while its handler
    // disposes it. The handler uses the raw pointer, copied into it, because self is empty by
    // then.
    self.reset();
    world->step();
    EXPECT_EQ(sibling->draws, 0);
    EXPECT_EQ(scene->numChildren(), 0u);
}

TEST_F(DrawWalk, AHiddenNodeIsDrawnAtItsParentsNewPlaceWhenShownAgain) {
    auto parent = add<Node2D>(*scene, 0, 0);
    auto child = add<Hooked>(*parent, 5, 0);
    world->step();
    child->setVisible(false);
    parent->setX(100);
    world->step();
    EXPECT_DOUBLE_EQ(child->localToWorld({0, 0}).x, 5);  // not updated while hidden
    child->setVisible(true);
    world->step();
    EXPECT_DOUBLE_EQ(child->localToWorld({0, 0}).x, 105);
    // Drawn in the first and third steps; the hidden one doesn't count.
    EXPECT_EQ(child->draws, 2);
}

}  // namespace
}  // namespace vexo::display
