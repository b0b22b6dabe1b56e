#include "vexo/display/sprite2d.hpp"

#include <gtest/gtest.h>

#include "vexo/materials/blend_mode_presets.hpp"
#include "vexo/materials/sprite2d_mask_material.hpp"
#include "vexo/materials/sprite2d_material.hpp"
#include "vexo/support/sprite_fixture.hpp"

namespace vexo::display {
namespace {

using materials::BlendModePresets;

class Sprite2DTest : public testing::SpriteFixture {};

TEST_F(Sprite2DTest, IntrinsicSizeIsThePictureOrTheFrame) {
    auto s = std::make_shared<Sprite2D>(texture(100, 60));
    EXPECT_EQ(s->width(), 100);  // the picture, not the 128 x 64 texture
    EXPECT_EQ(s->height(), 60);

    auto atlas = sheet(100, 60, {{"a", {0, 0, 20, 30}, {}, {}}, {"b", {20, 0, 40, 10}, {}, {}}});
    atlas->addAnimation("ab", std::vector<unsigned>{0, 1}, true);
    s->setSpriteSheet(atlas);
    EXPECT_EQ(s->width(), 20);
    s->setFrameByName("b");
    EXPECT_EQ(s->width(), 40);

    // The step follows the clock the world passes down.
    s->playAnimation("ab");
    EXPECT_EQ(s->width(), 20);
    s->stepNode(0.1, 0.1);
    EXPECT_EQ(s->width(), 40);
}

TEST_F(Sprite2DTest, WithoutSheetFramesAndAnimationsChangeNothing) {
    auto s = std::make_shared<Sprite2D>(texture(100, 60));
    s->setFrameByName("a");
    s->playAnimation("walk");
    EXPECT_EQ(s->width(), 100);
}

TEST_F(Sprite2DTest, TextureDecidesTheBlendModeReplacingAnEarlierOne) {
    auto s = std::make_shared<Sprite2D>();
    s->blendMode = &BlendModePresets::ADD_PREMULTIPLIED_ALPHA;
    auto straight = texture(4, 4);
    straight->hasPremultipliedAlpha = false;
    s->setTexture(straight);
    EXPECT_EQ(s->blendMode, &BlendModePresets::NORMAL_NO_PREMULTIPLIED_ALPHA);
    EXPECT_FALSE(s->hasPremultipliedAlphaTexture);
    s->blendMode = &BlendModePresets::ADD_NO_PREMULTIPLIED_ALPHA;  // set after: kept
    drawFrame(*s);
    EXPECT_EQ(s->blendMode, &BlendModePresets::ADD_NO_PREMULTIPLIED_ALPHA);
    s->setTexture(texture(4, 4));
    EXPECT_EQ(s->blendMode, &BlendModePresets::NORMAL_PREMULTIPLIED_ALPHA);
}

TEST_F(Sprite2DTest, WithoutMaterialNothingIsDrawn) {
    auto s = std::make_shared<Sprite2D>();
    s->setTexture(texture(4, 4));
    drawFrame(*s);
    EXPECT_TRUE(gpu.draws().empty());
    EXPECT_EQ(stats.totalDrawCalls, 0);
    EXPECT_EQ(stats.totalTris, 2);

    // A material without a texture has nothing to read: the draw is skipped.
    auto bare = std::make_shared<Sprite2D>();
    bare->setMaterial(std::make_unique<materials::Sprite2DMaterial>());
    drawFrame(*bare);
    EXPECT_TRUE(gpu.draws().empty());
}

TEST_F(Sprite2DTest, ANewMaterialReleasesTheOldOnesBuffers) {
    auto s = std::make_shared<Sprite2D>(texture(4, 4));
    drawFrame(*s);
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u);
    s->setMaterial(std::make_unique<materials::Sprite2DMaterial>());
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    drawFrame(*s);
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u);
    EXPECT_EQ(gpu.draws().size(), 2u);
    EXPECT_EQ(stats.totalDrawCalls, 1);

