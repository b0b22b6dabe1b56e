/*
 * Exercises the scene node without a GPU: transforms, colours, the child list, events, stepping
 * and tweening by name. Setters only mark matrices or colours as out of date, so tests call the
 * update methods, or refresh() for a whole tree, before they read a result. Several tests first
 * clear those marks on purpose, so that a mark seen later can only come from the call under test.
 */
#include "vexo/display/node2d.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/display/camera2d.hpp"
#include "vexo/display/stage.hpp"
#include "vexo/materials/blend_mode_presets.hpp"

namespace vexo::display {
namespace {

using geom::ColorTransform;
using Ptr = Node2D::Ptr;

Ptr node() { return std::make_shared<Node2D>(); }

// Raw pointers in child order, so a whole order can be compared in one expectation.
std::vector<Node2D*> kids(const Node2D& n) {
    std::vector<Node2D*> out;
    for (const auto& c : n.children()) out.push_back(c.get());
    return out;
}

// Rebuilds matrices down a tree the way the draw does, without a GPU.
void refresh(Node2D& n) {
    // Each node is finished before its children, since a child's world matrix is built from its
    // parent's. Within a node the local matrix comes before the world matrix for the same reason.
    if (n.invalidateColors) n.updateColors();
    n.updateLocalMatrix();
    n.updateWorldMatrix();
    for (const auto& c : n.children()) refresh(*c);
}

TEST(Node2D, PivotScaleRotationPositionCompose) {
    struct Case {
        double px, py, sx, sy, rot, x, y;
        double lx, ly, ex, ey;
    };
    // The order is pivot, scale, rotation, position. In the second case the point (20, 0) less the
    // pivot is (10, 0), turned by 90 degrees it is (0, 10), and moved by (100, 100) it ends at
    // (100, 110). A positive angle turns x towards y, which is clockwise on a screen with y down.
    const Case cases[] = {
        {10, 0, 1, 1, 90, 100, 100, 10, 0, 100, 100},
        {10, 0, 1, 1, 90, 100, 100, 20, 0, 100, 110},
        {0, 0, 2, 3, 0, 5, 5, 1, 1, 7, 8},
        {5, 5, 2, 2, 0, 0, 0, 5, 5, 0, 0},      // the pivot lands on the position
        {0, 0, 2, 1, 90, 0, 0, 1, 0, 0, 2},     // scale before rotation
        {0, 0, 1, 1, 180, 10, 0, 1, 2, 9, -2},
    };
    for (const auto& c : cases) {
        auto n = node();
        n->setPivot({c.px, c.py});
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rot);
        n->setPosition(c.x, c.y);
        refresh(*n);
        const geom::Point p = n->localToWorld({c.lx, c.ly});
        EXPECT_NEAR(p.x, c.ex, 1e-9) << c.rot << " " << c.lx;
        EXPECT_NEAR(p.y, c.ey, 1e-9) << c.rot << " " << c.lx;
    }
}

TEST(Node2D, WorldMatrixIsLocalThenParent) {
    auto parent = node();
    auto child = parent->addChild(node());
    parent->setX(100);
    parent->setScaleX(2);
    child->setX(10);
    refresh(*parent);
    // The child's offset is scaled by the parent too: 1 + 10 = 11, doubled is 22, plus 100 gives
    // 122.
    EXPECT_DOUBLE_EQ(child->localToWorld({1, 0}).x, 100 + 2 * 11);
}

TEST(Node2D, SettersInvalidateOnlyOnChange) {
    auto n = node();
    // Clears the mark a new node starts with. The four setters below then pass the values the node
    // already has, and must leave it clear.
    n->updateLocalMatrix();
    n->setX(0);
    n->setScaleY(1);
    n->setRotation(0);
    n->setPivot({0, 0});
    EXPECT_FALSE(n->invalidateMatrix);
    n->setRotationY(1);
    EXPECT_TRUE(n->invalidateMatrix);
    n->setZ(5);
    // Sets x and y only; the z set just before has to survive.
    n->setPosition(1, 2);
    EXPECT_EQ(n->z(), 5);
}

// Alpha 1 on a fresh node is no change and leaves it untinted. Once the alpha has been something
// else, setting 1 stores 0.9999, so the node stays tinted; compare alpha with 1 only with that in
// mind. Alpha also drives visibility: zero or less hides the node, and a positive value shows it
// again.
TEST(Node2D, AlphaRule) {
    auto fresh = node();
    fresh->setAlpha(1);
    EXPECT_EQ(fresh->alpha(), 1);
    fresh->updateColors();
    EXPECT_FALSE(fresh->nodeIsTinted);

    auto faded = node();
    faded->setAlpha(0.5);
    faded->setAlpha(1);
    EXPECT_DOUBLE_EQ(faded->alpha(), 0.9999);
    faded->updateColors();
    EXPECT_TRUE(faded->nodeIsTinted);

    auto hidden = node();
    hidden->setVisible(false);
    hidden->setAlpha(0);
    EXPECT_FALSE(hidden->visible());
    // Shows the node even though setVisible(false) hid it, so fading a hidden node in needs no
    // second call.
    hidden->setAlpha(0.3);
    EXPECT_TRUE(hidden->visible());
    hidden->setAlpha(-0.2);
    EXPECT_FALSE(hidden->visible());
}

// Premultiplied colours already contain their alpha, so fading to 0.5 must halve red, green and
// blue as well. With straight alpha the blending does that, and only the alpha multiplier changes.
TEST(Node2D, AlphaEntersAllMultipliersOnlyForPremultipliedTextures) {
    auto pre = node();
    pre->setAlpha(0.5);
    pre->updateColors();
    EXPECT_EQ(pre->combinedColorTransform, (ColorTransform{0.5, 0.5, 0.5, 0.5, 0, 0, 0, 0}));

    auto straight = node();
    straight->hasPremultipliedAlphaTexture = false;
    straight->setAlpha(0.5);
    straight->updateColors();
    EXPECT_EQ(straight->combinedColorTransform, (ColorTransform{1, 1, 1, 0.5, 0, 0, 0, 0}));
}

TEST(Node2D, TintRule) {
    auto n = node();
    n->setTint(0xFFFFFF);
    EXPECT_TRUE(n->colorTransform().isIdentity());
    n->updateColors();
    n->setTint(0xFFFFFF);
    EXPECT_FALSE(n->invalidateColors);

    n->setTint(0xFF0000);
    EXPECT_EQ(n->colorTransform(), (ColorTransform{1, 0, 0, 1, 0, 0, 0, 0}));
    n->setTint(0x336699);
    // 0x66 is 102, and 102 / 255 = 0.4.
    EXPECT_DOUBLE_EQ(n->colorTransform().greenMultiplier, 0x66 / 255.0);

    // A colour transform does not change the remembered tint.
    n->setColorTransform(ColorTransform{});
    n->updateColors();
    // The same tint as the one remembered is ignored, even though the transform has since been
    // replaced: the node keeps the identity and is not tinted again.
    n->setTint(0x336699);
    EXPECT_FALSE(n->invalidateColors);
    EXPECT_TRUE(n->colorTransform().isIdentity());
}

TEST(Node2D, ColoursCombineOwnFirstThenParent) {
    struct Case {
        ColorTransform parent, child, expected;
    };
    // The child's offset is scaled by the parent's multiplier before the parent's offset is added.
    // In the third case green is 0.5 * 0.5 = 0.25 with offset 20 * 0.5 + 10 = 20, and alpha is 2 *
    // 0.25 = 0.5 with offset 8 * 0.25 + 4 = 6. Nothing is clamped: 2 is allowed as a multiplier.
    const Case cases[] = {
        {{0.5, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 255, 0, 0, 0}, {0.5, 1, 1, 1, 127.5, 0, 0, 0}},
        {{1, 1, 1, 1, 100, 0, 0, 0}, {0.5, 1, 1, 1, 0, 0, 0, 0}, {0.5, 1, 1, 1, 100, 0, 0, 0}},
        {{1, 0.5, 1, 0.25, 0, 10, 0, 4}, {1, 0.5, 1, 2, 0, 20, 0, 8}, {1, 0.25, 1, 0.5, 0, 20, 0, 6}},
    };
    for (const auto& c : cases) {
        auto p = node();
        auto ch = p->addChild(node());
        p->setColorTransform(c.parent);
        ch->setColorTransform(c.child);
        p->updateColors();  // refreshes the whole subtree
        EXPECT_EQ(ch->combinedColorTransform, c.expected);
        EXPECT_TRUE(ch->nodeIsTinted);
        EXPECT_FALSE(ch->invalidateColors);
    }
}

TEST(Node2D, BlendModeDefaultAndPresets) {
    using materials::BlendModePresets;
    // Compared by address: a node points at the shared preset and has no copy of it.
    EXPECT_EQ(node()->blendMode, &BlendModePresets::NORMAL_PREMULTIPLIED_ALPHA);
    EXPECT_EQ(BlendModePresets::FILTER.src, BlendModePresets::MODULATE.src);
    EXPECT_EQ(BlendModePresets::FILTER.dst, BlendModePresets::MODULATE.dst);
    EXPECT_EQ(BlendModePresets::ADD_PREMULTIPLIED_ALPHA.dst, platform::gpu::BlendFactor::One);
}

TEST(Node2D, AddChildAtPlacesAndMoves) {
    auto p = node();
    auto a = p->addChild(node());
    auto b = p->addChild(node());
    auto c = node();
    // An index past the end appends, and the call returns the node it was given.
    EXPECT_EQ(p->addChildAt(c, 99), c);
    EXPECT_EQ(kids(*p), (std::vector<Node2D*>{a.get(), b.get(), c.get()}));
    // Adding a child the parent already has moves it; the list still holds three.
    p->addChildAt(c, 0);
    EXPECT_EQ(kids(*p), (std::vector<Node2D*>{c.get(), a.get(), b.get()}));
    EXPECT_EQ(c->parent(), p.get());
    EXPECT_EQ(p->getChildIndex(b.get()), 2);
    EXPECT_EQ(p->getChildIndex(node().get()), -1);
    EXPECT_EQ(p->getChildAt(5), nullptr);
}

TEST(Node2D, AddingToANewParentLeavesTheOldOne) {
    auto first = node();
    auto second = node();
    auto c = first->addChild(node());
    second->addChild(c);
    EXPECT_EQ(first->numChildren(), 0u);
    EXPECT_EQ(c->parent(), second.get());
    first.reset();  // the old parent's death must not touch the moved child
    EXPECT_EQ(c->parent(), second.get());
}

// Moving a from 0 to 2 exchanges it with c and gives c, b, a, where a shift would give b, c, a. An
// index out of range, or a swap with a node that isn't a child, leaves the order as it was.
TEST(Node2D, SetChildIndexSwapsRatherThanShifts) {
    auto p = node();
    auto a = p->addChild(node());
    auto b = p->addChild(node());
    auto c = p->addChild(node());
    p->setChildIndex(a.get(), 2);
    EXPECT_EQ(kids(*p), (std::vector<Node2D*>{c.get(), b.get(), a.get()}));
    p->setChildIndex(a.get(), 7);
    EXPECT_EQ(kids(*p), (std::vector<Node2D*>{c.get(), b.get(), a.get()}));
    p->swapChildren(c.get(), node().get());
    EXPECT_EQ(kids(*p), (std::vector<Node2D*>{c.get(), b.get(), a.get()}));
}

TEST(Node2D, RemovalInvalidatesAndDetaches) {
    auto p = node();
    auto a = p->addChild(node());
    // The marks are cleared first, so that finding them set below proves that removal set them. A
    // removed node may join another parent, where its old world matrix and combined colours would
    // be wrong.
    a->updateLocalMatrix();
    a->updateColors();
    a->invalidateVisibility = false;
    // There is no child 3; the call does nothing and doesn't throw.
    p->removeChildAt(3);
    EXPECT_EQ(p->numChildren(), 1u);
    p->removeChild(a.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(a->invalidateMatrix && a->invalidateColors && a->invalidateVisibility);
}

TEST(Node2D, GetChildByTagFindsTheFirst) {
    auto p = node();
    p->addChild(node());
    auto t1 = p->addChild(node());
    auto t2 = p->addChild(node());
    t1->tag = 7;
    t2->tag = 7;
    EXPECT_EQ(p->getChildByTag(7), t1);
    EXPECT_EQ(p->getChildByTag(8), nullptr);
    p->removeAllChildren();
    EXPECT_EQ(p->numChildren(), 0u);
}

TEST(Node2D, DisposeDisposesEveryChildAndDetaches) {
    auto grand = node();
    auto p = grand->addChild(node());
    // The test holds the children too, so they can still be looked at after the parent has let go
    // of them.
    std::vector<Ptr> three = {p->addChild(node()), p->addChild(node()), p->addChild(node())};
    p->dispose();
    for (const auto& c : three) {
        EXPECT_TRUE(c->disposed());
        EXPECT_EQ(c->parent(), nullptr);
    }
    EXPECT_EQ(p->numChildren(), 0u);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(grand->numChildren(), 0u);
}

TEST(Node2D, StageAndCameraAreHandedDownWithAnnouncements) {
    // Declared before the nodes, so it is destroyed after them: they refer to it by plain pointer.
    Stage stage;
    auto camera = std::make_shared<Camera2D>(1300, 768);
    auto root = node();
    auto child = root->addChild(node());
    std::vector<std::string> log;
    child->addEventListener(events::NodeEventKind::AddedToScene, [&](const events::NodeEvent& e) {
        log.push_back(e.target->stage() ? "joined with stage" : "joined without stage");
    });
    child->addEventListener(events::NodeEventKind::RemovedFromScene, [&](const events::NodeEvent& e) {
        log.push_back(e.target->stage() ? "left with stage" : "left without stage");
    });
    // Reaches nodes already in the tree; a child added later, such as late below, gets the stage
    // from its parent as it joins.
    root->setStageAndCamRef(&stage, camera);
    EXPECT_EQ(child->camera(), camera);
    auto late = root->addChild(node());
    EXPECT_EQ(late->stage(), &stage);
    root->removeChild(child.get());
    EXPECT_EQ(child->camera(), nullptr);
    // The stage is there in both events: it is set before the joining is announced and cleared
    // only after the leaving is. A listener can therefore still use the stage to undo what it did
    // there.
    EXPECT_EQ(log, (std::vector<std::string>{"joined with stage", "left with stage"}));
}

TEST(Node2D, ListenersRunInOrderAndMayUnsubscribeDuringDispatch) {
    auto n = node();
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when it runs, after the second listener has been given one.
    Node2D::ListenerId second = 0;
    n->addEventListener(events::NodeEventKind::MouseUp, [&](const events::NodeEvent&) {
        calls.push_back(1);
        n->removeEventListener(second);
        n->addEventListener(events::NodeEventKind::MouseUp, [&](const events::NodeEvent&) { calls.push_back(3); });
    });
    second = n->addEventListener(events::NodeEventKind::MouseUp, [&](const events::NodeEvent&) { calls.push_back(2); });
    // The first listener removes the second before its turn, so 2 never appears. The listener it
    // adds waits for the next dispatch, so 3 is missing too.
    n->dispatchEvent({events::NodeEventKind::MouseUp});
    EXPECT_EQ(calls, (std::vector<int>{1}));
    n->dispatchEvent({events::NodeEventKind::MouseDown});
    EXPECT_EQ(calls, (std::vector<int>{1}));
    n->dispatchEvent({events::NodeEventKind::MouseUp});
    // The third dispatch runs 1 again and then the 3 added the first time. Run 1 also adds another
    // 3, which again has to wait, and removes an id that is already gone, which does no harm.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(Node2D, StepVisitsHiddenNodesAndSurvivesRemovalDuringTheWalk) {
    struct Counting : Node2D {
        std::function<void()> onStep;
        int steps = 0;
        void step(double) override {
            ++steps;
            if (onStep) onStep();
        }
    };
    auto root = std::make_shared<Node2D>();
    auto a = std::make_shared<Counting>();
    auto b = std::make_shared<Counting>();
    auto c = std::make_shared<Counting>();
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    b->setVisible(false);
    // Takes the time since the last step, then the time since the start; the second is stored on
    // every node visited.
    root->stepNode(0.016, 1.5);
    EXPECT_EQ(b->steps, 1);
    EXPECT_EQ(c->timeSinceStartInSeconds, 1.5);

    // a removes and drops b and c; b, already taken out, is not stepped; nothing dangles.
    std::weak_ptr<Counting> weakB = b;
    // Runs in the middle of the parent's walk over its children, while b and c are still to come.
    a->onStep = [&] {
        root->removeChild(b.get());
        b.reset();
        c->dispose();
    };
    root->stepNode(0.016, 1.6);
    EXPECT_TRUE(weakB.expired());
    // Still 1, from the first walk: c was disposed before its turn in the second.
    EXPECT_EQ(c->steps, 1);
    EXPECT_EQ(root->numChildren(), 1u);
}

TEST(Node2D, TweenPropertiesByName) {
    auto n = node();
    const char* names[] = {"x", "y", "z", "scaleX", "scaleY", "rotation", "rotationX", "rotationY", "pivotX", "pivotY"};
    for (const char* name : names) {
        EXPECT_TRUE(n->tweenSet(name, 3)) << name;
        double v = 0;
        EXPECT_TRUE(n->tweenGet(name, v)) << name;
        EXPECT_EQ(v, 3) << name;
    }
    // The name "rotation" means the turn about z.
    EXPECT_EQ(n->rotationZ(), 3);
    // Goes by the same rule as setAlpha, so a tween that ends at 0 also hides the node.
    EXPECT_TRUE(n->tweenSet("alpha", 0));
    EXPECT_FALSE(n->visible());
    double v;
    EXPECT_FALSE(n->tweenGet("width", v));  // a plain node has no size to scale against
    EXPECT_FALSE(n->tweenSet("width", 10));
    // An unknown name is answered with false, not an exception.
    EXPECT_FALSE(n->tweenSet("colour", 1));

    auto a = n->addChild(node());
    auto b = n->addChild(node());
    std::vector<platform::tween::Tweenable*> seen;
    // Visits direct children in child order.
    n->forEachTweenChild([&](platform::tween::Tweenable& t) { seen.push_back(&t); });
    EXPECT_EQ(seen, (std::vector<platform::tween::Tweenable*>{a.get(), b.get()}));
}

TEST(Node2D, ConversionsUseTheCamera) {
    Stage stage;
    auto camera = std::make_shared<Camera2D>(1300, 768);
    auto root = node();
    root->setStageAndCamRef(&stage, camera);
    auto n = root->addChild(node());
    n->setPosition(100, 50);
    n->setScaleX(2);
    // The conversions read the world matrices, which are out of date until this runs.
    refresh(*root);
    const geom::Point g = n->localToGlobal({10, 10});
    // 100 + 2 * 10 = 120 across and 50 + 10 = 60 down. The camera hasn't been moved, so world and
    // global positions agree, and globalToLocal takes the same point back to (10, 10).
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 60, 1e-9);
    const geom::Point l = n->globalToLocal({120, 60});
    EXPECT_NEAR(l.x, 10, 1e-9);
    EXPECT_NEAR(l.y, 10, 1e-9);
}

}  // namespace
}  // namespace vexo::display
