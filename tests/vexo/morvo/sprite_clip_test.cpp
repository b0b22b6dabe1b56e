/*
 * Checks how a sprite clip answers pointer hits and reports its size. The hit test goes through a
 * small subclass that writes the pointer position straight into the clip, while the size tests
 * draw textures and sheets from the shared fixture, which puts back the density ratio they
 * overwrite.
 */
#include "vexo/morvo/sprite_clip.hpp"

#include <gtest/gtest.h>

#include "vexo/support/sprite_fixture.hpp"

namespace vexo::morvo {
namespace {

class SpriteClipTest : public testing::SpriteFixture {};

struct Probe : SpriteClip {
    using SpriteClip::SpriteClip;
    bool hitAt(double x, double y) {
        mouseX_ = x;
        mouseY_ = y;
        return hitTest();
    }
};

TEST_F(SpriteClipTest, HitTestBoundIncludesLeftAndTopEdgesOnly) {
    Probe clip;
    clip.mouseEnabled = true;
    EXPECT_FALSE(clip.hitAt(0, 0)) << "an unset bound is never hit";
    clip.hitTestBound = {-50, -50, 100, 100};
    // The bound runs from -50 to -50 + 100 = 50 on both axes, so 49.9 is inside and exactly 50 is
    // outside.
    const std::tuple<double, double, bool> cases[] = {
        {-50, -50, true}, {49.9, 49.9, true}, {50, 0, false}, {0, 50, false}, {-50.1, 0, false}, {0, 0, true}};
    for (auto [x, y, hit] : cases) EXPECT_EQ(clip.hitAt(x, y), hit) << x << "," << y;
}

TEST_F(SpriteClipTest, SizesInDesignUnitsAreSigned) {
    VexoConfig::ASSET_DPI_RATIO = 1.625;
    SpriteClip clip(texture(256, 64));
    clip.setSpriteSheet(sheet(256, 64, {{"f", {0, 0, 200, 40}, {}, {}}}));
    // The 200 x 40 frame sets the size, not the 256 x 64 picture: 200 * 1.625 = 325.
    EXPECT_DOUBLE_EQ(clip.width(), 325);
    EXPECT_DOUBLE_EQ(clip.height(), 65);
    clip.setWidth(650);
    EXPECT_DOUBLE_EQ(clip.scaleX(), 2);
    clip.setScaleX(-1);
    EXPECT_DOUBLE_EQ(clip.width(), -325);

    SpriteClip plain(texture(100, 60));
    plain.setWidth(162.5);
    EXPECT_DOUBLE_EQ(plain.scaleX(), 1);
    EXPECT_DOUBLE_EQ(plain.width(), 162.5);  // the intrinsic width became 100
}

TEST_F(SpriteClipTest, ReadingTheWidthMovesAFreshCloneOneFrame) {
    VexoConfig::ASSET_DPI_RATIO = 1;
    auto atlas = sheet(64, 64, {{"a", {0, 0, 10, 10}, {}, {}}, {"b", {10, 0, 30, 10}, {}, {}}});
    atlas->addAnimation("ab", std::vector<unsigned>{0, 1}, true);
    SpriteClip clip(texture(64, 64));
    clip.setSpriteSheet(atlas->clone());
    clip.playAnimation("ab");
    // Frame a is 10 wide and b is 30, so 30 means the clip already stands on the second frame.
    EXPECT_DOUBLE_EQ(clip.width(), 30);
}

}  // namespace
}  // namespace vexo::morvo
