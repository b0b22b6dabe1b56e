#include "platform/tween/tweener.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/error.hpp"
#include "platform/tween/accessors.hpp"
#include "platform/tween/tween_fixture.hpp"

namespace platform::tween {
namespace {

using testing::Node;
using testing::TweenTest;

TEST_F(TweenTest, TimedTweenRunsOnTheClockAndEndsExactly) {
    auto node = std::make_shared<Node>();
    int completed = 0;
    tw.to(node, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = [&] { ++completed; }});
    step(250);
    EXPECT_DOUBLE_EQ(node->x, 25);
    step(0);  // a frame without time moves nothing
    EXPECT_DOUBLE_EQ(node->x, 25);
    step(700);
    EXPECT_DOUBLE_EQ(node->x, 95);
    step(300);
    EXPECT_EQ(node->x, 100);
    EXPECT_EQ(completed, 1);
    step(100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, DefaultCurveFastAndDelaysInSeconds) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    auto c = std::make_shared<Node>();
    tw.to(a, 1.0, {{"x", 100}});  // no curve named: the default one
    tw.to(b, fast, {{"x", 100}}, {.ease = ease::linear});
    tw.to(c, 1.0, {{"x", 100}}, {.delay = 0.5, .ease = ease::linear});
    step(100);
    EXPECT_DOUBLE_EQ(b->x, 100 * 0.1 / fast.seconds);
    c->x = 50;  // the start value is read when the tween starts, after its delay
    step(400);
    EXPECT_NEAR(a->x, 100 * tw.defaultEase()(0.5), 1e-9);
    EXPECT_EQ(b->x, 100);
    EXPECT_EQ(c->x, 50);
    step(500);
    EXPECT_DOUBLE_EQ(c->x, 75);
}

TEST_F(TweenTest, ValueListIsAPathEndingOnTheLastValue) {
    auto node = std::make_shared<Node>();
    std::vector<double> seen;
    tw.to(node, 1.0, {{"alpha", {1, 1, 1, 1, 0}}},
          {.ease = ease::linear, .onUpdate = [&] { seen.push_back(node->alpha); }});
    stepFor(1000, 100);
    ASSERT_EQ(seen.size(), 10u);
    // From alpha 1 through 1, 1, 1, 1 to 0: it holds at 1 and falls only at the end.
    EXPECT_EQ(seen[4], 1.0);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
    EXPECT_EQ(node->alpha, 0);

    // A flying number: from alpha 0 it rises at once, stays opaque nearly all the way and fades
    // at the end.
    node->alpha = 0;
    seen.clear();
    tw.to(node, 1.0, {{"alpha", {1, 1, 1, 1, 0}}},
          {.ease = ease::linear, .onUpdate = [&] { seen.push_back(node->alpha); }});
    stepFor(1000, 100);
    ASSERT_EQ(seen.size(), 10u);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_GT(seen[i], 0.95) << "at " << (i + 1) * 100 << " ms";
    EXPECT_EQ(node->alpha, 0);

    // A damped swing: the rotation passes to either side of its rest in turn before it settles.
    seen.clear();
    tw.to(node, 1.0, {{"rotation", {-45, 30, -30, 20, -20, 10, -6}}},
          {.ease = ease::linear, .onUpdate = [&] { seen.push_back(node->rotation); }});
    stepFor(1000, 10);
    int turns = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) turns += (seen[i] > 0) != (seen[i - 1] > 0);
    EXPECT_GE(turns, 5);
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()), -20);
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 10);
    EXPECT_EQ(node->rotation, -6);

    // A swell: the scale leaves its start continuously, leans towards 1.2 and settles on 1.1.
    node->scaleX = 1;
    tw.to(node, 1.0, {{"scaleX", {1.2, 1, 1.1}}}, {.ease = ease::linear});
    step(10);
    EXPECT_NEAR(node->scaleX, 1.0, 0.01);
    EXPECT_GT(node->scaleX, 1.0);
    stepFor(1000, 100);
    EXPECT_EQ(node->scaleX, 1.1);
}

