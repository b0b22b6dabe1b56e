// The same sprites drawn alone, in a batch and in a cloud, on the real GPU layer.
#include <gtest/gtest.h>

#include <cmath>

#include "support/frames.hpp"
#include "support/headless_gl.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/display/sprite2d_cloud.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/batch_clip.hpp"
#include "vexo/morvo/sprite_clip.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::display {
namespace {

using materials::texture::Texture2D;
using platform::picture::Picture;
using platform::picture::Rgba8;

constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr int kFrame = 16;
const double kColumns[] = {24, 64, 104, 144, 184, 224};
const double kRows[] = {20, 60, 100};  // alone, batch, cloud

class SpritePixelsTest : public testsupport::GlTest, public ::testing::WithParamInterface<double> {
protected:
    int width() const override { return kWidth; }
    int height() const override { return kHeight; }

    void SetUp() override {
        GlTest::SetUp();
        materials::shader::ShaderCache::getInstance().handleDeviceLoss();
        globals.set(morvo::VexoConfig::ASSET_DPI_RATIO, GetParam());
        // A 16 x 16 frame: opaque left half in two colours, half-transparent right half, so
        // premultiplied edges and alpha show.
        auto picture = std::make_shared<Picture>(32, 32, 0, true);
        for (int y = 0; y < kFrame; ++y) {
            for (int x = 0; x < kFrame; ++x) {
                const std::uint32_t argb = x < 8 ? (y < 8 ? 0xFFFF2000u : 0xFF20C0FFu) : 0x8040FF40u;
                picture->set(x, y, platform::picture::premultiply(argb));
            }
        }
        texture = Texture2D::textureFromBitmapData(picture);
        texture->textureOptions(materials::texture::TextureOption::QUALITY_MEDIUM);
        const materials::texture::parser::DescriptorFrame frame{"glyph", {0, 0, kFrame, kFrame}, {0, 0}, {}};
        materials::texture::parser::TexturePackerParser parser;
        atlas = std::make_shared<materials::texture::TextureAtlas>(
            32, 32, materials::texture::parser::AtlasDescriptorWriter::write({&frame, 1}), parser, 20);
    }

    void TearDown() override {
        globals.restore();
        GlTest::TearDown();
    }
    testsupport::ScopedGlobals globals;

    // The looks under test, one per column: plain, tinted, alpha 0.5, tinted at alpha 0.5, a
    // colour offset, and a faded one whose alpha went back to "1".
    static void style(Node2D& s, int column) {
        switch (column) {
            case 1: s.setTint(0xFF8040); break;
            case 2: s.setAlpha(0.5); break;
            case 3:
                s.setTint(0x80FFFF);
                s.setAlpha(0.5);
                break;
            case 4: {
                geom::ColorTransform ct;
                ct.greenOffset = 100;
                ct.blueMultiplier = 0.25;
                s.setColorTransform(ct);
                break;
            }
            case 5:
                s.setAlpha(0.3);
                s.setAlpha(1);
                break;
            default: break;
        }
    }

    template <class S>
    std::shared_ptr<S> sprite(int column, double row) {
        auto s = std::make_shared<S>(texture);
        s->setSpriteSheet(atlas->clone());
        s->setPosition(kColumns[column], row);
        style(*s, column);
        return s;
    }

