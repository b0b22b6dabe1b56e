/*
 * Checks how pictures and ATF bytes become GPU textures, by uploading to a RecordingContext and
 * reading back the levels it stored. The usual path is to build a texture, set its options, and
 * call getTexture, which uploads and returns a handle for looking up the record. Sizes, format and
 * the alpha flag are filled in on construction and can be read before any upload. Later tests drop
 * the texture or the device and then make the same call again.
 */
#include "vexo/materials/texture/texture2d.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "platform/gpu/recording_context.hpp"
#include "vexo/materials/texture/texture_helper.hpp"

namespace vexo::materials::texture {
namespace {

using platform::gpu::RecordingContext;
using platform::picture::Picture;
using platform::picture::Rgba8;

class Texture2DTest : public ::testing::Test {
protected:
    void SetUp() override { gpu.request(); }

    static std::shared_ptr<const Picture> opaque(int w, int h) {
        // The colour is packed as alpha, red, green, blue, so it reads back as Rgba8{255, 0, 0,
        // 255}. With every pixel solid, alpha 0 in an uploaded level means padding.
        return std::make_shared<const Picture>(w, h, 0xFFFF0000u, true);
    }

    RecordingContext gpu;
};

TEST_F(Texture2DTest, PowerOfTwoSizes) {
    // Sizes round up to a power of two with a floor of 2: 0 and 1 give 2, 256 stays, and 257 jumps
    // to 512.
    const double cases[][2] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {100, 128}, {256, 256}, {257, 512}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextureHelper::getTextureDimensionsFromSize(c[0], 5).x, c[1]) << c[0];
    }
}

