/*
 * Draws coloured quads through the application's world into a headless GL window and checks the
 * pixels read back. Each test builds a GlWorld, adds quads to its scene, calls frame() to step the
 * world once and read the picture, then samples the pixels that pixelOf() finds for chosen design
 * points. Expected positions are in the 1300 by 768 design space, so the same numbers serve
 * windows of different sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/base/clock.hpp"
#include "platform/picture/picture.hpp"
#include "support/frames.hpp"
#include "support/headless_gl.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/morvo/morvo_world2d.hpp"
#include "vexo/morvo/vexo_config.hpp"
#include "vexo/support/world_fixture.hpp"

namespace vexo::display {
namespace {

using platform::picture::Picture;
using platform::picture::Rgba8;
using testsupport::pixelNear;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kPlum{0x3B, 0x0B, 0x21, 255};

// The application's world on a real GL window of the given size, showing a white scene.
struct GlWorld {
    GlWorld(int w, int h) : gl(w, h) {
        // The cache is one instance for the whole process, while each GlWorld opens a GL context
        // of its own. Programs kept from an earlier context must not be used on this one, so the
        // cache is reset here and again in the destructor.
        materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        morvo::VexoConfig::ASSET_DPI_RATIO = 1300.0 / 800;
        zone->rect = {0, 0, double(w), double(h)};
        stage.setSurface(0, &gl.gpu());
        world = std::make_unique<morvo::MorvoWorld2D>(zone);
        // Matches the divisor of ASSET_DPI_RATIO above: 1300 / 800 = 1.625 design units per asset
        // pixel.
        world->selectedAssetWidth = 800;
        world->addedToStage(stage);
        scene = std::make_shared<Scene2D>();
        scene->setBackgroundColor(0xFFFFFF);
        world->setActiveScene(scene);
        world->start();
        world->updateBound();
    }
    ~GlWorld() {
        // The world goes first, while the GL context still exists. The members die after this body
        // in reverse order of declaration, so gl also outlives scene, zone and stage; keep it
        // declared before them.
        world.reset();
        materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    }
    // The window pixel that shows a design point.
    std::pair<int, int> pixelOf(double dx, double dy) const {
        // The cast reaches gpu() from a const method. Scaling gives a position inside the back
        // buffer, surfaceX and surfaceY add its place in the window, and floor picks the pixel
        // that contains the point.
        auto& gpu = const_cast<testsupport::HeadlessGl&>(gl).gpu();
        const double sx = gpu.backBufferWidth() / 1300.0;
        const double sy = gpu.backBufferHeight() / 768.0;
        return {int(std::floor(gpu.surfaceX() + dx * sx)), int(std::floor(gpu.surfaceY() + dy * sy))};
    }
    Picture frame() {
        world->step();
        return gl.gpu().readFrame();
    }

    platform::ScopedManualClock clock;
    testsupport::HeadlessGl gl;
    Stage stage;
    std::shared_ptr<testing::FixedZone> zone = std::make_shared<testing::FixedZone>();
    std::unique_ptr<morvo::MorvoWorld2D> world;
    std::shared_ptr<Scene2D> scene;
};

// Takes the centre and the half extents in design units. For centre (400, 300) and half extents
// 100 and 50, the inside samples are the centre, (302, 252) and (498, 348); the outside ones lie 3
// units beyond each edge, at x 297 and 503 and y 247 and 353, and must show the white background.
void expectQuadAt(GlWorld& w, const Picture& frame, double cx, double cy, double hw, double hh, Rgba8 inside) {
    // A margin of 2 design units keeps the checks clear of the edge pixels' rounding.
    const std::pair<double, double> in[] = {{cx, cy}, {cx - hw + 2, cy - hh + 2}, {cx + hw - 2, cy + hh - 2}};
    const std::pair<double, double> out[] = {{cx - hw - 3, cy}, {cx + hw + 3, cy}, {cx, cy - hh - 3}, {cx, cy + hh + 3}};
    for (auto [x, y] : in) {
        auto [px, py] = w.pixelOf(x, y);
        EXPECT_TRUE(pixelNear(frame, px, py, inside)) << "inside at design " << x << "," << y;
    }
    for (auto [x, y] : out) {
        auto [px, py] = w.pixelOf(x, y);
        EXPECT_TRUE(pixelNear(frame, px, py, kWhite)) << "outside at design " << x << "," << y;
    }
}

class QuadPixels : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(QuadPixels, AQuadLandsOnItsDesignCoordinates) {
    const auto [width, height] = GetParam();
    GlWorld w(width, height);
    auto q = std::make_shared<Quad2D>(200, 100);
    // One colour on all four corners leaves nothing to interpolate, so every inside sample has the
    // same expected value. The number is alpha, red, green, blue: 0xFF3B0B21 is kPlum.
    for (auto set : {&Quad2D::setTopLeftColor, &Quad2D::setTopRightColor, &Quad2D::setBottomRightColor,
                     &Quad2D::setBottomLeftColor})
        ((*q).*set)(0xFF3B0B21);
    q->setPosition(400, 300);
    w.scene->addChild(q);
    const Picture frame = w.frame();
    testsupport::SaveFrameOnFailure keep(frame, std::to_string(width) + "x" + std::to_string(height));
    testsupport::saveFrame(frame, "quad_" + std::to_string(width) + "x" + std::to_string(height));
    expectQuadAt(w, frame, 400, 300, 100, 50, kPlum);
}

// 400 x 240 (ratio 1.67) is close to the design's shape (1.69), while 320 x 240 (1.33) is clearly
// narrower.
INSTANTIATE_TEST_SUITE_P(TwoWindowSizes, QuadPixels,
                         ::testing::Values(std::pair{400, 240}, std::pair{320, 240}));

TEST(QuadPixelsGl, DiagonalSplitAndStraightAlpha) {
    GlWorld w(400, 240);
    auto split = std::make_shared<Quad2D>(200, 200);
    // The two triangles share the edge from top left to bottom right. With both its ends black the
    // centre is black; a split along the other diagonal would make it white.
    split->setTopLeftColor(0xFF000000);
    split->setBottomRightColor(0xFF000000);
    split->setTopRightColor(0xFFFFFFFF);
    split->setBottomLeftColor(0xFFFFFFFF);
    split->setPosition(350, 384);
    auto half = std::make_shared<Quad2D>(200, 200);
    // Alpha 0x80 is 128 / 255 = 0.502, so over white green and blue become 255 * (1 - 0.502) = 127
    // and red stays 255. Had the node's alpha of 0.5 been multiplied in, they would be near 191.
    for (auto set : {&Quad2D::setTopLeftColor, &Quad2D::setTopRightColor, &Quad2D::setBottomRightColor,
                     &Quad2D::setBottomLeftColor})
        ((*half).*set)(0x80FF0000);
    half->setPosition(950, 384);
    half->setAlpha(0.5);  // the node's alpha does not reach the quad
    w.scene->addChild(split);
    w.scene->addChild(half);
    const Picture frame = w.frame();
    testsupport::SaveFrameOnFailure keep(frame);
    auto [cx, cy] = w.pixelOf(350, 384);
    EXPECT_TRUE(pixelNear(frame, cx, cy, Rgba8{0, 0, 0, 255}, 4)) << "the centre lies on the black diagonal";
    auto [hx, hy] = w.pixelOf(950, 384);
    EXPECT_TRUE(pixelNear(frame, hx, hy, Rgba8{255, 127, 127, 255}, 3)) << "half red over white";
}

TEST(QuadPixelsGl, AfterADeviceLossTheNextFrameRebuildsTheSamePixels) {
    GlWorld w(400, 240);
    // No colour is set, so the quad keeps its four default corner colours, and the rebuilt buffer
    // has to reproduce a gradient.
    auto q = std::make_shared<Quad2D>(300, 200);
    q->setPosition(650, 384);
    w.scene->addChild(q);
    const Picture before = w.frame();
    w.gl.gpu().simulateLoss();
    w.world->step();  // lost: nothing drawn, nothing raised
    w.gl.gpu().restore();
    const Picture after = w.frame();
    testsupport::SaveFrameOnFailure keep(after, "after_loss");
    testsupport::saveFrame(after, "quad_corner_colours_after_loss");
    ASSERT_EQ(before.width(), after.width());
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (!(before.at(x, y) == after.at(x, y))) ++differing;
    EXPECT_EQ(differing, 0);
    // The quad's top left corner is at (500, 284), so this samples 10 units inside it, where red
    // is still close to full.
    auto [px, py] = w.pixelOf(650 - 140, 384 - 90);  // near the red top-left corner
    EXPECT_GT(after.at(px, py).r, 200);
}

}  // namespace
}  // namespace vexo::display
