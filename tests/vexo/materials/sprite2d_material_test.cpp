/*
 * Draws sprites through the default material into a recording context and checks the corners,
 * texture rectangle, colours and program of the recorded draws. Corners come from the frame size
 * and offset, then the density ratio, then the node's own scale and position. A colour transform
 * switches to a second program and loads constants for it, and the default transform switches
 * back.
 */
#include "vexo/materials/sprite2d_material.hpp"

#include <gtest/gtest.h>

#include "vexo/support/sprite_fixture.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"

namespace vexo::materials {
namespace {

using display::Sprite2D;
using testing::expectNear;

class Sprite2DMaterialTest : public testing::SpriteFixture {
protected:
    std::shared_ptr<Sprite2D> frameSprite() {
        auto s = std::make_shared<Sprite2D>(texture(128, 64));
        // The frame is 75 wide on purpose: an odd size shows whether its half is rounded.
        s->setSpriteSheet(sheet(128, 64, {{"f", {10, 10, 75, 40}, {3, -2}, {}}}));
        return s;
    }
};

TEST_F(Sprite2DMaterialTest, FrameCornersUseWholeHalvesOffsetAndRatio) {
    for (const double ratio : {1.0, 1.625}) {
        // The ratio is a static setting, so the value of the last pass is still in force after the
        // loop.
        morvo::VexoConfig::ASSET_DPI_RATIO = ratio;
        auto s = frameSprite();
        drawFrame(*s);
        const auto& d = gpu.draws().back();
        // Half of 75 counts as 37, not 37.5. At ratio 1.625 the left edge is (-37 + 3) * 1.625 =
        // -55.25 and the right edge is 40 * 1.625 = 65.
        expectNear(corner(d, 0, -1, -1), {(-37 + 3) * ratio, (-20 - 2) * ratio});
        expectNear(corner(d, 0, 1, 1), {(37 + 3) * ratio, (20 - 2) * ratio});
    }
    gpu.clearRecords();
    auto s = frameSprite();  // at 1.625
    drawFrame(*s);
    const auto& d = gpu.draws()[0];
    EXPECT_EQ(d.numTriangles(), 2u);
    // UV rectangle of the frame: the sheet fills its texture here.
    EXPECT_FLOAT_EQ(d.vc(4)[0], 10.0f / 128);
    EXPECT_FLOAT_EQ(d.vc(4)[2], 75.0f / 128);

    // Moved and scaled by the node after the density ratio.
    s->setX(100);
    s->setScaleX(2);
    drawFrame(*s);
    // The node's scale of 2 acts on the finished 65, then x moves by 100, giving 230. The y edge
    // stays at 18 * 1.625 = 29.25.
    expectNear(corner(gpu.draws()[1], 0, 1, 1), {100 + 2 * 65.0, 29.25});
}

TEST_F(Sprite2DMaterialTest, WithoutSheetTheWholeTextureIsCentred) {
    morvo::VexoConfig::ASSET_DPI_RATIO = 1.625;
    auto s = std::make_shared<Sprite2D>(texture(100, 60));
    s->setPosition(650, 384);
    drawFrame(*s);
    const auto& d = gpu.draws()[0];
    // The halves are 64 and 32, not 50 and 30: the 100 x 60 image is drawn at the 128 x 64 size of
    // its texture, padding included.
    expectNear(corner(d, 0, -1, -1), {650 - 64 * 1.625, 384 - 32 * 1.625});
    expectNear(corner(d, 0, 1, 1), {650 + 64 * 1.625, 384 + 32 * 1.625});
    EXPECT_EQ(d.vc(4), (std::array<float, 4>{0, 0, 1, 1}));
}

TEST_F(Sprite2DMaterialTest, TintPicksTheTintedProgramAndLoadsColours) {
    auto s = frameSprite();
    drawFrame(*s);
    const auto plain = gpu.draws()[0];
    EXPECT_EQ(gpu.program(plain.state.program).fragmentSource.find("fc["), std::string::npos);
    EXPECT_EQ(plain.fc(0), (std::array<float, 4>{0, 0, 0, 0}));  // nothing loaded

    geom::ColorTransform ct;
    ct.redMultiplier = 0.5;
    ct.greenOffset = 255;
    s->setColorTransform(ct);
    drawFrame(*s);
    const auto& tinted = gpu.draws()[1];
    EXPECT_NE(tinted.state.program, plain.state.program);
    // Multipliers come first and offsets second, both as red, green, blue, alpha. Offsets are
    // divided by 255, so 255 loads as 1.
    EXPECT_EQ(tinted.fc(0), (std::array<float, 4>{0.5f, 1, 1, 1}));
    EXPECT_EQ(tinted.fc(1), (std::array<float, 4>{0, 1, 0, 0}));

    s->setColorTransform({});
    drawFrame(*s);
    EXPECT_EQ(gpu.draws()[2].state.program, plain.state.program);
}

TEST_F(Sprite2DMaterialTest, OpaqueIgnoresAlphaAndSharesNoProgram) {
    auto plainSprite = frameSprite();
    drawFrame(*plainSprite);
    auto opaque = frameSprite();
    opaque->setMaterial(std::make_unique<morvo::materials::OpaqueMaterial>());
    opaque->setAlpha(0.5);
    drawFrame(*opaque);
    const auto& d = gpu.draws()[1];
    EXPECT_NE(d.state.program, gpu.draws()[0].state.program);  // same key 1000, other class
    EXPECT_EQ(gpu.program(d.state.program).fragmentSource, gpu.program(gpu.draws()[0].state.program).fragmentSource);
    // Zeros mean that no colour constants were loaded, so the alpha of 0.5 set above never reached
    // the draw.
    EXPECT_EQ(d.fc(0), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(d.state.blendSource, platform::gpu::BlendFactor::One);
}

TEST_F(Sprite2DMaterialTest, RebuildsAfterADeviceLoss) {
    auto s = frameSprite();
    drawFrame(*s);
    loseDevice();
    // The sprite is told after the device is lost. The next draw then has to recreate program,
    // buffers and texture in the current generation.
    s->handleDeviceLoss();
    gpu.clearRecords();
    drawFrame(*s);
    ASSERT_EQ(gpu.draws().size(), 1u);
    const auto& d = gpu.draws()[0];
    EXPECT_TRUE(gpu.isCurrent(d.state.program.generation));
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u);
    EXPECT_TRUE(gpu.isCurrent(d.state.textures[0].texture.generation));
    EXPECT_EQ(gpu.texture(d.state.textures[0].texture).levels.size(), 1u);
}

}  // namespace
}  // namespace vexo::materials
