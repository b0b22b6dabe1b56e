/*
 * Drives entities on a live stage with synthetic pointer events and checks what comes out: state
 * hooks, messages, tweens, hit areas and sprite sheets. In the pointer tests a probe entity and a
 * listener entity write into one shared log, so a single comparison covers both the calls made and
 * how hooks and messages interleave. Several tests clear that log after their first moves, so that
 * the expected list holds just the events under test.
 */
#include <gtest/gtest.h>

#include "morvo/core/entities/button_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/message/mouse_message.hpp"
#include "stage_fixture.hpp"

namespace morvo::testing {
namespace {

using platform::app::PointerKind;

// A sprite entity that logs its pointer states; its hit area is 100 x 100 around its position.
class Probe : public core::ButtonEntity {
public:
    Probe(Log log) : core::ButtonEntity("morvo.Hexagon"), log(std::move(log)) {
        // At position (400, 300) this reaches from 350 to 450 across and from 250 to 350 down:
        // (410, 310) hits, (700, 600) misses.
        sprite_->hitTestBound = {-50, -50, 100, 100};
    }
    // Logs before handing the state to the button, so the entry stands ahead of anything the
    // button does in response.
    void onMouse(const std::string& state) override {
        log->push_back("state " + state);
        core::ButtonEntity::onMouse(state);
    }
    Log log;
};

class Hears : public core::BaseEntity {
public:
    explicit Hears(Log log) : log(std::move(log)) {}
    void onMessage(const std::string& name, const std::any& data) override {
        // A payload must be a std::string, or any_cast throws. The click carries "c" and gives
        // "msg click c"; a message without data gives just "msg down".
        log->push_back("msg " + name + (data.has_value() ? " " + std::any_cast<std::string>(data) : ""));
    }
    Log log;
};

class EntitiesTest : public StageFixture {
protected:
    // Builds a probe with all four messages set and a listener for them. Mouse handling stays off
    // until the test calls requireMouse. The local pointer to the listener ends with this call,
    // but the stage's collector still holds the entity.
    std::shared_ptr<Probe> probe(double x, double y) {
        auto p = stage->createEntity<Probe>(log);
        p->sprite2D()->setPosition(x, y);
        stage->getContainerSprite()->addChild(p->sprite2D());
        p->autoSendMouseClickMessage = "click";
        p->autoSendMouseClickData = std::string("c");
        p->autoSendMouseDownMessage = "down";
        p->autoSendMouseOverMessage = "over";
        p->autoSendMouseOutMessage = "out";
        auto hears = stage->createEntity<Hears>(log);
        for (const char* m : {"click", "down", "over", "out"}) hears->requireMessage(m);
        frames.step();  // the matrices the pointer search reads
        return p;
    }
};

TEST_F(EntitiesTest, MousePointerTable) {
    auto p = probe(400, 300);
    p->requireMouse(true);
    p->requireMouse(true);  // once only
    log->clear();
    // The world marks a node as holding the pointer from its second event on (its own rule).
    pointer(PointerKind::MouseMove, 410, 310);
    pointer(PointerKind::MouseMove, 410, 310);
    // Two moves on one point give three pairs, so a test that wants a settled pointer moves twice
    // before it clears the log.
    EXPECT_EQ(*log, (std::vector<std::string>{"state mouseOver", "msg over", "state mouseOut", "msg out",
                                              "state mouseOver", "msg over"}));
    log->clear();
    pointer(PointerKind::MouseDown, 410, 310);
    pointer(PointerKind::MouseUp, 410, 310);
    EXPECT_EQ(*log, (std::vector<std::string>{"state mouseDown", "msg down", "state mouseClick", "msg click c"}));
    log->clear();
    pointer(PointerKind::MouseMove, 700, 600);
    EXPECT_EQ(log->at(0), "state mouseOut");
    EXPECT_EQ(log->at(1), "msg out");
    // A release over the sprite is a click wherever the press began.
    log->clear();
    pointer(PointerKind::MouseDown, 700, 600);
    pointer(PointerKind::MouseUp, 400, 300);
    // Searched for instead of compared as a whole list, because moving back onto the sprite may
    // log other states as well.
    EXPECT_NE(std::find(log->begin(), log->end(), "msg click c"), log->end());
    // Off: nothing more.
    p->requireMouse(false);
    log->clear();
    pointer(PointerKind::MouseUp, 400, 300);
    EXPECT_TRUE(log->empty());
}

TEST_F(EntitiesTest, HandCursorFollowsTheMouseOverSprites) {
    auto p = probe(400, 300);
    p->requireMouse(true);
    pointer(PointerKind::MouseMove, 400, 300);
    // The cursor is read after a frame has run, so the switch may come with the event or with the
    // frame.
    frames.step();
    EXPECT_TRUE(host->handCursor());
    pointer(PointerKind::MouseMove, 900, 700);
    frames.step();
    EXPECT_FALSE(host->handCursor());
}

TEST_F(EntitiesTest, TouchPointerTable) {
    // A static flag, so it holds for every PlatformStage; it is set before requireMouse is called.
    core::PlatformStage::supportsTouchEvents = true;
    auto p = probe(400, 300);
    p->requireMouse(true);
    pointer(PointerKind::TouchMove, 400, 300);
    pointer(PointerKind::TouchMove, 400, 300);
    log->clear();
    pointer(PointerKind::TouchBegin, 400, 300);
    pointer(PointerKind::TouchEnd, 400, 300);
    pointer(PointerKind::TouchTap, 400, 300);
    // The press sends its message without the hook; the tap calls it.
    EXPECT_EQ(*log, (std::vector<std::string>{"msg down", "state mouseClick", "msg click c"}));
    log->clear();
    pointer(PointerKind::TouchMove, 900, 700);
    EXPECT_EQ(log->at(0), "state mouseOut");
}

TEST_F(EntitiesTest, EmptyMessageNamesSendNothingButTheHookRuns) {
    auto p = probe(400, 300);
    // An empty name turns off the message alone. The click data set by probe() is still there and
    // goes unsent with it.
    p->autoSendMouseClickMessage = "";
    p->requireMouse(true);
    pointer(PointerKind::MouseMove, 400, 300);
    pointer(PointerKind::MouseMove, 400, 300);
    log->clear();
    pointer(PointerKind::MouseUp, 400, 300);
    EXPECT_EQ(*log, (std::vector<std::string>{"state mouseClick"}));
}

TEST_F(EntitiesTest, ButtonTweensToTheStateProperties) {
    auto p = probe(400, 300);
    p->clickEaze = platform::tween::Properties{{"scaleX", 2}};
    p->requireMouse(true);
    pointer(PointerKind::MouseUp, 400, 300);
    // 40 frames at 60 Hz are about 0.67 s, so the tween has ended and the scale can be compared
    // exactly.
    frames.step(40);  // 0.5 s and a little more
    EXPECT_DOUBLE_EQ(p->sprite2D()->scaleX(), 2);
    EXPECT_DOUBLE_EQ(p->sprite2D()->scaleY(), 1);  // no over properties: no tween on over
}

TEST_F(EntitiesTest, AutoSetBoundCentresTheFrameOnThePivot) {
    auto p = stage->createEntity<core::ButtonEntity>("morvo.Hexagon");
    // The pivot comes first because the bound is worked out from it: with a width of 100 the bound
    // would run from 10 - 50 = -40 to 60.
    p->sprite2D()->setPivot({10, 4});
    p->autoSetBound();
    const double w = p->sprite2D()->width(), h = p->sprite2D()->height();
    EXPECT_GT(w, 0);
    const auto& b = p->sprite2D()->hitTestBound;
    EXPECT_DOUBLE_EQ(b.x, 10 - w / 2);
    EXPECT_DOUBLE_EQ(b.y, 4 - h / 2);
    EXPECT_DOUBLE_EQ(b.width, w);
    EXPECT_DOUBLE_EQ(b.height, h);
}

TEST_F(EntitiesTest, ClearDetachesTheViewAndTextForms) {
    auto node = stage->createEntity<core::Node2DEntity>();
    auto sprite = stage->createEntity<core::Sprite2DEntity>("morvo.Hexagon");
    auto cloud = stage->createEntity<core::Sprite2dCloudEntity>("morvo.Hexagon");
    stage->getContainerSprite()->addChild(node->node2D());
    stage->getContainerSprite()->addChild(sprite->sprite2D());
    stage->getContainerSprite()->addChild(cloud->cloud());
    EXPECT_EQ(sprite->toString(), "[ENTITY Sprite2DEntity - SpriteClip]");
    EXPECT_EQ(node->toString(), "[ENTITY Node2DEntity - Node2DClip]");
    // None of the three is marked as an overlay entity, so all are cleared and their clips leave
    // the container. The local pointers keep them alive for the checks below.
    stage->getCollector().clearLevel();
    EXPECT_EQ(stage->getContainerSprite()->numChildren(), 0u);
    node->clear();  // no parent: nothing changes
    EXPECT_EQ(node->node2D()->parent(), nullptr);
}

TEST_F(EntitiesTest, SpritesWithoutANameTakeTheirBatchsSheet) {
    auto cloud = stage->createEntity<core::Sprite2dCloudEntity>("morvo");
    auto a = stage->createEntity<core::Sprite2DEntity>();
    auto b = stage->createEntity<core::Sprite2dCloudEntity>("morvo.PictoHelp");
    // Created without a name, the sprite has no sheet until it is added to a batch.
    EXPECT_FALSE(a->sprite2D()->spriteSheet());
    cloud->cloud()->addChild(a->sprite2D());
    ASSERT_TRUE(a->sprite2D()->spriteSheet());
    EXPECT_EQ(a->sprite2D()->texture(), cloud->cloud()->texture());
    EXPECT_EQ(cloud->cloud()->spriteSheet(), b->cloud()->spriteSheet());  // batches share the cache's atlas
}

// Gives the test a public way to call checkCast from inside an entity. Its own type name also
// shows that the error text names the derived class.
struct Checked : core::Sprite2DEntity {
    template <class T>
    void check() const {
        checkCast<T>();
    }
};

TEST_F(EntitiesTest, CheckCastNamesTheEntityTheViewAndTheType) {
    Checked c;
    EXPECT_NO_THROW(c.check<vexo::morvo::SpriteClip>());
    try {
        c.check<vexo::morvo::BatchClip>();
        // FAIL returns from the test, so the catch block sees just what checkCast throws.
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(),
                     "MORVO ERROR : Entity [ENTITY Checked - SpriteClip] try to cast [object SpriteClip] in BatchClip");
    }
}

}  // namespace
}  // namespace morvo::testing