    // Three holders of the same sprites under one root: alone, in a batch and in a cloud.
    struct ThreeWays {
        std::shared_ptr<Node2D> root, alone;
        std::shared_ptr<morvo::BatchClip> batch;
        std::shared_ptr<Sprite2DCloud> cloud;
    };
    ThreeWays threeWays() {
        ThreeWays w{std::make_shared<Node2D>(), std::make_shared<Node2D>(),
                    std::make_shared<morvo::BatchClip>(texture), std::make_shared<Sprite2DCloud>(8, texture)};
        w.batch->setSpriteSheet(atlas);
        w.cloud->setSpriteSheet(atlas);
        w.root->addChild(w.alone);
        w.root->addChild(w.batch);
        w.root->addChild(w.cloud);
        return w;
    }
    // The root drawn by a camera of that size over the blue-grey background, and read back.
    Picture drawn(Node2D& root, int width, int height, utils::StatsObject& stats) {
        Camera2D camera(width, height);
        gpu().clear(0.2f, 0.4f, 0.6f, 1);
        root.drawNode(gpu(), camera, true, stats);
        return gpu().readFrame();
    }

    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<materials::texture::TextureAtlas> atlas;
};

TEST_P(SpritePixelsTest, AloneInABatchAndInACloudTheyLookTheSame) {
    const auto [root, alone, batch, cloud] = threeWays();
    for (int c = 0; c < 6; ++c) {
        alone->addChild(sprite<Sprite2D>(c, kRows[0]));
        batch->addChild(sprite<Sprite2D>(c, kRows[1]));
        cloud->addChild(sprite<morvo::SpriteClip>(c, kRows[2]));
    }

    utils::StatsObject stats;
    const Picture frame = drawn(*root, kWidth, kHeight, stats);
    testsupport::saveFrame(frame, GetParam() == 1 ? "sprites_alone_batch_cloud" : "sprites_alone_batch_cloud_mdpi");
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_EQ(stats.totalDrawCalls, 6 + 2 + 1);  // the batch: a plain run, then one tinted run

    const int half = static_cast<int>(kFrame / 2 * GetParam()) + 1;
    for (int c = 0; c < 6; ++c) {
        const int cx = static_cast<int>(kColumns[c]);
        for (int dy = -half; dy <= half; ++dy) {
            for (int x = cx - half; x <= cx + half; ++x) {
                const Rgba8 ref = frame.at(x, static_cast<int>(kRows[0]) + dy);
                for (int r = 1; r < 3; ++r) {
                    ASSERT_TRUE(testsupport::pixelNear(frame, x, static_cast<int>(kRows[r]) + dy, ref, 1))
                        << "column " << c << (r == 1 ? " batch" : " cloud");
                }
            }
        }
    }

    if (GetParam() != 1) return;
    // The batch's opaque red texel at alpha 0.5 over the background: half of each, not a few per cent.
    EXPECT_TRUE(testsupport::pixelNear(frame, static_cast<int>(kColumns[2]) - 4, static_cast<int>(kRows[1]) - 4,
                                       Rgba8{153, 67, 77, 255}, 2));
}

// At the mdpi ratio the frames are scaled by 1.625 and sampled between texels.
INSTANTIATE_TEST_SUITE_P(Ratios, SpritePixelsTest, ::testing::Values(1.0, 1.625));

// A flat tint (colour offsets, multipliers 0) colours the picture and leaves its transparent
// texels transparent, in every path: a tinted cell never shows its frame's box.
TEST_P(SpritePixelsTest, ATintLeavesTransparentTexelsClear) {
    auto clear = Texture2D::textureFromBitmapData(std::make_shared<const Picture>(16, 16, 0x00000000u, true));
    clear->textureOptions(materials::texture::TextureOption::QUALITY_MEDIUM);
    geom::ColorTransform flat;
    flat.redMultiplier = flat.greenMultiplier = flat.blueMultiplier = 0;
    flat.redOffset = 0xA7;
    flat.greenOffset = 0xE0;
    flat.blueOffset = 0x0F;
    auto root = std::make_shared<Node2D>();
    auto batch = std::make_shared<morvo::BatchClip>(clear);
    auto cloud = std::make_shared<Sprite2DCloud>(2, clear);
    root->addChild(batch);
    root->addChild(cloud);
    std::shared_ptr<Sprite2D> sprites[3] = {std::make_shared<Sprite2D>(clear), std::make_shared<Sprite2D>(clear),
                                            std::make_shared<morvo::SpriteClip>(clear)};
    root->addChild(sprites[0]);
    batch->addChild(sprites[1]);
    cloud->addChild(sprites[2]);
    for (int i = 0; i < 3; ++i) {
        sprites[i]->setPosition(kColumns[i], kRows[i]);
        sprites[i]->setColorTransform(flat);
    }
    utils::StatsObject stats;
    const Picture frame = drawn(*root, kWidth, kHeight, stats);
    testsupport::SaveFrameOnFailure keep(frame);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(testsupport::pixelNear(frame, static_cast<int>(kColumns[i]), static_cast<int>(kRows[i]),
                                           Rgba8{51, 102, 153, 255}, 2))
            << (i == 0 ? "alone" : i == 1 ? "batch" : "cloud");
    }
}

