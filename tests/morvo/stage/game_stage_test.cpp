/*
 * Exercises GameStage from its construction through frames, pauses and screen changes. Most tests
 * take a running stage from StageFixture, act on it through its public calls, host or context,
 * then step frames on a manual clock and compare a shared log or a counter. A screen change either
 * completes inside changeGame or, when a transition overlay is present, waits until that overlay's
 * callback is run; the tests play the overlay's part by taking the callback out of the last status
 * it received. Pauses are counted, and a change in progress holds one of its own, so several tests
 * check the count as well as the paused state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "morvo/core/entities/base_entity.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "stage_fixture.hpp"
#include "platform/app/input_events.hpp"

namespace morvo::testing {
namespace {

using core::GameStage;
using overlay::OverlayStatus;

TEST(GameStageDensity, TierRatioAndScreenRectPerZone) {
    // One game zone size with the asset tier and the visible part of the 1300 x 768 design area
    // expected for it. For 640 x 480 the height fills 768, the width becomes 640 / 480 * 768 =
    // 1024, and centring gives x = (1300 - 1024) / 2 = 138. The mdpi ratio is 1300 / 800 = 1.625.
    struct Case {
        double w, h;
        const char* tier;
        double ratio;
        vexo::geom::Rectangle rect;
    };
    const Case cases[] = {
        {640, 480, "mdpi", 1.625, {138, 0, 1024, 768}},
        {854, 480, "xhdpi", 1, {0, 0, 1300, 768}},   // 854 is above 800
        {800, 600, "mdpi", 1.625, {138, 0, 1024, 768}},  // 800 is not above 800
        {1600, 1200, "xhdpi", 1, {138, 0, 1024, 768}},   // wider than every tier
        {1600, 800, "xhdpi", 1, {0, 0, 1300, 768}},      // wider than 1300 : 768
    };
    for (const Case& c : cases) {
        // The shader cache is a singleton that outlives each case's gpu, so it is told of the loss
        // before a new context is made.
        vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        auto ctx = std::make_shared<context::MobileGameContext>();
        ctx->setGameZoneRect(std::make_shared<vexo::geom::Rectangle>(vexo::geom::Rectangle{0, 0, c.w, c.h}));
        context::GameContext::api = ctx;
        platform::gpu::RecordingContext gpu;
        core::PlatformStage host;
        host.displayStage().setSurface(0, &gpu);
        {
            // The inner block ends the stage's life before the game context is reset. The gpu and
            // host are declared outside it and so outlive the stage.
            GameStage stage(host, std::make_shared<core::GameLogic>());
            EXPECT_EQ(stage.goodDPI().name, c.tier) << c.w << "x" << c.h;
            EXPECT_EQ(vexo::morvo::VexoConfig::ASSET_DPI_NAME, c.tier);
            EXPECT_DOUBLE_EQ(vexo::morvo::VexoConfig::ASSET_DPI_RATIO, c.ratio);
            EXPECT_NEAR(GameStage::SCREEN_RECT.x, c.rect.x, 1e-9) << c.w << "x" << c.h;
            EXPECT_NEAR(GameStage::SCREEN_RECT.width, c.rect.width, 1e-9) << c.w << "x" << c.h;
            EXPECT_EQ(GameStage::SCREEN_RECT.height, 768);
            // The std::string makes this a comparison of text; two const char pointers would be
            // compared by address.
            EXPECT_EQ(stage.world()->selectedAssetWidth, c.tier == std::string("mdpi") ? 800 : 1300);
        }
        context::GameContext::api.reset();
    }
}

TEST_F(StageFixture, BuildsTheSceneAndStartsTheFirstScreenWhenTheWorldIsReady) {
    ASSERT_TRUE(stage->scene());
    EXPECT_EQ(stage->scene()->backgroundColor(), 0xFFFFFFu);
    ASSERT_EQ(stage->scene()->numChildren(), 2u);
    EXPECT_EQ(stage->scene()->getChildAt(0), stage->getContainerSprite());
    // Child order is drawing order, so the overlays lie above the game.
    EXPECT_EQ(stage->scene()->getChildAt(1), stage->getOverlaySprite());
    EXPECT_EQ(*log, (std::vector<std::string>{"start first"}));
    EXPECT_EQ(GameStage::getInstance(), stage.get());
    EXPECT_EQ(GameStage::getClip(), stage->getContainerSprite());
    frames.step(3);
    EXPECT_EQ(screen->frames, 3);
    EXPECT_EQ(gpu.clears().size(), 3u);  // every frame steps and draws the world
}

TEST_F(StageFixture, SizeChangeSendsScreenRectChange) {
    // Counts whatever message it is sent, so a second message for one size change would show up as
    // 2.
    struct Hears : core::BaseEntity {
        int count = 0;
        void onMessage(const std::string&, const std::any&) override { ++count; }
    };
    auto hears = stage->createEntity<Hears>();
    hears->requireMessage("screenRectChange");
    *context->getGameZoneRect() = {0, 0, 1024, 768};
    // The zone is rewritten in place before the event goes out, so the stage finds the new size
    // when it reacts. 1024 x 768 is narrower than 1300 : 768, so the visible width is the full
    // 1024.
    context->dispatchEvent(context::GameContextEvent::GAME_SIZE_CHANGE);
    EXPECT_EQ(hears->count, 1);
    EXPECT_NEAR(GameStage::SCREEN_RECT.width, 1024, 1e-9);
}

// Steps frames of the given lengths (ms) and returns the delta after each.
std::vector<double> deltas(core::GameStage& stage, testsupport::FrameStepper& frames,
                           std::initializer_list<std::pair<int, int>> runs) {
    std::vector<double> out;
    for (const auto& [count, ms] : runs) {
        for (int i = 0; i < count; ++i) {
            // The clock has to move before the dispatch, or the frame would see the length of the
            // previous step. A run of {600, 33} yields 600 deltas.
            frames.advanceMs(ms);
            platform::frames().dispatch();
            out.push_back(stage.delta());
        }
    }
    return out;
}

TEST_F(StageFixture, DeltaFollowsTheFrameRateWithoutADeadBand) {
    // Steady 60 Hz (16/17 ms): the delta stays at 1.
    frames.step(600);
    EXPECT_NEAR(stage->delta(), 1, 0.002);

    // Steady 30 Hz: it climbs all the way to 2 (no band that stops it 0.3 short).
    auto d = deltas(*stage, frames, {{600, 33}});
    EXPECT_GT(d[1], d[0]);
    // Each frame closes about a hundredth of the gap to the measured ratio. After 600 frames
    // 0.99^600, about 0.0024 of the gap, is left, which is within the tolerance.
    EXPECT_NEAR(d.back(), 33 / GameStage::PERFECT_FRAME_DURATION, 0.01);

    // Back to 60 Hz, then one 1 s hitch: the jump is bounded by the clamp, and the delta comes
    // back to 1 instead of staying 30 % high.
    frames.step(900);
    const double before = stage->delta();
    d = deltas(*stage, frames, {{1, 1000}});
    // The hitch counts as MAX_FRAME_RATIO and not as its true length, and one frame takes in a
    // hundredth of the difference. From a delta of 1 the rise is (MAX_FRAME_RATIO - 1) / 100.
    EXPECT_NEAR(d[0], before + (GameStage::MAX_FRAME_RATIO - before) / 100, 1e-9);
    frames.step(900);
    EXPECT_NEAR(stage->delta(), 1, 0.002);
}

TEST_F(StageFixture, CountedPauseHoldsTweensExceptOverlayOnes) {
    auto held = std::make_shared<vexo::display::Node2D>();
    auto overlayTween = std::make_shared<vexo::display::Node2D>();
    platform::tween::tweener().to(held, 1.0, {{"x", 100}}, {.ease = platform::tween::ease::linear});
    platform::tween::tweener().to(overlayTween, 1.0, {{"x", 100}},
                                  {.ease = platform::tween::ease::linear, .overlay = true});
    // Half of a 1 s linear tween from 0 to 100, hence about 50.
    frames.step(30);
    const double heldAt = held->x();
    EXPECT_NEAR(heldAt, 50, 2);

    stage->pause();
    stage->pause();
    EXPECT_TRUE(stage->isPaused());
    // Made after the pause began, so it is not among the held tweens. The 30 frames below last
    // about 0.5 s, enough for it to finish and for the overlay tween to complete its second.
    auto during = std::make_shared<vexo::display::Node2D>();
    platform::tween::tweener().to(during, 0.5, {{"x", 10}});
    const int framesBefore = screen->frames;
    frames.step(30);
    EXPECT_EQ(screen->frames, framesBefore);  // no frame calls
    EXPECT_DOUBLE_EQ(held->x(), heldAt);     // held
    EXPECT_DOUBLE_EQ(overlayTween->x(), 100);  // overlay tweens run on
    EXPECT_DOUBLE_EQ(during->x(), 10);        // tweens made during the pause run

    stage->resume();
    // Two pauses need two resumes; after the first one the tween must still stand where it was
    // held.
    EXPECT_TRUE(stage->isPaused());
    EXPECT_EQ(stage->pauseCount(), 1u);
    frames.step(10);
    EXPECT_DOUBLE_EQ(held->x(), heldAt);
    stage->resume();
    EXPECT_FALSE(stage->isPaused());
    frames.step(30);
    EXPECT_NEAR(held->x(), 100, 1e-9);  // went on from where it was held
    EXPECT_GT(screen->frames, framesBefore);

    // A resume without a pause keeps the count at 0 and the game running.
    stage->resume();
    EXPECT_EQ(stage->pauseCount(), 0u);
    EXPECT_FALSE(stage->isPaused());
}

TEST_F(StageFixture, SpaceTogglesThePauseOverlayAndUnknownCommandsAreDropped) {
    auto pauseOverlay = std::make_shared<LoggedOverlay>("pause", log);
    auto second = std::make_shared<LoggedOverlay>("pause", log);
    stage->addOverlay(pauseOverlay);
    stage->addOverlay(second);
    EXPECT_EQ(stage->getOverlaySprite()->getChildAt(0), pauseOverlay->node2D());
    log->clear();
    // Each space press gives one toggle and the other key gives nothing. The advertising command
    // finds no overlay of its type, and the second pause overlay stays silent.
    host->keyUp(platform::app::kKeySpace);
    host->keyUp('a');
    host->keyUp(platform::app::kKeySpace);
    stage->setOverlayStatus(OverlayStatus(overlay::OverlayType::ADVERTISING, "open"));
    // Only the first overlay of a type hears its commands.
    EXPECT_EQ(*log, (std::vector<std::string>{"pause toggle", "pause toggle"}));
}

TEST_F(StageFixture, ScreenChangeWithoutTransitionCompletesAtOnce) {
    auto next = std::make_shared<LoggedScreen>("next", log);
    stage->changeGame(next);
    // The old screen is cleared before the new one starts, and both happen before changeGame
    // returns.
    EXPECT_EQ(*log, (std::vector<std::string>{"start first", "clear first", "start next"}));
    EXPECT_EQ(stage->getGameLogic(), next);
    EXPECT_FALSE(stage->isPaused());
}

// Leaves a trace for each message and for its clearing, tagged with its id, so the log shows which
// entities a screen change reached and when.
struct Listener : core::BaseEntity {
    Listener(std::string id, Log log) : id(std::move(id)), log(std::move(log)) {}
    void onMessage(const std::string& name, const std::any&) override { log->push_back(id + " hears " + name); }
    void clear() override { log->push_back("clear " + id); }
    std::string id;
    Log log;
};

TEST_F(StageFixture, ScreenChangeThroughTheTransitionKeepsOnlyWhatIsMarked) {
    auto transition = std::make_shared<LoggedOverlay>("transition", log);
    stage->addOverlay(transition);
    auto plain = stage->createEntity<Listener>("plain", log);
    auto overlayEntity = stage->createEntity<Listener>("overlay", log);
    // Two separate marks are needed: isOverlay keeps the entity, and the second argument of
    // requireMessage keeps the subscription.
    overlayEntity->isOverlay(true);
    plain->requireMessage("ping");
    overlayEntity->requireMessage("ping", true);
    screen->requireMessage("ping");
    log->clear();

    auto next = std::make_shared<LoggedScreen>("next", log);
    stage->changeGame(next);
    EXPECT_TRUE(stage->isPaused());
    // The old screen and the plain entity have not been cleared yet, but their subscriptions are
    // already gone: "overlay hears ping" comes before "clear first" in the log, and no other
    // listener answers.
    stage->getMessenger().sendMessage("ping");  // during the change: the kept subscription only
    ASSERT_TRUE(transition->last);
    EXPECT_EQ(transition->last->statusID, "start");
    // any_cast needs the exact stored type, so the screen comes out as a shared_ptr to
    // core::GameLogic and not to LoggedScreen. The callback is taken as a copy and can be called
    // again after the overlay has received its "end" status.
    auto callBack = std::any_cast<OverlayStatus::TransitionCallback>(transition->last->getProperty("callBack"));
    auto handed = std::any_cast<std::shared_ptr<core::GameLogic>>(transition->last->getProperty("nextGameLogic"));
    EXPECT_EQ(handed, next);
    callBack(handed);
    callBack(handed);  // a second call changes nothing
    EXPECT_EQ(*log, (std::vector<std::string>{"transition start", "overlay hears ping", "clear first", "clear plain",
                                              "start next", "transition end"}));
    EXPECT_FALSE(stage->isPaused());
    // The overlay entity survives, with the parts of the transition overlay; nothing else does.
    const auto& survivors = stage->getCollector().getEntities();
    EXPECT_NE(std::find(survivors.begin(), survivors.end(), overlayEntity), survivors.end());
    EXPECT_EQ(std::find(survivors.begin(), survivors.end(), plain), survivors.end());
    for (const auto& e : survivors) EXPECT_TRUE(e->isOverlay()) << e->toString();
}

TEST_F(StageFixture, ScreenChangeAskedFromTheNewScreensStartIsQueued) {
    auto transition = std::make_shared<LoggedOverlay>("transition", log);
    stage->addOverlay(transition);
    auto third = std::make_shared<LoggedScreen>("third", log);
    auto next = std::make_shared<LoggedScreen>("next", log);
    // Runs while the change to this screen is still under way, so the request has to wait for that
    // change to end.
    next->onStart = [&](LoggedScreen&) { stage->changeGame(third); };
    log->clear();
    stage->changeGame(next);
    std::any_cast<OverlayStatus::TransitionCallback>(transition->last->getProperty("callBack"))(next);
    // The first change ended ("end") before the second one began ("start").
    EXPECT_EQ(*log, (std::vector<std::string>{"transition start", "clear first", "start next", "transition end",
                                              "transition start"}));
    // The status is read afresh because the second "start" has replaced the first; its callback
    // belongs to the change to the third screen.
    std::any_cast<OverlayStatus::TransitionCallback>(transition->last->getProperty("callBack"))(third);
    EXPECT_EQ(stage->getGameLogic(), third);
    EXPECT_FALSE(stage->isPaused());
}

// A pause held across the end of a screen change (before a change that needs no transition, or the
// pause overlay opened under the transition) holds the new screen too: no frames until the resume.
TEST_F(StageFixture, APauseHeldThroughAScreenChangeHoldsTheNewScreen) {
    // Expects exactly one pause to be left after the change: five frames pass without reaching the
    // screen, then a single resume brings the count to 0 and the next five arrive. The ASSERT
    // leaves this lambda and not the test around it.
    const auto heldThenResumed = [&](const std::shared_ptr<LoggedScreen>& next) {
        ASSERT_EQ(stage->getGameLogic(), next);
        EXPECT_TRUE(stage->isPaused());
        frames.step(5);
        EXPECT_EQ(next->frames, 0);
        stage->resume();
        EXPECT_EQ(stage->pauseCount(), 0u);
        frames.step(5);
        EXPECT_EQ(next->frames, 5);
    };
    auto direct = std::make_shared<LoggedScreen>("direct", log);
    stage->pause();
    stage->changeGame(direct);
    heldThenResumed(direct);

    auto transition = std::make_shared<LoggedOverlay>("transition", log);
    stage->addOverlay(transition);
    auto covered = std::make_shared<LoggedScreen>("covered", log);
    stage->changeGame(covered);
    // This pause comes on top of the one held by the change. The callback gives back the change's
    // own, and this one must remain.
    stage->pause();
    std::any_cast<OverlayStatus::TransitionCallback>(transition->last->getProperty("callBack"))(covered);
    heldThenResumed(covered);
}

TEST_F(StageFixture, QueuedChangeWithoutTransitionCompletes) {
    auto home = std::make_shared<LoggedScreen>("home", log);
    auto bounce = std::make_shared<LoggedScreen>("bounce", log);
    // With no transition to wait for, the queued change still runs before the outer changeGame
    // returns, so "bounce" is started, then cleared, and "home" ends up as the current screen.
    bounce->onStart = [&](LoggedScreen&) { stage->changeGame(home); };
    log->clear();
    stage->changeGame(bounce);
    EXPECT_EQ(*log, (std::vector<std::string>{"clear first", "start bounce", "clear bounce", "start home"}));
    EXPECT_EQ(stage->getGameLogic(), home);
    EXPECT_FALSE(stage->isPaused());
}

TEST_F(StageFixture, SubScreenClearKeepsOverlayEntitiesAndKeptSubscriptions) {
    struct Level : core::LevelLogic {
        explicit Level(Log log) : log(std::move(log)) {}
        void start() override {
            plain = createEntity<Listener>("E", log);
            kept = createEntity<Listener>("K", log);
            kept->isOverlay(true);
            kept->requireMessage("ping", true);
            plain->requireMessage("ping");
        }
        Log log;
        std::shared_ptr<Listener> plain, kept;
    };
    auto level = std::make_shared<Level>(log);
    screen->show(level);
    // Showing an empty level clears the one before it. The plain entity goes and the kept one
    // stays with its subscription.
    screen->show(std::make_shared<core::LevelLogic>());
    log->clear();
    stage->getMessenger().sendMessage("ping");
    EXPECT_EQ(*log, (std::vector<std::string>{"K hears ping"}));
    // The levels themselves are not counted among the collector's entities, so the kept listener
    // is the single one left.
    ASSERT_EQ(stage->getCollector().getEntities().size(), 1u);
    EXPECT_EQ(stage->getCollector().getEntities()[0], level->kept);
}

TEST_F(StageFixture, SubscriptionsAskedForDuringConstructionAreMade) {
    struct Eager : core::BaseEntity {
        // The constructor runs before createEntity has a finished entity to register, so the
        // request must be remembered and carried out afterwards.
        explicit Eager(Log log) : log(std::move(log)) { requireMessage("hello"); }
        void onMessage(const std::string& name, const std::any&) override { log->push_back("eager " + name); }
        Log log;
    };
    stage->createEntity<Eager>(log);
    log->clear();
    stage->getMessenger().sendMessage("hello");
    EXPECT_EQ(*log, (std::vector<std::string>{"eager hello"}));
}

TEST_F(StageFixture, ASecondStageShowsAnErrorAndReusesTheWorld) {
    auto* world = stage->world();
    auto other = std::make_shared<core::GameLogic>();
    // The newest stage becomes the instance although the error is shown, while the world stays the
    // one already made. Being a local, it is destroyed before the fixture's stage is torn down.
    core::GameStage second(*host, other);
    EXPECT_TRUE(host->errorShown);
    EXPECT_EQ(GameStage::getInstance(), &second);
    EXPECT_EQ(second.world(), world);
    EXPECT_FALSE(second.scene());  // it does not listen to the world again
}

TEST_F(StageFixture, CloudsOfASubScreen) {
    struct Level : core::LevelLogic {
        void start() override {
            first = createCloud("a", "morvo");
            second = createCloud("b", "morvo.Hexagon");
            layer = createCloudLayer("a", "front");
        }
        // Lets the test ask for a layer in a cloud id that was never created, which throws;
        // looking up an unknown layer with getCloudLayer gives null instead.
        void badLayer() { createCloudLayer("nothing", "x"); }
        std::shared_ptr<core::Sprite2dCloudEntity> first, second;
        std::shared_ptr<vexo::morvo::Node2DClip> layer;
    };
    auto level = std::make_shared<Level>();
    screen->show(level);
    const auto& clip = stage->getContainerSprite();
    // Two and not three, because the layer is a child of its cloud and not of the container.
    ASSERT_EQ(clip->numChildren(), 2u);
    EXPECT_EQ(clip->getChildAt(1), level->second->cloud());  // a later cloud is drawn above
    EXPECT_EQ(level->first->cloud()->getChildAt(0), level->layer);
    EXPECT_EQ(level->getCloudLayer("front"), level->layer);
    EXPECT_EQ(level->getCloudLayer("none"), nullptr);
    EXPECT_EQ(level->first->cloud()->texture(), level->second->cloud()->texture());
    EXPECT_THROW(level->badLayer(), platform::Error);
    screen->show(std::make_shared<core::LevelLogic>());
    EXPECT_EQ(clip->numChildren(), 0u);  // the level clear takes the clouds off
}

}  // namespace
}  // namespace morvo::testing

namespace morvo::testing {
namespace {

// Lets a test switch the platform's forced pause on and off, whatever argument the stage passes.
class ForcedContext : public context::MobileGameContext {
public:
    bool forced = false;
    bool isForcedPause(bool) override { return forced; }
};

TEST_F(StageFixture, TheForcedPauseOfThePlatformPausesOnce) {
    auto forced = std::make_shared<ForcedContext>();
    // Shares the fixture's zone rectangle, so replacing the context leaves the screen size as it
    // was.
    forced->setGameZoneRect(context->getGameZoneRect());
    context::GameContext::api = forced;
    frames.step();
    forced->forced = true;
    // The forced pause stays on for three frames but is counted once, on the change from off to
    // on. Counting it on each frame would give 3, and one release could not undo that.
    frames.step(3);
    EXPECT_TRUE(stage->isPaused());
    EXPECT_EQ(stage->pauseCount(), 1u);
    forced->forced = false;
    frames.step();
    EXPECT_FALSE(stage->isPaused());
    // The context pointer is static, so the fixture's own context is put back before the test
    // ends.
    context::GameContext::api = context;
}

TEST_F(StageFixture, FullscreenSwitchesGoToThePlatformStage) {
    std::vector<bool> asked;
    host->onFullscreen = [&](bool on) { asked.push_back(on); };
    stage->toggleFullscreen();
    stage->quitFullscreen();
    stage->quitFullscreen();
    // The second quit finds fullscreen already off and is not passed on, so the host hears two
    // requests from three calls.
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace morvo::testing
