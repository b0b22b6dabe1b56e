/*
 * Draws ring borders and sector masks and checks them by name, by size and by the alpha of chosen
 * points, then checks how they are filed in the shared texture cache. Sizes and radii are given in
 * design units, which the asset ratio divides into pixels, so the ratio must be set before
 * anything is drawn or measured.
 */
#include "game/entities/ring_border_creator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "morvo/core/texture_collector.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace game::entities {
namespace {

using vexo::morvo::VexoConfig;

class RingBorderCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals.set(VexoConfig::ASSET_DPI_RATIO, 1.0);
        // The cache is one shared instance and a ring's name does not carry the ratio, so a sheet
        // left by another test could be found under the same name at the wrong size.
        morvo::core::TextureCollector::getInstance().clearAll();
    }
    void TearDown() override {
        morvo::core::TextureCollector::getInstance().clearAll();
        globals.restore();
    }
    testsupport::ScopedGlobals globals;
    // Alpha of the picture at a design point given in polar form around the canvas centre.
    static int alphaAt(const platform::picture::Picture& p, double outer, double degrees, double radius) {
        const double c = (outer + 10) / VexoConfig::ASSET_DPI_RATIO;
        const double a = degrees * std::numbers::pi / 180;
        const double r = radius / VexoConfig::ASSET_DPI_RATIO;
        return p.at(static_cast<int>(std::lround(c + r * std::cos(a))), static_cast<int>(std::lround(c + r * std::sin(a)))).a;
    }
};

TEST_F(RingBorderCreatorTest, NamesAndSizes) {
    struct Row {
        double ratio, inner, outer;
        unsigned cells;
        const char* name;
        int canvas, side, frame;
    };
    // The canvas is 2 x (outer + 10) / ratio with the fraction cut off: 720 / 1.625 = 443.08 gives
    // 443, and 380 / 1.625 = 233.8 gives 233. The side is the next power of two that holds it, 512
    // and 256, and the frame is the canvas less 2 pixels. Fractions in the radii stay in the name.
    const Row rows[] = {
        {1, 265, 350, 8, "RuntimeRing265&350&8", 720, 1024, 718},
        {1.625, 265, 350, 8, "RuntimeRing265&350&8", 443, 512, 441},
        {1.625, 90, 180, 4, "RuntimeRing90&180&4", 233, 256, 231},
        {1, 90.5, 180.25, 3, "RuntimeRing90.5&180.25&3", 380, 512, 378},
    };
    for (const Row& row : rows) {
        VexoConfig::ASSET_DPI_RATIO = row.ratio;
        EXPECT_EQ(RingBorderCreator::ringName(row.inner, row.outer, row.cells), row.name);
        const auto size = RingBorderCreator::bitmapSize(row.outer);
        EXPECT_EQ(size.canvas, row.canvas) << row.name << " at " << row.ratio;
        EXPECT_EQ(size.side, row.side) << row.name << " at " << row.ratio;
        EXPECT_EQ(size.frame, row.frame) << row.name << " at " << row.ratio;
        // The picture has the full power-of-two side, so the ring fills its top left part and the
        // rest is padding.
        const auto picture = RingBorderCreator::drawRing(row.inner, row.outer, row.cells, 0, true);
        EXPECT_EQ(picture.width(), row.side);
        EXPECT_EQ(picture.height(), row.side);
    }
}