// Scaled and turned sprites whose frame has an offset (a registration point off the frame's
// centre): the offset turns and scales with the sprite in all three paths.
class TurnedSpritePixelsTest : public SpritePixelsTest {
protected:
    int width() const override { return 384; }
    int height() const override { return 300; }
};

TEST_P(TurnedSpritePixelsTest, AloneInABatchAndInACloudTheyLandOnTheirPoint) {
    const double ratio = GetParam();
    const materials::texture::parser::DescriptorFrame frame{"glyph", {0, 0, kFrame, kFrame}, {6, -4}, {}};
    materials::texture::parser::TexturePackerParser parser;
    atlas = std::make_shared<materials::texture::TextureAtlas>(
        32, 32, materials::texture::parser::AtlasDescriptorWriter::write({&frame, 1}), parser, 20);
    struct Pose {
        double scaleX, scaleY, rotation;
    };
    const Pose poses[] = {{1.5, 1.5, 0}, {1, 1, 30}, {1.25, 0.75, 90}, {1.2, 1.2, -135}};
    const double columns[] = {48, 144, 240, 336};
    const double rows[] = {50, 150, 250};

    const auto [root, alone, batch, cloud] = threeWays();
    const auto place = [&](const std::shared_ptr<Sprite2D>& s, int c, int r) {
        s->setSpriteSheet(atlas->clone());
        s->setPosition(columns[c], rows[r]);
        s->setScaleX(poses[c].scaleX);
        s->setScaleY(poses[c].scaleY);
        s->setRotation(poses[c].rotation);
        return s;
    };
    for (int c = 0; c < 4; ++c) {
        alone->addChild(place(std::make_shared<Sprite2D>(texture), c, 0));
        batch->addChild(place(std::make_shared<Sprite2D>(texture), c, 1));
        cloud->addChild(place(std::make_shared<morvo::SpriteClip>(texture), c, 2));
    }

    utils::StatsObject stats;
    const Picture shot = drawn(*root, 384, 300, stats);
    testsupport::saveFrame(shot, ratio == 1 ? "turned_sprites_alone_batch_cloud" : "turned_sprites_alone_batch_cloud_mdpi");
    testsupport::SaveFrameOnFailure keep(shot);

    const Rgba8 background = shot.at(2, 2);
    // The frame's half diagonal plus its offset, at the largest scale.
    const int reach = static_cast<int>((kFrame / 2 * 1.5 * 1.42 + 7.3 * 1.5) * ratio) + 2;
    for (int c = 0; c < 4; ++c) {
        const int cx = static_cast<int>(columns[c]);
        // The frame's centre is the offset, scaled then turned, from the sprite's position.
        const double a = poses[c].rotation * 3.14159265358979 / 180;
        const double ox = 6 * poses[c].scaleX * ratio;
        const double oy = -4 * poses[c].scaleY * ratio;
        const int fx = cx + static_cast<int>(std::lround(ox * std::cos(a) - oy * std::sin(a)));
        const int fy = static_cast<int>(rows[0]) + static_cast<int>(std::lround(ox * std::sin(a) + oy * std::cos(a)));
        EXPECT_FALSE(testsupport::pixelNear(shot, fx, fy, background, 8)) << "column " << c << ": nothing drawn";
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int x = cx - reach; x <= cx + reach; ++x) {
                const Rgba8 ref = shot.at(x, static_cast<int>(rows[0]) + dy);
                for (int r = 1; r < 3; ++r) {
                    ASSERT_TRUE(testsupport::pixelNear(shot, x, static_cast<int>(rows[r]) + dy, ref, 2))
                        << "column " << c << (r == 1 ? " batch" : " cloud") << " at " << x - cx << "," << dy;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, TurnedSpritePixelsTest, ::testing::Values(1.0, 1.625));

}  // namespace
}  // namespace vexo::display

