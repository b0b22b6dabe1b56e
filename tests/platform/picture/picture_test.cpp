/*
 * Checks Picture from filling and single pixels through copying and scaled drawing to PNG encoding
 * and files. Results are read back in two forms: at() gives premultiplied RGBA bytes, and argb()
 * gives a straight 0xAARRGGBB value. Most expected numbers therefore combine a premultiply,
 * coverage or blend step with rounding to a byte. The file test works in a temporary folder, which
 * it removes at the end; the others stay in memory.
 */
#include "platform/picture/picture.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/error.hpp"

namespace platform::picture {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

TEST(Picture, FillPremultipliesAndReadsBackStraight) {
    // The fill colour is straight: red 255 at alpha 128 is stored as 255 * 128 / 255 = 128. argb()
    // divides the alpha out again and returns the original value.
    Picture p(3, 2, 0x80FF0000);
    EXPECT_EQ(p.at(2, 1), (Rgba8{128, 0, 0, 128}));
    EXPECT_EQ(p.argb(0, 0), 0x80FF0000u);
    EXPECT_EQ(p.at(3, 0), Rgba8{}) << "outside reads as transparent";
    EXPECT_EQ(p.argb(-1, 0), 0u);
    EXPECT_EQ(p.bytes().size(), 3u * 2 * 4);
}

TEST(Picture, OpaquePictureKeepsFullAlpha) {
    // With the last argument false the picture has no transparency. The zero alpha byte of the
    // fill is ignored instead of scaling the colour down to black.
    Picture p(2, 2, 0x00123456, false);
    EXPECT_EQ(p.at(0, 0), (Rgba8{0x12, 0x34, 0x56, 255}));
    p.set(1, 1, Rgba8{10, 10, 10, 10});
    EXPECT_EQ(p.at(1, 1).a, 255);
    // A transparent source pixel is all zeros when premultiplied, so copying it leaves black, with
    // alpha still held at 255.
    p.copyPixels(Picture(1, 1, 0), 0, 0);
    EXPECT_EQ(p.at(0, 0), kBlack);
}

TEST(Picture, CopyReplacesPixelsAndClipsAtEveryEdge) {
    Picture target(4, 4, 0xFF0000FF);
    Picture source(3, 3, 0x00000000);
    source.set(0, 0, kWhite);
    source.set(2, 2, kWhite);

    target.copyPixels(source, -2, -2);  // only source (2, 2) lands, at (0, 0)
    EXPECT_EQ(target.at(0, 0), kWhite);
    EXPECT_EQ(target.at(1, 0), (Rgba8{0, 0, 255, 255}));

    target.copyPixels(source, 3, 3);  // only source (0, 0) lands, at (3, 3)
    EXPECT_EQ(target.at(3, 3), kWhite);
    target.copyPixels(source, 1, 1);  // transparent source pixels replace, they do not blend
    // Target (2, 1) receives source (1, 0), which is transparent, and (1, 1) receives the white
    // source (0, 0).
    EXPECT_EQ(target.at(2, 1), Rgba8{});
    EXPECT_EQ(target.at(1, 1), kWhite);
    target.copyPixels(source, 10, 0);  // entirely outside: nothing changes, nothing breaks
    target.copyPixels(source, -10, -10);
}

TEST(Picture, ShrinkingWithSmoothingAveragesTheCoveredArea) {
    Picture checker(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) checker.set(x, y, (x + y) % 2 ? kWhite : kBlack);
    Picture half(2, 1, 0x00000000);
    // Each target pixel covers a 2 x 2 block with two white and two black pixels: 510 / 4 = 127.5,
    // rounded up to 128.
    half.drawScaled(checker, 0.5, 0.5);
    EXPECT_EQ(half.at(0, 0), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(half.at(1, 0), (Rgba8{128, 128, 128, 255}));

    // 3 x 3 at one half: the last row and column cover half a target pixel, so they are half alpha.
    Picture odd(3, 3, 0xFFFFFFFF);
    Picture out(2, 2, 0);
    // Target (1, 0) covers source columns 2 and 3, of which only column 2 exists, so 255 / 2
    // rounds to 128. The corner has one source pixel out of four: 63.75 rounds to 64.
    out.drawScaled(odd, 0.5, 0.5);
    EXPECT_EQ(out.at(0, 0), kWhite);
    EXPECT_EQ(out.at(1, 0), (Rgba8{128, 128, 128, 128}));
    EXPECT_EQ(out.at(1, 1), (Rgba8{64, 64, 64, 64}));
}

TEST(Picture, EnlargingWithSmoothingInterpolatesAndWithoutRepeats) {
    Picture pair(2, 1);
    pair.set(0, 0, kBlack);
    pair.set(1, 0, kWhite);
    Picture smooth(4, 1, 0);
    // Pixel centres are mapped back to the source: target x = 1 lies at 1.5 / 2 - 0.5 = 0.25
    // between the two pixels, giving 63.75, and x = 2 lies at 0.75, giving 191.25. The outer two
    // fall beyond the end centres and must hold the edge colour, not fade out.
    smooth.drawScaled(pair, 2, 1);
    EXPECT_EQ(smooth.at(0, 0).r, 0);
    EXPECT_EQ(smooth.at(1, 0).r, 64);
    EXPECT_EQ(smooth.at(2, 0).r, 191);
    EXPECT_EQ(smooth.at(3, 0).r, 255);

    Picture blocky(4, 1, 0);
    // Without smoothing the nearest source pixel is repeated: centre 1.5 / 2 = 0.75 is still in
    // pixel 0 and 2.5 / 2 = 1.25 is in pixel 1.
    blocky.drawScaled(pair, 2, 1, false);
    EXPECT_EQ(blocky.at(1, 0).r, 0);
    EXPECT_EQ(blocky.at(2, 0).r, 255);
}

TEST(Picture, DrawingBlendsOverWhatIsThereAndStaysInside) {
    Picture target(2, 2, 0xFF0000FF);
    // Source-over on premultiplied values: red is 128 + 0, blue is 255 * (255 - 128) / 255 = 127,
    // and alpha adds up to 128 + 127 = 255.
    target.drawScaled(Picture(1, 1, 0x80FF0000), 1, 1);
    EXPECT_EQ(target.at(0, 0), (Rgba8{128, 0, 127, 255}));
    EXPECT_EQ(target.at(1, 1), (Rgba8{0, 0, 255, 255})) << "only the scaled extent is drawn";
    target.drawScaled(Picture(8, 8, 0xFFFFFFFF), 4, 4);  // far larger than the target: clipped
    EXPECT_EQ(target.at(1, 1), kWhite);
}

// Decodes with libpng directly, so that a mistake in encodePng cannot be hidden by a matching one
// in decodePng. The version must be set before the read begins, and the format after it, because
// beginning the read fills in the file's own format. The checks are EXPECT because ASSERT cannot
// be used in a function that returns a value.
std::vector<std::uint8_t> straightPixelsOf(const std::vector<std::uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, out.data(), 0, nullptr));
    return out;
}