// Dividers at k x 45 degrees, cells open between them; a triangle marks every odd divider only.
TEST_F(RingBorderCreatorTest, DividersFallBetweenCellsAndMarksBetweenPairs) {
    const auto ring = RingBorderCreator::drawRing(265, 350, 8, 0, true);
    const auto plain = RingBorderCreator::drawRing(265, 350, 8, 0, false);
    for (int k = 0; k < 8; ++k) {
        EXPECT_GT(alphaAt(ring, 350, k * 45, 300), 200) << "divider " << k;
        EXPECT_EQ(alphaAt(ring, 350, k * 45 + 22.5, 300), 0) << "cell " << k;
        // Inside the triangle: on the divider, 8 units out from the inner circle.
        EXPECT_EQ(alphaAt(ring, 350, k * 45 + 0.95, 273) > 200, k % 2 == 1) << "mark at divider " << k;
        // At radius 273, 0.95 degrees is about 4.5 units off the middle of the divider, clear of
        // its stroke. The plain ring is empty there, so what the marked ring shows at this point
        // is the triangle.
        EXPECT_EQ(alphaAt(plain, 350, k * 45 + 0.95, 273), 0) << "no marks asked, divider " << k;
    }
    // Ten degrees lies between the dividers at 0 and 45, so these four points meet the circles
    // alone.
    EXPECT_GT(alphaAt(ring, 350, 10, 265), 200) << "inner circle";
    EXPECT_GT(alphaAt(ring, 350, 10, 350), 200) << "outer circle";
    EXPECT_EQ(alphaAt(ring, 350, 10, 200), 0) << "inside the band";
    EXPECT_EQ(alphaAt(ring, 350, 10, 357), 0) << "outside the ring";
}

TEST_F(RingBorderCreatorTest, MaskOpensOneSectorWindow) {
    const auto one = RingBorderCreator::drawMask(265, 350, 8);
    // With 8 cells the window spans 0 to 45 degrees: its middle is clear, while the next sector
    // and the area within the inner radius are opaque. It is still clear at 355, past the outer
    // radius, so the outer line is not covered.
    EXPECT_EQ(alphaAt(one, 350, 22.5, 300), 0);
    EXPECT_EQ(alphaAt(one, 350, 67.5, 300), 255);
    EXPECT_EQ(alphaAt(one, 350, 22.5, 100), 255);
    EXPECT_EQ(alphaAt(one, 350, 22.5, 355), 0);
    const auto quarter = RingBorderCreator::drawMask(90, 350, 4);
    for (double r : {100.0, 200.0, 340.0}) EXPECT_EQ(alphaAt(quarter, 350, 45, r), 0) << r;
    EXPECT_EQ(alphaAt(quarter, 350, 45, 60), 255);
    EXPECT_EQ(alphaAt(quarter, 350, 135, 200), 255);
}

TEST_F(RingBorderCreatorTest, FilesOneFrameSheetsAndReplacesOnRedraw) {
    VexoConfig::ASSET_DPI_RATIO = 1.625;
    auto& cache = morvo::core::TextureCollector::getInstance();
    // The result is the sheet name and the frame name joined by a dot; the two are equal because
    // the sheet has one frame.
    EXPECT_EQ(RingBorderCreator::create(265, 350, 8), "RuntimeRing265&350&8.RuntimeRing265&350&8");
    ASSERT_TRUE(cache.hasTexture("RuntimeRing265&350&8"));
    const auto first = cache.getTexture("RuntimeRing265&350&8");
    EXPECT_FALSE(first->hasPremultipliedAlpha);
    const auto atlas = cache.getAtlas("RuntimeRing265&350&8");
    const auto frame = atlas->getDimensionForFrame(static_cast<int>(atlas->getIndexForFrame("RuntimeRing265&350&8")));
    // The frame starts one pixel in from the canvas edge and ends one before it, hence 443 - 2 =
    // 441.
    EXPECT_EQ(frame.x, 1);
    EXPECT_EQ(frame.y, 1);
    EXPECT_EQ(frame.width, 441);
    EXPECT_EQ(frame.height, 441);

    // The choice of marks is not part of the name, so drawing without them replaces the marked
    // ring, and a texture fetched earlier is no longer the one on file.
    RingBorderCreator::create(265, 350, 8, 0, false);
    EXPECT_NE(cache.getTexture("RuntimeRing265&350&8"), first);

    EXPECT_EQ(RingBorderCreator::createOneNumberMask(265, 350, 8, "oneNumberMask"), "oneNumberMask.oneNumberMask");
    // Masks are filed as premultiplied and rings are not, so the two cannot share one blending
    // set-up.
    EXPECT_TRUE(cache.getTexture("oneNumberMask")->hasPremultipliedAlpha);
    cache.disposeTexture("RuntimeRing265&350&8");
    EXPECT_FALSE(cache.hasTexture("RuntimeRing265&350&8"));
}

}  // namespace
}  // namespace game::entities