namespace vexo::display {
namespace {

class MaskPixelsTest : public testsupport::GlTest, public ::testing::WithParamInterface<double> {
protected:
    int width() const override { return 128; }
    int height() const override { return 64; }
    void TearDown() override {
        globals.restore();
        GlTest::TearDown();
    }
    testsupport::ScopedGlobals globals;
};

// A red sprite under a mask that is opaque in its columns 4 to 7 only: with mask alpha 1 only
// that band shows; with mask alpha 0 the whole sprite does. Sprite and mask scale alike by the
// ratio, so the band is where it is at xhdpi, scaled.
TEST_P(MaskPixelsTest, TheMaskCutsTheSpriteWhereItIsClear) {
    materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    const double ratio = GetParam();
    globals.set(morvo::VexoConfig::ASSET_DPI_RATIO, ratio);
    auto red = Texture2D::textureFromBitmapData(std::make_shared<const Picture>(16, 16, 0xFFFF0000u, true));
    auto maskPicture = std::make_shared<Picture>(16, 16, 0, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 4; x < 8; ++x) maskPicture->set(x, y, {255, 255, 255, 255});
    auto maskTexture = Texture2D::textureFromBitmapData(maskPicture);
    for (auto* t : {&red, &maskTexture}) (*t)->textureOptions(materials::texture::TextureOption::QUALITY_MEDIUM);

    auto root = std::make_shared<Node2D>();
    std::shared_ptr<Sprite2D> masked[2];
    for (int i = 0; i < 2; ++i) {
        masked[i] = std::make_shared<Sprite2D>(red);
        masked[i]->setPosition(32 + 64 * i, 32);
        auto mask = std::make_shared<Sprite2D>(maskTexture);
        mask->setPosition(32 + 64 * i, 32);
        if (i == 1) mask->setAlpha(0);
        masked[i]->setMask(mask);
        root->addChild(masked[i]);
    }
    Camera2D camera(128, 64);
    gpu().clear(0, 0, 1, 1);
    utils::StatsObject stats;
    root->drawNode(gpu(), camera, true, stats);
    const Picture frame = gpu().readFrame();
    testsupport::SaveFrameOnFailure keep(frame);
    const Rgba8 redPixel{255, 0, 0, 255};
    const Rgba8 blue{0, 0, 255, 255};
    const auto at = [&](int sprite, double units) { return 32 + 64 * sprite + static_cast<int>(units * ratio); };
    EXPECT_TRUE(testsupport::pixelNear(frame, at(0, -3.4), 32, redPixel)) << "in the band";
    EXPECT_TRUE(testsupport::pixelNear(frame, at(0, -5), 32, blue)) << "left of the band";
    EXPECT_TRUE(testsupport::pixelNear(frame, at(0, 3), 32, blue)) << "right of the band";
    for (double u : {-5.0, -3.4, 3.0}) EXPECT_TRUE(testsupport::pixelNear(frame, at(1, u), 32, redPixel)) << u;
    EXPECT_TRUE(testsupport::pixelNear(frame, at(1, 0), 32 + static_cast<int>(9 * ratio), blue)) << "outside";
}

INSTANTIATE_TEST_SUITE_P(Ratios, MaskPixelsTest, ::testing::Values(1.0, 1.625));

}  // namespace
}  // namespace vexo::display