    s->dispose();
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
}

// The stage calls the loss handling on every change of game size too, while the device lives:
// the texture is then released rather than left behind; after a real loss it is only forgotten.
TEST_F(Sprite2DTest, DeviceLossDropsTheTextureAndTheNextDrawRemakesIt) {
    auto s = std::make_shared<Sprite2D>(texture(4, 4));
    drawFrame(*s);
    const auto handle = s->texture()->texture;
    s->handleDeviceLoss();
    EXPECT_FALSE(s->texture()->texture);
    EXPECT_EQ(gpu.liveTextures(), 0u);
    drawFrame(*s);
    EXPECT_TRUE(s->texture()->texture);
    EXPECT_NE(s->texture()->texture.id, handle.id);

    loseDevice();
    s->handleDeviceLoss();
    EXPECT_FALSE(s->texture()->texture);
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);  // the dead handle reached nothing
    drawFrame(*s);
    EXPECT_EQ(gpu.liveTextures(), 1u);
}

TEST_F(Sprite2DTest, SetMaskSwapsTheMaterial) {
    auto s = std::make_shared<Sprite2D>(texture(16, 16));
    auto mask = std::make_shared<Sprite2D>();  // no texture yet: nothing to mask with
    s->setMask(mask);
    EXPECT_NE(dynamic_cast<materials::Sprite2DMaskMaterial*>(s->material()), nullptr);
    drawFrame(*s);
    EXPECT_TRUE(gpu.draws().empty());
    mask->setTexture(texture(16, 16));
    drawFrame(*s);
    ASSERT_EQ(gpu.draws().size(), 1u);
    EXPECT_TRUE(gpu.draws()[0].state.textures[1].texture);
    s->setMask(nullptr);
    EXPECT_EQ(dynamic_cast<materials::Sprite2DMaskMaterial*>(s->material()), nullptr);
    EXPECT_NE(s->material(), nullptr);
}

// The mask material keeps the mask's texture only while it draws; the sprite often holds the
// last reference to the mask, so letting go of the mask and then disposing the material must not
// reach a texture that went with it (the sanitizer build sees the read).
TEST_F(Sprite2DTest, DroppingTheOnlyHeldMaskLeavesNothingDangling) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        auto s = std::make_shared<Sprite2D>(texture(16, 16));
        {
            auto mask = std::make_shared<Sprite2D>(texture(16, 16));
            s->setMask(mask);
        }
        const std::size_t drawsBefore = gpu.draws().size();
        drawFrame(*s);
        ASSERT_EQ(gpu.draws().size(), drawsBefore + 1);
        const std::size_t withMask = gpu.liveTextures();
        if (how == 0) s->dispose();
        if (how == 1) s->setMask(nullptr);
        if (how == 2) s->setMask(std::make_shared<Sprite2D>(texture(8, 8)));
        EXPECT_EQ(gpu.liveTextures(), withMask - 1);  // the mask's GPU copy went with it, once
    }
}

TEST_F(Sprite2DTest, PixelPerfectHitTestReadsThePictureUnderThePointer) {
    struct Probe : Sprite2D {
        using Sprite2D::Sprite2D;
        void at(double x, double y) {
            mouseX_ = x;
            mouseY_ = y;
        }
    };
    // Left half opaque, right half clear.
    auto picture = std::make_shared<platform::picture::Picture>(10, 10, 0, true);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) picture->set(x, y, {255, 255, 255, 255});
    auto probe = std::make_shared<Probe>(materials::texture::Texture2D::textureFromBitmapData(picture));
    probe->usePixelPerfectHitTest = true;
    probe->at(-3, 0);
    EXPECT_TRUE(probe->hitTest());
    probe->at(2, 0);
    EXPECT_FALSE(probe->hitTest());
}

}  // namespace
}  // namespace vexo::display
