/*
 * Runs a whole world on a recording GPU context: fitting to its zone, the frame loop, loss and
 * return of the device, disposal, and pointer input through the GUI layer. addedToStage asks for
 * the context and makes a first fitting; updateBound then fits the 1300 x 768 design space. After
 * that step() works out the time delta, steps the nodes unless paused, draws and presents. The
 * WorldFixture tests start from a world that is already fitted, while the others build their own.
 */
#include "vexo/morvo/morvo_world2d.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/support/world_fixture.hpp"

namespace vexo::morvo {
namespace {

using testing::FixedZone;
using testing::WorldFixture;

TEST_F(WorldFixture, DesignSpaceFittingOfAWideZone) {
    // An 800 x 480 zone grows by 4 to 804 x 484. The height sets the scale, so the width is 1300 *
    // 484 / 768 = 819.27, cut to 819 for the buffer. The surplus is split over both sides: (804 -
    // 819.27) / 2 = -7.64.
    EXPECT_EQ(gpu.backBufferWidth(), 819);
    EXPECT_EQ(gpu.backBufferHeight(), 484);
    EXPECT_NEAR(gpu.surfaceX(), -7.64, 0.005);
    EXPECT_DOUBLE_EQ(gpu.surfaceY(), -2);
    EXPECT_NEAR(world->stageWidth, 819.27, 0.005);
    EXPECT_DOUBLE_EQ(world->stageHeight, 484);
    EXPECT_DOUBLE_EQ(world->camera->sceneWidth(), 1300);
    EXPECT_DOUBLE_EQ(world->camera->sceneHeight(), 768);
    EXPECT_FALSE(world->firstResizeTime);
    EXPECT_EQ(readies, 1);
}

TEST(MorvoWorld2D, FittingTable) {
    struct Case {
        geom::Rectangle zone;
        double assetWidth;
        int bufferWidth, bufferHeight;
        double surfaceX;
    };
    const Case cases[] = {
        {{0, 0, 800, 480}, 800, 819, 484, -7.64},
        {{0, 0, 640, 480}, 800, 819, 484, -87.64},    // narrower than 1300 : 768, the sides are cut
        {{0, 0, 1300, 768}, 1300, 1306, 772, -1.385},
        {{0, 0, 2048, 1536}, 1300, 2606, 1540, -277.385},  // 4 : 3, the xhdpi tier
    };
    for (const auto& c : cases) {
        platform::gpu::RecordingContext gpu;
        display::Stage stage;
        stage.setSurface(0, &gpu);
        auto zone = std::make_shared<FixedZone>();
        zone->rect = c.zone;
        VexoConfig::ASSET_DPI_RATIO = 1300 / c.assetWidth;
        MorvoWorld2D world(zone);
        world.selectedAssetWidth = c.assetWidth;
        world.addedToStage(stage);
        // The first fitting only grows the zone; pointer input finds nothing until the next one.
        EXPECT_EQ(gpu.backBufferWidth(), static_cast<int>(c.zone.width + 4));
        // The growth of 4 is 2 on each side, hence a start at -2.
        EXPECT_DOUBLE_EQ(gpu.surfaceX(), -2);
        EXPECT_EQ(world.stageWidth, 0);
        world.updateBound();
        EXPECT_EQ(gpu.backBufferWidth(), c.bufferWidth) << c.zone.width;
        EXPECT_EQ(gpu.backBufferHeight(), c.bufferHeight) << c.zone.width;
        // For the 2048 x 1536 row the width is 1300 * 1540 / 768 = 2606.77, which gives (2052 -
        // 2606.77) / 2 = -277.385.
        EXPECT_NEAR(gpu.surfaceX(), c.surfaceX, 0.006) << c.zone.width;
        EXPECT_NEAR(world.camera->sceneWidth(), 1300, 1e-9);
        EXPECT_NEAR(world.camera->sceneHeight(), 768, 1e-9);
    }
}

TEST_F(WorldFixture, FrameClearsStepsDrawsAndPresents) {
    struct Counter : display::Node2D {
        int steps = 0;
        double lastDelta = -1;
        void step(double dt) override {
            ++steps;
            lastDelta = dt;
        }
    };
    auto n = add<Counter>(*scene, 0, 0);
    // The clock counts milliseconds and the nodes get seconds, so 2000 arrives as 2.
    clock->set(2000);
    world->step();  // the first delta is the time since start
    EXPECT_DOUBLE_EQ(n->lastDelta, 2);
    EXPECT_DOUBLE_EQ(n->timeSinceStartInSeconds, 2);
    clock->advance(16);
    world->step();
    EXPECT_NEAR(n->lastDelta, 0.016, 1e-12);
    ASSERT_EQ(gpu.clears().size(), 2u);
    EXPECT_EQ(gpu.clears()[0].r, 1);
    EXPECT_EQ(gpu.clears()[0].a, 1);
    EXPECT_EQ(gpu.presents(), 2u);

    world->pause();
    clock->advance(16);
    world->step();
    EXPECT_EQ(n->steps, 2);  // drawn, not stepped
    EXPECT_EQ(gpu.presents(), 3u);
    world->resume();
    // The clock has not moved since the paused frame, yet the node is stepped: resume brings
    // stepping back even when no time has passed.
    world->step();
    EXPECT_EQ(n->steps, 3);
}

TEST_F(WorldFixture, NoFrameWithoutSceneOrWhileLost) {
    world->setActiveScene(nullptr);
    clock->set(500);
    world->step();
    EXPECT_EQ(gpu.presents(), 0u);
    // The frame time is noted although nothing was drawn, and in seconds: 500 ms is 0.5.
    EXPECT_DOUBLE_EQ(world->lastFramesTime, 0.5);
    world->setActiveScene(scene);
    gpu.simulateLoss();
    world->step();
    EXPECT_EQ(gpu.presents(), 0u);
}

TEST_F(WorldFixture, ANewContextReFitsAndRecoversAtTheNextFrame) {
    struct LossCounter : display::Node2D {
        int losses = 0;
        void handleDeviceLoss() override {
            ++losses;
            Node2D::handleDeviceLoss();
        }
    };
    auto n = add<LossCounter>(*scene, 0, 0);
    auto gui = std::make_shared<LossCounter>();
    scene->sceneGUILayer->addChild(gui);
    world->step();
    gpu.simulateLoss();
    // The zone changes while the context is gone, so the fitting made on restore has to read the
    // new size.
    zone->rect = {0, 0, 640, 480};
    gpu.restore();
    EXPECT_EQ(readies, 2);
    EXPECT_TRUE(world->deviceWasLost);
    EXPECT_NEAR(gpu.surfaceX(), -87.64, 0.006);  // the design-space fit, not the first one
    // Restoring sets the flag but does not touch the nodes; the next step tells the scene and the
    // GUI layer once each and clears the flag.
    EXPECT_EQ(n->losses, 0);
    world->step();
    EXPECT_EQ(n->losses, 1);
    EXPECT_EQ(gui->losses, 1);
    EXPECT_FALSE(world->deviceWasLost);
    world->step();
    EXPECT_EQ(n->losses, 1);
}

TEST_F(WorldFixture, DisposeReleasesProgramsAndTheScene) {
    auto child = add<display::Quad2D>(*scene, 0, 0, 10.0, 10.0);
    // Drawing the quad leaves one live program for dispose() to release.
    world->step();
    EXPECT_EQ(gpu.livePrograms(), 1u);
    world->dispose();
    EXPECT_EQ(gpu.livePrograms(), 0u);
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    EXPECT_TRUE(scene->disposed());
    EXPECT_EQ(world->scene(), nullptr);
    world->step();  // nothing left to draw, nothing raised
}

TEST(World2D, AContextThatCannotBeMadeRaises) {
    platform::gpu::RecordingContext gpu;
    // Set before addedToStage, since that is where the context is asked for and the failure comes
    // out.
    gpu.failNextRequest("no device");
    display::Stage stage;
    stage.setSurface(0, &gpu);
    auto zone = std::make_shared<FixedZone>();
    MorvoWorld2D world(zone);
    try {
        world.addedToStage(stage);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("direct GPU rendering"), std::string::npos);
    }
}

TEST_F(WorldFixture, SceneNodeTransformAndColourChangeNothing) {
    auto child = add<display::Node2D>(*scene, 10, 20);
    scene->setX(500);
    scene->setAlpha(0.2);
    scene->setTint(0xFF0000);
    world->step();
    // With the scene's x of 500 applied this would be 510.
    EXPECT_DOUBLE_EQ(child->localToWorld({0, 0}).x, 10);
    EXPECT_FALSE(child->nodeIsTinted);
}

TEST_F(WorldFixture, GuiLayerFollowsTheWidthOnlyAndIgnoresTheWorldCamera) {
    world->step();
    EXPECT_DOUBLE_EQ(scene->sceneGUICamera->sceneWidth(), 1300);
    world->camera->resizeCameraStage(1300, 600);
    world->step();
    EXPECT_DOUBLE_EQ(scene->sceneGUICamera->sceneHeight(), 768);
    world->camera->setX(100);
    // Both quads sit at the centre of the 1300 x 768 view, one over the other, so a press there
    // could reach either.
    auto onGui = add(*scene->sceneGUILayer, 650, 384, 100.0, 100.0);
    auto below = add(*scene, 650, 384, 100.0, 100.0);
    world->camera->setX(0);
    world->step();
    testing::logPointer(*onGui, "gui", log);
    testing::logPointer(*below, "scene", log);
    mouse(events::NodeEventKind::MouseDown, 650, 384);
    // One press gives the GUI quad an over and then a down; the scene quad underneath hears
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"gui:over", "gui:down"}));
}

}  // namespace
}  // namespace vexo::morvo