TEST_F(Texture2DTest, PictureSitsCentredInATransparentTexture) {
    auto t = Texture2D::textureFromBitmapData(opaque(100, 60));
    EXPECT_EQ(t->bitmapWidth, 100);
    EXPECT_EQ(t->textureWidth, 128);
    EXPECT_EQ(t->textureHeight, 64);
    EXPECT_TRUE(t->hasPremultipliedAlpha);
    t->textureOptions(TextureOption::QUALITY_MEDIUM);
    const Picture& level0 = gpu.texture(t->getTexture(gpu)).levels.at(0);
    ASSERT_EQ(level0.width(), 128);
    ASSERT_EQ(level0.height(), 64);
    // The margin is half the spare room: (128 - 100) / 2 = 14 columns and (64 - 60) / 2 = 2 rows.
    // The picture covers columns 14 to 113 and rows 2 to 61, and the loop below probes one pixel
    // outside each edge.
    EXPECT_EQ(level0.at(14, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(level0.at(113, 61), (Rgba8{255, 0, 0, 255}));
    for (auto [x, y] : {std::pair{13, 2}, {14, 1}, {114, 61}, {113, 62}, {0, 0}, {127, 63}}) {
        EXPECT_EQ(level0.at(x, y), Rgba8{}) << x << "," << y;
    }

    EXPECT_EQ(Texture2D::textureFromBitmapData(opaque(256, 256))->textureWidth, 256);
    EXPECT_EQ(Texture2D::textureFromBitmapData(opaque(1, 1))->textureHeight, 2);
}

TEST_F(Texture2DTest, MipChainPerOptionValue) {
    // A full chain halves the longer side down to 1: 256, 128, 64, 32, 16, 8, 4, 2, 1 makes nine
    // levels. The shorter side stops at 1, so level 6 is 4 x 1.
    const std::pair<unsigned, std::size_t> cases[] = {{49, 1}, {41, 1}, {50, 9}, {52, 9}, {5 | 16 | 32, 9}};
    for (auto [options, levels] : cases) {
        auto t = Texture2D::textureFromBitmapData(opaque(256, 64));
        t->textureOptions(options);
        const auto& record = gpu.texture(t->getTexture(gpu));
        EXPECT_EQ(record.levels.size(), levels) << options;
        if (levels == 9) {
            EXPECT_EQ(record.levels.at(6).width(), 4);
            EXPECT_EQ(record.levels.at(6).at(3, 0).a, 255);
            // 1 x 1: the 256 x 64 picture scaled by 1/256 covers a quarter of the pixel.
            EXPECT_NEAR(record.levels.at(8).at(0, 0).a, 64, 1);
        }
    }
}

TEST_F(Texture2DTest, LaterOptionChangeUploadsNothing) {
    auto t = Texture2D::textureFromBitmapData(opaque(64, 64));
    t->textureOptions(TextureOption::QUALITY_MEDIUM);
    const auto handle = t->getTexture(gpu);
    // The change comes after the upload; the same handle and a count of 1 show that it does not
    // cause another.
    t->textureOptions(TextureOption::QUALITY_ULTRA);
    EXPECT_EQ(t->getTexture(gpu), handle);
    EXPECT_EQ(gpu.texture(handle).uploads, 1u);
}

TEST_F(Texture2DTest, DisposeAndDeviceLossRemakeFromTheKeptPicture) {
    auto t = Texture2D::textureFromBitmapData(opaque(30, 20));
    t->textureOptions(TextureOption::QUALITY_MEDIUM);
    const auto first = t->getTexture(gpu);
    // A copy, since dispose() is about to release the texture this record belongs to.
    const Picture before = gpu.texture(first).levels.at(0);

    t->dispose();
    EXPECT_EQ(gpu.liveTextures(), 0u);
    const auto second = t->getTexture(gpu);
    EXPECT_NE(second, first);

    gpu.simulateLoss();
    gpu.restore();
    // The holder did not clear the handle: the dead one is not used, and the picture is uploaded again.
    const auto third = t->getTexture(gpu);
    EXPECT_TRUE(gpu.isCurrent(third.generation));
    const Picture after = gpu.texture(third).levels.at(0);
    EXPECT_TRUE(std::equal(before.bytes().begin(), before.bytes().end(), after.bytes().begin(), after.bytes().end()));
}

TEST_F(Texture2DTest, AutoCleanUpDropsThePicture) {
    auto t = Texture2D::textureFromBitmapData(opaque(8, 8), true);
    // Called for its side effect: after this upload the texture no longer holds its picture.
    t->getTexture(gpu);
    EXPECT_EQ(t->bitmap, nullptr);
    t->dispose();
    const auto remade = t->getTexture(gpu);  // nothing to make it from: an empty one of the same size
    EXPECT_EQ(gpu.texture(remade).info.width, 8);
    EXPECT_TRUE(gpu.texture(remade).levels.empty());
}

TEST_F(Texture2DTest, CompressedHeader) {
    std::vector<std::uint8_t> data(9, 0);
    // Byte 6 picks the format, and bytes 7 and 8 are exponents: 1 << 9 = 512 wide and 1 << 8 = 256
    // high.
    data[6] = 5;
    data[7] = 9;
    data[8] = 8;
    auto t = Texture2D::textureFromATF(data);
    EXPECT_EQ(t->textureWidth, 512);
    EXPECT_EQ(t->textureHeight, 256);
    EXPECT_EQ(t->textureFormat, TextureFormat::CompressedAlpha);
    EXPECT_FALSE(t->hasPremultipliedAlpha);
    data[6] = 9;
    EXPECT_EQ(Texture2D::textureFromATF(data)->textureFormat, TextureFormat::CompressedNoAlpha);
    data[8] = 255;  // would be a shift past the width of any integer
    EXPECT_THROW(Texture2D::textureFromATF(data), platform::Error);
    EXPECT_THROW(Texture2D::textureFromATF({1, 2, 3}), platform::Error);
}

TEST_F(Texture2DTest, CompressedUploadTakesTheLevelsTheDataHolds) {
    // 8 x 4 without alpha: level 0 is 2 blocks, level 1 (4 x 2) one block, of 8 bytes each.
    std::vector<std::uint8_t> data(9 + 16 + 8 + 3, 7);
    data[6] = 2;
    data[7] = 3;
    data[8] = 2;
    auto t = Texture2D::textureFromATF(data);
    const auto& record = gpu.texture(t->getTexture(gpu));
    EXPECT_EQ(record.info.format, TextureFormat::CompressedNoAlpha);
    ASSERT_EQ(record.compressedLevels.size(), 2u);  // the 3 bytes left make no level
    EXPECT_EQ(record.compressedLevels.at(0).size(), 16u);
    // A level of 4 x 2 is lower than a 4 x 4 block but still takes a whole one.
    EXPECT_EQ(record.compressedLevels.at(1).size(), 8u);

    // The earlier form reads byte 6 other than 2 as uncompressed pixels: 8 x 4 x 4 bytes make level 0.
    std::vector<std::uint8_t> raw(9 + 128, 200);
    raw[6] = 5;
    raw[7] = 3;
    raw[8] = 2;
    const auto& legacy = gpu.texture(TextureHelper::generateTextureFromByteArrayXXX(gpu, raw));
    EXPECT_EQ(legacy.info.format, TextureFormat::Rgba8);
    ASSERT_EQ(legacy.levels.size(), 1u);
    EXPECT_EQ(legacy.levels.at(0).at(7, 3).a, 200);
}

}  // namespace
}  // namespace vexo::materials::texture
