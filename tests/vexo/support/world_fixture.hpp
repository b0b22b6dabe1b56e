/*
 * Runs a whole world without a real GPU or a real clock, so that tests can send it pointer events.
 * Setup joins a fixed game zone, a stage with a recording surface and a white scene, then starts
 * the world. A test adds nodes to the scene, attaches the event logger to them and calls the mouse
 * or touch helpers, which place the stage pointer in design units before calling the world's
 * handler.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/gpu/recording_context.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/display/stage.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/morvo/game_zone.hpp"
#include "vexo/morvo/morvo_world2d.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::testing {

struct FixedZone : morvo::IGameZone {
    geom::Rectangle rect;
    geom::Rectangle getGameZoneRect() const override { return rect; }
};

// A pointer-enabled node with an intrinsic size, centred on its position.
struct Box : display::Node2D {
    Box(double w, double h) {
        setIntrinsicSize(w, h);
        mouseEnabled = true;
    }
    void placeMouse(double x, double y) {
        mouseX_ = x;
        mouseY_ = y;
    }
};

// Writes "name:kind" for every pointer event a node receives.
inline void logPointer(display::Node2D& node, const std::string& name, std::vector<std::string>& log) {
    using K = events::NodeEventKind;
    const std::pair<K, const char*> kinds[] = {
        {K::MouseDown, "down"}, {K::MouseMove, "move"}, {K::MouseUp, "up"},        {K::MouseOver, "over"},
        {K::MouseOut, "out"},   {K::TouchTap, "tap"},   {K::TouchBegin, "begin"}, {K::TouchMove, "tmove"},
        {K::TouchEnd, "end"},   {K::TouchOver, "tover"}, {K::TouchOut, "tout"},
    };
    for (const auto& [kind, text] : kinds) {
        // Built per kind and captured by value, as this string ends with the loop pass; the log is
        // captured by reference and must outlive the listeners. A press on node "a" adds "a:down".
        std::string entry = name + ":" + text;
        node.addEventListener(kind, [&log, entry](const events::NodeEvent&) { log.push_back(entry); });
    }
}

// The application's world on the recording GPU layer with the stage's calling order: a game zone,
// the mdpi tier, a white scene, start and the design-space fitting.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The program cache is shared by the process, so it is emptied here and again in TearDown
        // to keep one test's programs from reaching the next.
        materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        morvo::VexoConfig::ASSET_DPI_RATIO = 1300.0 / 800;
        // Filled in before the world receives the zone. The virtual call reaches a derived
        // fixture's override because SetUp runs after construction.
        zone->rect = zoneRect();
        stage.setSurface(0, &gpu);
        world = std::make_unique<morvo::MorvoWorld2D>(zone);
        world->selectedAssetWidth = 800;
        // Registered before the world joins the stage, so a ready signal sent during that step is
        // counted too.
        world->addReadyListener([this] { ++readies; });
        world->addedToStage(stage);
        scene = std::make_shared<display::Scene2D>();
        scene->setBackgroundColor(0xFFFFFF);
        world->setActiveScene(scene);
        world->start();
        world->updateBound();
    }
    void TearDown() override {
        world.reset();
        materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    }
    virtual geom::Rectangle zoneRect() const { return {0, 0, 800, 480}; }

    // Puts the stage pointer over a design-space point.
    void pointAt(double designX, double designY) {
        // Scales the design position to the stage and adds the surface's offset: with a stage
        // width of 800, designX 650 gives 400 plus surfaceX.
        stage.mouseX = designX / 1300 * world->stageWidth + gpu.surfaceX();
        stage.mouseY = designY / 768 * world->stageHeight + gpu.surfaceY();
    }
    void mouse(events::NodeEventKind kind, double designX, double designY) {
        pointAt(designX, designY);
        world->mouseEventHandler(kind);
    }
    void touch(events::NodeEventKind kind, double designX, double designY, int id = 0) {
        pointAt(designX, designY);
        world->touchEventHandler(kind, id);
    }
    // The arguments after the position go to the node's constructor, so add(*scene, 650, 384, 100,
    // 50) makes a 100 x 50 Box in the middle of the design space.
    template <class T = Box, class... Args>
    std::shared_ptr<T> add(display::Node2D& parent, double x, double y, Args&&... args) {
        auto n = std::make_shared<T>(std::forward<Args>(args)...);
        n->setPosition(x, y);
        parent.addChild(n);
        return n;
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    platform::ScopedManualClock clock;
    platform::gpu::RecordingContext gpu;
    display::Stage stage;
    std::shared_ptr<FixedZone> zone = std::make_shared<FixedZone>();
    std::unique_ptr<morvo::MorvoWorld2D> world;
    std::shared_ptr<display::Scene2D> scene;
    int readies = 0;
    std::vector<std::string> log;
};

}  // namespace vexo::testing