TEST_F(TweenTest, RotationGoesTheShortWayOnlyWhenAsked) {
    auto shortWay = std::make_shared<Node>();
    auto longWay = std::make_shared<Node>();
    shortWay->rotation = longWay->rotation = 350;
    tw.to(shortWay, 1.0, {{"rotation", 10}}, {.ease = ease::linear, .shortRotation = true});
    tw.to(longWay, 1.0, {{"rotation", 10}}, {.ease = ease::linear});
    step(500);
    EXPECT_NEAR(shortWay->rotation, 0, 1e-9);
    EXPECT_NEAR(longWay->rotation, 180, 1e-9);
    step(500);
    EXPECT_EQ(shortWay->rotation, 10);
    EXPECT_EQ(longWay->rotation, 10);

    // Several turns away: still at most half a turn.
    shortWay->rotation = 725;
    tw.chain(shortWay).to(1.0, {{"rotation", -10}}, {.ease = ease::linear, .shortRotation = true});
    step(500);
    EXPECT_NEAR(shortWay->rotation, -2.5, 1e-9);  // 725 is 5 turned twice
}

TEST_F(TweenTest, HoldAndResume) {
    struct Row {
        const char* what;
        bool overlay;
        bool madeDuringHold;
        double delay;
        double xAfterHold;  // after 250 ms of hold
        double xAfterResume;  // 250 ms after the resume
    };
    const std::vector<Row> rows = {
        {"running", false, false, 0, 25, 50},
        {"running overlay", true, false, 0, 50, 75},
        {"waiting in its delay", false, false, 0.375, 0, 12.5},
        {"waiting overlay", true, false, 0.375, 12.5, 37.5},
        {"made during the hold", false, true, 0, 25, 50},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto node = std::make_shared<Node>();
        auto make = [&] { tw.to(node, 1.0, {{"x", 100}}, {.delay = r.delay, .ease = ease::linear, .overlay = r.overlay}); };
        if (!r.madeDuringHold) make();
        step(250);
        tw.holdAll();
        if (r.madeDuringHold) make();
        step(250);
        EXPECT_DOUBLE_EQ(node->x, r.xAfterHold);
        tw.resumeAll();
        step(250);
        EXPECT_DOUBLE_EQ(node->x, r.xAfterResume);
        tw.killAll();
    }
}

TEST_F(TweenTest, DelayedCallsAreHeldUnlessOverlay) {
    std::vector<std::string> calls;
    tw.delayedCall(0.4, [&] { calls.push_back("game"); });
    tw.delayedCall(0.4, [&] { calls.push_back("overlay"); }, {.overlay = true});
    step(100);
    tw.holdAll();
    step(400);
    EXPECT_EQ(calls, (std::vector<std::string>{"overlay"}));
    tw.resumeAll();
    step(299);
    EXPECT_EQ(calls.size(), 1u);
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"overlay", "game"}));
}

