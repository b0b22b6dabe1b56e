/*
 * Sends mouse and touch events through a fitted world and checks which nodes hear them, in what
 * order and with what data. The world searches the tree from the topmost node down, delivers the
 * event to the node it hits, and remembers that node so that it can send an out when the pointer
 * moves elsewhere. Nodes are tested where the last step drew them, so the tests call step() after
 * placing nodes and before sending events. Listeners are mostly attached after that setup and
 * write to a shared log whose exact order is compared.
 */
#include <gtest/gtest.h>

#include "vexo/support/world_fixture.hpp"

namespace vexo::display {
namespace {

using events::NodeEventKind;
using testing::Box;
using testing::logPointer;
using Log = std::vector<std::string>;

class PointerTest : public testing::WorldFixture {};

TEST_F(PointerTest, OverEventAndOutSequences) {
    auto box = add(*scene, 650, 384, 100.0, 100.0);
    world->step();
    logPointer(*box, "box", log);
    logPointer(*scene, "scene", log);

    // First event: over and the event, but not marked as holding the pointer (no previous node).
    mouse(NodeEventKind::MouseMove, 650, 384);
    EXPECT_EQ(log, (Log{"box:over", "box:move"}));
    // The flag lags one event behind the over: it is set by the second event, which is why tests
    // that need a node to hold the pointer send two.
    EXPECT_FALSE(box->mouseInNode);
    // Next event on it: out, over, event; after that the events only.
    log.clear();
    mouse(NodeEventKind::MouseDown, 660, 384);
    EXPECT_EQ(log, (Log{"box:out", "box:over", "box:down"}));
    EXPECT_TRUE(box->mouseInNode);
    log.clear();
    mouse(NodeEventKind::MouseUp, 661, 384);
    EXPECT_EQ(log, (Log{"box:up"}));

    // Leaving for bare scene: an out from its own test, a second from the world.
    log.clear();
    mouse(NodeEventKind::MouseMove, 100, 100);
    EXPECT_EQ(log, (Log{"box:out", "box:out", "scene:over", "scene:move"}));
    EXPECT_FALSE(box->mouseInNode);
    EXPECT_TRUE(scene->mouseInNode);
}

TEST_F(PointerTest, TouchFamilyCarriesTouchPointNumbers) {
    auto a = add(*scene, 300, 300, 100.0, 100.0);
    auto b = add(*scene, 900, 300, 100.0, 100.0);
    world->step();
    std::vector<std::pair<NodeEventKind, int>> seen;
    // Both nodes write to one list, so it shows the order across nodes, with a's out coming before
    // b's over.
    for (auto* n : {a.get(), b.get()}) {
        for (auto k : {NodeEventKind::TouchOver, NodeEventKind::TouchOut, NodeEventKind::TouchBegin}) {
            n->addEventListener(k, [&seen](const events::NodeEvent& e) { seen.push_back({e.kind, e.touchPointID}); });
        }
    }
    touch(NodeEventKind::TouchBegin, 300, 300, 4);
    touch(NodeEventKind::TouchBegin, 900, 300, 5);
    const std::vector<std::pair<NodeEventKind, int>> expected = {
        {NodeEventKind::TouchOver, 4}, {NodeEventKind::TouchBegin, 4},
        {NodeEventKind::TouchOut, -1},  // the world, as b takes the pointer (a never held it)
        {NodeEventKind::TouchOver, 5}, {NodeEventKind::TouchBegin, 5}};
    EXPECT_EQ(seen, expected);
}

TEST_F(PointerTest, MouseEventsCarryTheButtonAndLocalPosition) {
    auto box = add(*scene, 650, 384, 100.0, 100.0);
    // Set before the step, because the local position comes from the matrix of the last drawn
    // frame. The pointer is 20 to the right of the centre, which at scale 2 is 10 in local units;
    // y is unscaled, so 10 stays 10.
    box->setScaleX(2);
    world->step();
    std::vector<events::NodeEvent> got;
    box->addEventListener(NodeEventKind::MouseDown, [&](const events::NodeEvent& e) { got.push_back(e); });
    box->addEventListener(NodeEventKind::MouseMove, [&](const events::NodeEvent& e) { got.push_back(e); });
    mouse(NodeEventKind::MouseDown, 670, 394);
    mouse(NodeEventKind::MouseMove, 670, 394);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].buttonDown);
    EXPECT_FALSE(got[1].buttonDown);
    EXPECT_NEAR(got[0].localX, 10, 1e-6);
    EXPECT_NEAR(got[0].localY, 10, 1e-6);
    EXPECT_EQ(got[0].target, box.get());
}

TEST_F(PointerTest, TopmostOfOverlappingSiblingsWins) {
    auto early = add(*scene, 650, 384, 100.0, 100.0);
    auto late = add(*scene, 660, 384, 100.0, 100.0);
    world->step();
    // A marker no real event here would produce. If the search went on to this node, its position
    // would be overwritten, so finding the marker intact proves that the search stopped at the
    // later sibling.
    early->placeMouse(-999, -999);
    logPointer(*early, "early", log);
    logPointer(*late, "late", log);
    mouse(NodeEventKind::MouseDown, 655, 384);
    EXPECT_EQ(log, (Log{"late:over", "late:down"}));
    EXPECT_EQ(early->mouseX(), -999);  // not visited
}