TEST(Picture, PngHoldsStraightAlphaAndLoadingPremultiplies) {
    Picture p(2, 1, 0);
    p.set(0, 0, Rgba8{128, 0, 0, 128});
    p.set(1, 0, Rgba8{10, 20, 30, 255});
    const std::vector<std::uint8_t> png = p.encodePng();
    const std::vector<std::uint8_t> straight = straightPixelsOf(png);
    ASSERT_EQ(straight.size(), 8u);
    // The stored 128 at alpha 128 is written as straight red, 128 * 255 / 128 = 255.
    EXPECT_EQ(straight[0], 255);
    EXPECT_EQ(straight[3], 128);

    const Picture back = Picture::decodePng(png);
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.at(0, 0), (Rgba8{128, 0, 0, 128}));
    EXPECT_EQ(back.at(1, 0), (Rgba8{10, 20, 30, 255}));
}

TEST(Picture, SavesAndLoadsFilesAndReportsBadOnes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dorvel-picture-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "p.png").string();
    Picture(5, 3, 0xFF336699, false).savePng(path);
    const Picture loaded = Picture::loadPng(path);
    EXPECT_EQ(loaded.width(), 5);
    EXPECT_EQ(loaded.height(), 3);
    EXPECT_EQ(loaded.argb(4, 2), 0xFF336699u);

    EXPECT_THROW(Picture::loadPng((dir / "missing.png").string()), Error);
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_THROW(Picture::decodePng(junk), Error);
    // Saving does not create missing folders; it reports them as an Error.
    EXPECT_THROW(Picture(1, 1).savePng((dir / "no-such-dir" / "x.png").string()), Error);
    // A default-constructed picture has nothing to encode, and that is an Error too, not an empty
    // PNG.
    EXPECT_THROW(Picture().encodePng(), Error);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::picture