TEST_F(TweenTest, KillOfAnObjectOptionallyWithItsChildren) {
    auto root = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    auto grandchild = std::make_shared<Node>();
    root->children = {child};
    child->children = {grandchild};
    int completions = 0;
    auto tweenAll = [&] {
        for (auto& n : {root, child, grandchild})
            tw.to(n, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = [&] { ++completions; }});
    };
    tweenAll();
    step(100);
    tw.killTweensOf(*root);
    EXPECT_FALSE(tw.isTweening(*root));
    EXPECT_TRUE(tw.isTweening(*child));
    step(900);
    EXPECT_DOUBLE_EQ(root->x, 10);
    EXPECT_EQ(child->x, 100);
    EXPECT_EQ(completions, 2);

    completions = 0;
    for (auto& n : {root, child, grandchild}) n->x = 0;
    tweenAll();
    tw.delayedCall(0.5, [&] { ++completions; }, {.owner = grandchild});
    step(100);
    tw.killTweensOf(*root, true);
    step(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ(grandchild->x, 10);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, NewestTweenOfAPropertyTakesItOver) {
    auto node = std::make_shared<Node>();
    std::vector<std::string> done;
    auto mark = [&](const char* name) { return [&done, name] { done.push_back(name); }; };
    tw.to(node, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = mark("first")});
    step(500);
    EXPECT_DOUBLE_EQ(node->x, 50);
    tw.to(node, 1.0, {{"x", 0}, {"y", 100}}, {.ease = ease::linear, .onComplete = mark("second")});
    // Still in its delay: takes nothing over until it starts.
    tw.to(node, 0.5, {{"y", -100}}, {.delay = 0.3, .ease = ease::linear, .onComplete = mark("late")});
    step(250);
    // "second" started from where "first" had just put x, and "first" lost its only property.
    EXPECT_DOUBLE_EQ(node->x, 75 - 75 * 0.25);
    EXPECT_DOUBLE_EQ(node->y, 25);
    step(100);
    // "late" started 50 ms into this frame, from y 35, and left "second" with x alone.
    EXPECT_DOUBLE_EQ(node->x, 75 - 75 * 0.35);
    EXPECT_DOUBLE_EQ(node->y, 35 - 135 * 0.1);
    step(500);
    EXPECT_EQ(node->y, -100);
    step(150);
    EXPECT_DOUBLE_EQ(node->x, 75 - 75 * 1.0);
    EXPECT_EQ(done, (std::vector<std::string>{"late", "second"}));

    // An immediate set takes over too.
    tw.to(node, 1.0, {{"x", 10}}, {.onComplete = mark("overridden")});
    step(100);
    tw.set(node, {{"x", 42}});
    step(1000);
    EXPECT_EQ(node->x, 42);
    EXPECT_EQ(done.size(), 2u);

    // A tween that moves nothing (a pause in a chain, a timed wait on a node) has nothing to lose:
    // tweens of the node's properties leave it and its later steps alone.
    tw.chain(node, {.onComplete = mark("after the pause")}).to(0.5, {}).to(0.5, {{"y", 7}}, {.ease = ease::linear});
    step(100);
    tw.to(node, 0.1, {{"x", 5}});
    tw.set(node, {{"alpha", 0.5}});
    step(1000);
    EXPECT_EQ(node->x, 5);
    EXPECT_EQ(node->y, 7);
    EXPECT_EQ(done.back(), "after the pause");
}

// A tween made with a delay holds its properties from the moment it is made: a newer tween of one
// of them takes it over even before the delay ends, or the old one would start later and take the
// property back. A tween made just before a delayed one keeps running until the delayed one starts.
TEST_F(TweenTest, ANewerTweenTakesAPropertyOverFromOneStillInItsDelay) {
    auto node = std::make_shared<Node>();
    std::vector<std::string> done;
    auto mark = [&](const char* name) { return [&done, name] { done.push_back(name); }; };
    node->rotation = -400;
    tw.to(node, 1.5, {{"rotation", 0}}, {.delay = 0.2, .ease = ease::linear, .onComplete = mark("spin")});
    tw.to(node, 1.5, {{"x", 30}, {"y", 60}}, {.delay = 0.2, .ease = ease::linear, .onComplete = mark("slide")});
    step(100);
    tw.to(node, 1.0, {{"rotation", 180}, {"x", 10}}, {.ease = ease::linear, .onComplete = mark("turn")});
    step(50);  // the turn starts; the spin and the slide still wait
    EXPECT_DOUBLE_EQ(node->rotation, -400 + 580 * 0.05);
    step(150);
    EXPECT_DOUBLE_EQ(node->rotation, -400 + 580 * 0.2);
    EXPECT_DOUBLE_EQ(node->x, 10 * 0.2);  // the slide lost x and kept y, which it moves from 0.2 s
    EXPECT_DOUBLE_EQ(node->y, 60 * 0.1 / 1.5);
    stepFor(1600);
    EXPECT_EQ(node->rotation, 180);
    EXPECT_EQ(node->x, 10);
    EXPECT_EQ(node->y, 60);
    EXPECT_EQ(done, (std::vector<std::string>{"turn", "slide"}));

    tw.to(node, 0.2, {{"alpha", 0.5}}, {.ease = ease::linear});
    tw.to(node, 0.3, {{"alpha", 0}}, {.delay = 1, .ease = ease::linear, .onComplete = mark("fade")});
    step(300);
    EXPECT_EQ(node->alpha, 0.5);
    step(1100);
    EXPECT_EQ(node->alpha, 0);
    EXPECT_EQ(done.back(), "fade");
}