TEST_F(PointerTest, SkippedSubtrees) {
    struct Case {
        const char* name;
        // Plain function pointers: the setups cannot capture anything and work on the nodes handed
        // to them.
        void (*setup)(Node2D& group, Box& child);
        Log expected;
    };
    // A hidden or fully transparent group takes its children out of the search too, so the scene
    // gets the event. With mouseChildren off the group answers for its child, while with
    // mouseEnabled off the group is passed over but its child can still be hit.
    const Case cases[] = {
        {"hidden", [](Node2D& g, Box&) { g.setVisible(false); }, {"scene:over", "scene:down"}},
        {"alpha 0", [](Node2D& g, Box&) { g.setAlpha(0); }, {"scene:over", "scene:down"}},
        {"no mouseChildren", [](Node2D& g, Box&) { g.mouseChildren = false; }, {"group:over", "group:down"}},
        {"child hidden", [](Node2D&, Box& c) { c.setVisible(false); }, {"group:over", "group:down"}},
        {"group not enabled", [](Node2D& g, Box&) { g.mouseEnabled = false; }, {"child:over", "child:down"}},
        {"plain", [](Node2D&, Box&) {}, {"child:over", "child:down"}},
    };
    for (const auto& c : cases) {
        scene->removeAllChildren();
        // Forgets the node hit in the previous case, so each case starts with the sequence of a
        // first event and no stray out.
        world->topMostMouseNode.reset();
        auto group = add(*scene, 650, 384, 300.0, 300.0);
        auto child = add(*group, 0, 0, 50.0, 50.0);
        c.setup(*group, *child);
        // Comes after the setup, so that the changed visibility, alpha or flags are in place when
        // the frame is drawn.
        world->step();
        log.clear();
        logPointer(*group, "group", log);
        logPointer(*child, "child", log);
        Node2D::ListenerId ids[] = {
            scene->addEventListener(NodeEventKind::MouseOver, [this](const events::NodeEvent&) { log.push_back("scene:over"); }),
            scene->addEventListener(NodeEventKind::MouseDown, [this](const events::NodeEvent&) { log.push_back("scene:down"); })};
        mouse(NodeEventKind::MouseDown, 650, 384);
        EXPECT_EQ(log, c.expected) << c.name;
        // The scene is shared by the cases; listeners left on it would log each event twice in the
        // next one.
        for (auto id : ids) scene->removeEventListener(id);
        scene->mouseInNode = false;
    }
}