TEST_F(TweenTest, ChainStepsAndCompletionsRunInOrder) {
    auto node = std::make_shared<Node>();
    std::vector<std::string> log;
    auto note = [&](std::string what) {
        return [&log, node, what] { log.push_back(what + "@" + std::to_string(static_cast<int>(node->x))); };
    };
    tw.chain(node, {.onComplete = note("complete")})
        .set({{"x", 10}})
        .to(0.5, {{"x", 20}}, {.ease = ease::linear})
        .call(note("call"))
        .set({{"x", 30}})
        .wait(0.25)
        .call(note("after wait"))
        .to(0.25, {{"x", 40}}, {.ease = ease::linear});
    // A leading set applies at once; calls never run inside the call that made the chain.
    EXPECT_EQ(node->x, 10);
    EXPECT_TRUE(log.empty());
    step(600);  // crosses the end of the first move: the rest of the frame goes on down the chain
    EXPECT_EQ(log, (std::vector<std::string>{"call@20"}));
    EXPECT_EQ(node->x, 30);
    step(100);
    EXPECT_EQ(log.size(), 1u);
    step(150);
    EXPECT_EQ(log.back(), "after wait@30");
    EXPECT_DOUBLE_EQ(node->x, 30 + 10 * 0.1 / 0.25);
    step(300);
    EXPECT_EQ(log, (std::vector<std::string>{"call@20", "after wait@30", "complete@40"}));

    // Two tweens ending in one frame complete in the order they were made.
    log.clear();
    auto other = std::make_shared<Node>();
    tw.to(node, 0.5, {{"y", 1}}, {.onComplete = [&] { log.push_back("a"); }});
    tw.to(other, 0.3, {{"y", 1}}, {.onComplete = [&] { log.push_back("b"); }});
    tw.delayedCall(0, [&] { log.push_back("c"); });
    EXPECT_TRUE(log.empty());
    step(600);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenTest, NothingIsCalledAfterItsTargetIsDestroyed) {
    auto node = std::make_shared<Node>();
    auto owner = std::make_shared<Node>();
    int calls = 0;
    tw.to(node, 1.0, {{"x", 100}}, {.onUpdate = [&] { ++calls; }, .onComplete = [&] { ++calls; }});
    tw.chain(node).wait(0.1).call([&] { ++calls; });
    tw.delayedCall(0.1, [&] { ++calls; }, {.owner = owner});
    step(50);
    int before = calls;
    node.reset();
    owner.reset();
    step(1000);
    step(1000);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillMakeAndDestroyDuringAFrame) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    int calls = 0;
    tw.to(a, 0.1, {{"x", 1}}, {.onComplete = [&] {
        tw.killTweensOf(*b);  // a later tween of this frame
        b.reset();            // and its target
        tw.to(a, 0.1, {{"y", 5}});
        tw.killTweensOf(*a);  // including the one that is calling and the one just made
    }});
    tw.to(b, 0.2, {{"x", 1}}, {.onComplete = [&] { ++calls; }});
    tw.chain(a).wait(0.05).call([&] { ++calls; });
    step(300);
    step(300);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(tw.activeCount(), 0u);

    // A call that ends everything and starts afresh.
    tw.chain(a).wait(0.05).call([&] {
        tw.killAll();
        tw.to(a, 0.1, {{"alpha", 0}});
    });
    tw.to(a, 0.05, {{"x", 9}}, {.onComplete = [&] { ++calls; }});
    step(50);
    EXPECT_EQ(calls, 0);
    step(100);
    EXPECT_EQ(a->alpha, 0);
}

TEST_F(TweenTest, UnknownPropertyAndMissingTargetAreClearErrors) {
    auto node = std::make_shared<Node>();
    try {
        tw.to(node, 1.0, {{"widht", 1}});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "tween property \"widht\" is not known");
    }
    EXPECT_THROW(tw.set(nullptr, {{"x", 1}}), Error);
    EXPECT_THROW(tw.chain(node).set({{"x", 1}, {"nope", 2}}), Error);
    EXPECT_EQ(tw.activeCount(), 1u);  // the chain itself, now empty
}

TEST_F(TweenTest, FromTweenJumpsAndComesBack) {
    auto node = std::make_shared<Node>();
    node->x = 10;
    tw.from(node, 1.0, {{"x", 50}}, {.ease = ease::linear});
    step(1);
    EXPECT_NEAR(node->x, 50 - 40 * 0.001, 1e-9);
    step(999);
    EXPECT_EQ(node->x, 10);
}

TEST_F(TweenTest, PlainAccessorsAndLoneNumbers) {
    double volume = 1;
    auto sound = std::make_shared<Accessors>();
    sound->add("volume", [&] { return volume; }, [&](double v) { volume = v; });
    auto count = std::make_shared<TweenNumber>(0);
    std::vector<int> shown;
    tw.to(sound, 1.0, {{"volume", 0}}, {.ease = ease::linear});
    tw.to(count, 1.0, {{"value", 1000}},
          {.ease = ease::linear, .onUpdate = [&] { shown.push_back(static_cast<int>(std::floor(count->value))); }});
    stepFor(1000, 250);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(shown, (std::vector<int>{250, 500, 750, 1000}));
}

// Records the calls the tweener makes on a custom property.
class RecordingProperty : public CustomProperty {
public:
    RecordingProperty(std::weak_ptr<Tweenable> t, const std::string& name, const PropertyValue& v,
                      std::vector<std::string>& log)
        : CustomProperty(std::move(t), name), log_(log) {
        log_.push_back("make " + std::to_string(v.isList() ? v.list().size() : 0));
    }
    void init(bool reverse) override { log_.push_back(reverse ? "init reverse" : "init"); }
    void update(double p, bool complete) override {
        char text[64];
        std::snprintf(text, sizeof text, "update %.4f%s", p, complete ? " end" : "");
        log_.push_back(text);
        if (auto t = target()) static_cast<Node&>(*t).scaleX = p;
    }
    void dispose() override { log_.push_back("dispose"); }

private:
    std::vector<std::string>& log_;
};

TEST_F(TweenTest, CustomPropertiesRegisteredByName) {
    std::vector<std::string> log;
    auto factory = [&](std::weak_ptr<Tweenable> t, const std::string& name, const PropertyValue& v) {
        return std::make_unique<RecordingProperty>(std::move(t), name, v, log);
    };
    tw.registerProperty("spriteTint", factory);
    tw.registerProperty("spriteTint", [](auto, auto&, auto&) { return nullptr; });  // changes nothing
    EXPECT_TRUE(tw.hasProperty("spriteTint"));
    auto node = std::make_shared<Node>();

    tw.set(node, {{"spriteTint", {0xFF0000, 0.5}}});
    EXPECT_EQ(log, (std::vector<std::string>{"make 2", "init", "update 1.0000 end", "dispose"}));

    log.clear();
    tw.to(node, 1.0, {{"spriteTint", 0xFFFFFF}}, {.ease = ease::backOut});
    step(800);
    step(200);
    EXPECT_EQ(log, (std::vector<std::string>{"make 0", "init", "update 1.0465", "update 1.0000 end", "dispose"}));

    // Taken over by a newer step: disposed at once. A reverse step asks for it.
    log.clear();
    tw.to(node, 1.0, {{"spriteTint", PropertyValue()}});
    step(100);
    tw.from(node, 1.0, {{"spriteTint", {PropertyValue::kNone}}});
    step(100);
    tw.killTweensOf(*node);
    EXPECT_EQ(log, (std::vector<std::string>{"make 0", "init", "update 0.1900", "update 0.3600", "dispose", "make 1",
                                             "init reverse", "update 0.1900", "dispose"}));
}

TEST(Tweener, ProcessTweenerRunsOnTheProcessFrameEvent) {
    ScopedManualClock clock(5000);
    auto node = std::make_shared<testing::Node>();
    tweener().to(node, 0.5, {{"x", 10}});
    clock->advance(500);
    frames().dispatch();
    EXPECT_EQ(node->x, 10);
}

}  // namespace
}  // namespace platform::tween