TEST(HitTest, EdgesOfTheHitArea) {
    struct Case {
        double w, h, x, y;
        bool hit;
    };
    // The results fit a half size cut to a whole number, with the edge included: width 101 gives
    // 50, so 50 hits and 50.5 misses, width 3 gives 1, and height 40 gives 20, so 20 hits and
    // 20.01 misses.
    const Case cases[] = {
        {101, 40, -50, 0, true},  {101, 40, 50, 0, true},   {101, 40, 50.5, 0, false},
        {101, 40, -50.5, 0, false}, {101, 40, 0, -20, true}, {101, 40, 0, 20, true},
        {101, 40, 0, 20.01, false}, {3, 3, 1, 1, true},      {3, 3, 1.5, 0, false},
    };
    for (const auto& c : cases) {
        Box b(c.w, c.h);
        b.placeMouse(c.x, c.y);
        EXPECT_EQ(b.hitTest(), c.hit) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
    // A bare node has no size, so it is not hit even at its own origin.
    Node2D plain;
    EXPECT_FALSE(plain.hitTest());
}

TEST_F(PointerTest, SceneAreaAndBeforeFitting) {
    logPointer(*scene, "scene", log);
    world->step();
    mouse(NodeEventKind::MouseDown, 1300, 768);  // edge included
    EXPECT_EQ(log, (Log{"scene:over", "scene:down"}));
    // The opposite corner counts as inside too. This second event is also what marks the scene as
    // holding the pointer, which the out below depends on.
    mouse(NodeEventKind::MouseDown, 0, 0);
    EXPECT_TRUE(scene->mouseInNode);
    log.clear();
    mouse(NodeEventKind::MouseDown, 1310, 300);  // outside, over no node
    EXPECT_EQ(log, (Log{"scene:out"}));  // only the scene's own test tells that it left

    // A world that has not been fitted yet maps nothing.
    morvo::MorvoWorld2D unfitted(zone);
    platform::gpu::RecordingContext other;
    Stage otherStage;
    otherStage.setSurface(0, &other);
    unfitted.addedToStage(otherStage);
    auto s = std::make_shared<Scene2D>();
    unfitted.setActiveScene(s);
    Log quiet;
    logPointer(*s, "s", quiet);
    // A position that would lie well inside a fitted scene, so the silence comes from the missing
    // fit and not from a miss.
    otherStage.mouseX = 100;
    otherStage.mouseY = 100;
    unfitted.mouseEventHandler(NodeEventKind::MouseDown);
    EXPECT_TRUE(quiet.empty());
}

TEST_F(PointerTest, ANodeIsTestedWhereItWasLastDrawn) {
    auto box = add(*scene, 200, 200, 50.0, 50.0);
    world->step();
    // No step follows, so the box is still hit at its old place, x = 200, and not yet at 800.
    box->setX(800);
    logPointer(*box, "box", log);
    mouse(NodeEventKind::MouseDown, 800, 200);
    EXPECT_TRUE(log.empty());
    mouse(NodeEventKind::MouseDown, 200, 200);
    EXPECT_EQ(log, (Log{"box:over", "box:down"}));
}

TEST_F(PointerTest, ANodeScaledToNothingIsNotHit) {
    auto box = add(*scene, 650, 384, 100.0, 100.0);
    // Both scales at zero leave a matrix with no inverse, so the pointer cannot be turned into
    // local coordinates. The node is skipped and keeps its earlier mouse position, 7 and 8, rather
    // than receiving a meaningless one.
    box->setScaleX(0);
    box->setScaleY(0);
    world->step();
    box->placeMouse(7, 8);
    logPointer(*box, "box", log);
    mouse(NodeEventKind::MouseDown, 650, 384);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(box->mouseX(), 7);
    EXPECT_EQ(box->mouseY(), 8);
}

TEST_F(PointerTest, TheNodeThatHadThePointerIsHeldWeakly) {
    auto box = add(*scene, 650, 384, 100.0, 100.0);
    world->step();
    mouse(NodeEventKind::MouseDown, 650, 384);
    std::weak_ptr<Node2D> weak = box;
    scene->removeChild(box.get());
    box.reset();
    // The world remembered the box from the last event; had it kept a strong reference, the node
    // would still be alive here.
    EXPECT_TRUE(weak.expired());
    logPointer(*scene, "scene", log);
    mouse(NodeEventKind::MouseMove, 100, 100);  // no out to a freed node
    EXPECT_EQ(log, (Log{"scene:over", "scene:move"}));

    // A node removed but still alive still hears that it lost the pointer.
    auto other = add(*scene, 300, 300, 100.0, 100.0);
    world->step();
    mouse(NodeEventKind::MouseDown, 300, 300);
    scene->removeChild(other.get());
    log.clear();
    logPointer(*other, "removed", log);
    mouse(NodeEventKind::MouseMove, 100, 100);
    // One out instead of two: the removed node is no longer in the tree, so its own test does not
    // run and the world alone tells it.
    EXPECT_EQ(log, (Log{"removed:out", "scene:over", "scene:move"}));
}

TEST_F(PointerTest, OutHandlersMayChangeTheTreeAfterTheSearch) {
    auto a = add(*scene, 300, 300, 100.0, 100.0);
    auto b = add(*scene, 900, 300, 100.0, 100.0);
    auto c = add(*scene, 900, 300, 10.0, 10.0);
    world->step();
    mouse(NodeEventKind::MouseDown, 300, 300);
    // Sent twice on purpose, since the first event does not yet mark the node as holding the
    // pointer.
    mouse(NodeEventKind::MouseDown, 300, 300);
    ASSERT_TRUE(a->mouseInNode);
    // a's out handler empties the scene while the pointer moves onto b.
    a->addEventListener(NodeEventKind::MouseOut, [&](const events::NodeEvent&) {
        // Takes b out of the tree after it was chosen as the new target but before it has heard
        // anything; it must still get its over and move.
        scene->removeAllChildren();
        // Drops the test's own reference to the node whose handler is running, so the world has to
        // keep that node alive until the call returns.
        a.reset();
        c->dispose();
    });
    logPointer(*b, "b", log);
    // At y = 320 the pointer is inside b, which reaches 350, but below c, which ends at 305, so
    // the search passes the topmost sibling and settles on b.
    mouse(NodeEventKind::MouseMove, 900, 320);
    EXPECT_EQ(log, (Log{"b:over", "b:move"}));
    EXPECT_EQ(scene->numChildren(), 0u);
}

TEST_F(PointerTest, TrackingWithoutHits) {
    // A pointer-enabled node without a size is never hit but follows every pointer event that
    // reaches it.
    auto container = add<Node2D>(*scene, 0, 0);
    container->mouseEnabled = true;
    auto overlay = add<Node2D>(*scene, 0, 0);
    auto button = add(*overlay, 1000, 600, 100.0, 100.0);
    world->step();
    mouse(NodeEventKind::MouseMove, 420, 130);
    // The container stands at the origin unscaled, so its local position equals the scene
    // position.
    EXPECT_NEAR(container->mouseX(), 420, 1e-6);
    EXPECT_NEAR(container->mouseY(), 130, 1e-6);
    mouse(NodeEventKind::MouseMove, 1000, 600);  // taken by the overlay's button
    // The overlay was added later and is searched first; its button takes the event, so the
    // container is not reached and keeps the position of the move before.
    EXPECT_NEAR(container->mouseX(), 420, 1e-6);
}

}  // namespace
}  // namespace vexo::display
