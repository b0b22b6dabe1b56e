/*
 * Checks the rectangle packing step by step, then the search for an atlas size built on it.
 * quickInsert picks a free rectangle, puts the piece in its top-left corner, splits every free
 * rectangle the piece overlaps and prunes those lying inside another. Free rectangles may overlap
 * each other; together they describe the remaining room. planAtlas takes the first size in
 * atlasSizeOrder that holds all pieces, so the order of that list decides the result.
 */
#include "vexo/morvo/movie_clip_packer/max_rect_packer.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "vexo/morvo/movie_clip_packer/atlas_plan.hpp"

namespace platform::raster {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// Bounds; inside the unnamed namespace below it would not be found.
void PrintTo(const Bounds& r, std::ostream* os) {
    *os << "(" << r.x << "," << r.y << "," << r.width << "," << r.height << ")";
}
}  // namespace platform::raster

namespace vexo::morvo {

void PrintTo(const AtlasSize& s, std::ostream* os) { *os << s.width << " x " << s.height; }

namespace {

using Rects = std::vector<PackRect>;

// Opens the protected steps so they can be checked on their own.
struct OpenPacker : MaxRectPacker {
    using MaxRectPacker::MaxRectPacker;
    using MaxRectPacker::pruneFreeList;
    using MaxRectPacker::splitFreeNode;
};

TEST(MaxRectPacker, FirstPieceGoesTopLeftAndSplitsBelowAndRight) {
    MaxRectPacker packer(32, 32);
    EXPECT_EQ(packer.quickInsert(26, 16), (PackRect{0, 0, 26, 16}));
    // Both strips cover the corner beyond (26, 16), so a later piece may use it from either one.
    EXPECT_EQ(packer.freeRectangles, (Rects{{0, 16, 32, 16}, {26, 0, 6, 32}}));
}

TEST(MaxRectPacker, SecondPieceSplitsEveryOverlappedFreeRectangleThenPrunes) {
    MaxRectPacker packer(64, 64);
    // Leaves {0, 16, 64, 48} below and {32, 0, 32, 64} to the right.
    packer.quickInsert(32, 16);
    // Only the free rectangle below the first piece is wide enough.
    EXPECT_EQ(packer.quickInsert(40, 40), (PackRect{0, 16, 40, 40}));
    // The split also made {40, 16, 24, 48} and {32, 56, 32, 8}; each lies inside a rectangle
    // listed here and was pruned.
    EXPECT_EQ(packer.freeRectangles, (Rects{{0, 56, 64, 8}, {32, 0, 32, 16}, {40, 0, 24, 64}}));
}

TEST(MaxRectPacker, SplitAppendsAboveBelowLeftRightInThatOrder) {
    OpenPacker packer(10, 10);
    packer.freeRectangles = {{50, 50, 1, 1}};
    // The used area spans x 2 to 6 and y 3 to 8. Each strip keeps the full width or height of the
    // node, and the entry already on the list stays in front.
    EXPECT_TRUE(packer.splitFreeNode({0, 0, 10, 10}, {2, 3, 4, 5}));
    EXPECT_EQ(packer.freeRectangles,
              (Rects{{50, 50, 1, 1}, {0, 0, 10, 3}, {0, 8, 10, 2}, {0, 0, 2, 10}, {6, 0, 4, 10}}));
}

TEST(MaxRectPacker, SplitIgnoresRectanglesThatOnlyTouch) {
    OpenPacker packer(10, 10);
    const PackRect f{0, 0, 10, 10};
    for (const PackRect u : {PackRect{10, 0, 2, 2}, PackRect{-2, 0, 2, 2}, PackRect{0, 10, 2, 2},
                             PackRect{0, -2, 2, 2}}) {
        packer.freeRectangles.clear();
        EXPECT_FALSE(packer.splitFreeNode(f, u));
        EXPECT_TRUE(packer.freeRectangles.empty());
    }
}

TEST(MaxRectPacker, PruneRemovesContainedAndTheEarlierOfTwoEqual) {
    OpenPacker packer(10, 10);
    // The earlier of the two equal rectangles goes, so the lone one ends up first.
    packer.freeRectangles = {{0, 0, 10, 10}, {20, 0, 1, 1}, {0, 0, 10, 10}};
    packer.pruneFreeList();
    EXPECT_EQ(packer.freeRectangles, (Rects{{20, 0, 1, 1}, {0, 0, 10, 10}}));

    // {9, 9, 5, 5} reaches to 14, past the edge of the 10 x 10 rectangle, and overlap alone is not
    // enough to be removed.
    packer.freeRectangles = {{0, 0, 5, 5}, {0, 0, 10, 10}, {1, 1, 2, 2}, {2, 2, 3, 3}, {9, 9, 5, 5}};
    packer.pruneFreeList();
    EXPECT_EQ(packer.freeRectangles, (Rects{{0, 0, 10, 10}, {9, 9, 5, 5}}));
}

TEST(MaxRectPacker, BestAreaFitTieBreaks) {
    struct Case {
        const char* what;
        Rects free;
        PackRect expected;
    };
    // The score is the free area less the piece's 2 x 1: the first case leaves 62, 7 and 23, so
    // the 3 x 3 space wins. The best score is kept as a whole number, which is what the 10.7 cases
    // turn on.
    const Case cases[] = {
        {"smallest leftover wins", {{0, 0, 8, 8}, {10, 0, 3, 3}, {20, 0, 5, 5}}, {10, 0, 2, 1}},
        {"earliest of equal scores", {{0, 0, 5, 5}, {10, 0, 5, 5}}, {0, 0, 2, 1}},
        // 10.7 - 2 leaves a best score of 8: 8.3 does not beat it, 7.9 does.
        {"later must beat the whole part", {{0, 0, 10.7, 1}, {20, 0, 10.3, 1}}, {0, 0, 2, 1}},
        {"a real improvement wins", {{0, 0, 10.7, 1}, {20, 0, 10.3, 1}, {40, 0, 9.9, 1}}, {40, 0, 2, 1}},
        {"too small is skipped", {{0, 0, 1, 1}, {10, 0, 2, 1}}, {10, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        MaxRectPacker packer(100, 100);
        packer.freeRectangles = c.free;
        EXPECT_EQ(packer.quickInsert(2, 1), c.expected) << c.what;
    }
}

TEST(MaxRectPacker, RefusesWhatNoFreeRectangleHolds) {
    MaxRectPacker packer(32, 32);
    EXPECT_FALSE(packer.quickInsert(33, 1));
    EXPECT_FALSE(packer.quickInsert(1, 33));
    EXPECT_TRUE(packer.quickInsert(32, 32));
    EXPECT_TRUE(packer.freeRectangles.empty());
    EXPECT_FALSE(packer.quickInsert(1, 1));
}

TEST(MaxRectPacker, ZeroHeightPiecesPackAndTakeNoRoom) {
    MaxRectPacker packer(32, 32);
    EXPECT_EQ(packer.quickInsert(10, 0), (PackRect{0, 0, 10, 0}));
    EXPECT_EQ(packer.quickInsert(0, 0), (PackRect{0, 0, 0, 0}));
    // A piece without height overlaps nothing, so no free rectangle is split and the whole 32 x 32
    // stays available.
    EXPECT_EQ(packer.freeRectangles, (Rects{{0, 0, 32, 32}}));
    EXPECT_EQ(packer.quickInsert(32, 32), (PackRect{0, 0, 32, 32}));
}

TEST(AtlasPlan, SizeOrderIsByAreaThenWidestFirst) {
    const auto& order = atlasSizeOrder();
    const AtlasSize head[] = {{32, 32}, {64, 32}, {32, 64}, {128, 32}, {64, 64}, {32, 128}, {256, 32}};
    for (std::size_t i = 0; i < std::size(head); ++i) EXPECT_EQ(order[i], head[i]) << i;
    EXPECT_EQ(order.back(), (AtlasSize{2048, 2048}));
    for (std::size_t i = 1; i < order.size(); ++i) {
        const long a0 = long(order[i - 1].width) * order[i - 1].height;
        const long a1 = long(order[i].width) * order[i].height;
        EXPECT_TRUE(a0 < a1 || (a0 == a1 && order[i - 1].width > order[i].width)) << i;
    }
    // With sides in powers of two from 32 to 2048, 39 sizes have a smaller area, which puts this
    // one at index 39.
    EXPECT_EQ(order[39], (AtlasSize{2048, 256}));  // the widest of its area, capped at 2048
    EXPECT_EQ(order[40], (AtlasSize{1024, 512}));
}

TEST(AtlasPlan, PicksTheFirstSizeThatHoldsEveryPiece) {
    struct Case {
        const char* what;
        std::vector<PieceSize> pieces;
        AtlasSize size;
    };
    // Among sizes of equal area the wider is tried first: 33 x 33 fails on 128 x 32 and takes 64 x
    // 64, while 20 x 100 fails on both and lands on 32 x 128.
    const Case cases[] = {
        {"20 x 10 with margin 3", {{26, 16}}, {32, 32}},
        {"fills 64 x 32 exactly", {{32, 32}, {32, 32}}, {64, 32}},
        {"fills 64 x 32 in strips", {{64, 16}, {64, 16}}, {64, 32}},
        {"too tall for 128 x 32", {{33, 33}}, {64, 64}},
        {"wide before square", {{100, 20}}, {128, 32}},
        {"tall when it must", {{20, 100}}, {32, 128}},
        {"nothing at all", {}, {32, 32}},
        {"zero height", {{0, 0}, {30, 0}}, {32, 32}},
        {"the largest", {{2048, 2048}}, {2048, 2048}},
    };
    for (const Case& c : cases) {
        const auto plan = planAtlas(c.pieces);
        ASSERT_TRUE(plan) << c.what;
        EXPECT_EQ(plan->size, c.size) << c.what;
        EXPECT_EQ(plan->places.size(), c.pieces.size()) << c.what;
    }
    EXPECT_EQ(planAtlas({{26, 16}})->places.front(), (PackRect{0, 0, 26, 16}));
    EXPECT_EQ(planAtlas({{32, 32}, {32, 32}})->places.back(), (PackRect{32, 0, 32, 32}));
}

TEST(AtlasPlan, NothingWhenEvenTheLargestSizeIsTooSmall) {
    // The first piece is wider than 2048; in the second plan the large piece fills the atlas and
    // leaves no room for 1 x 1.
    EXPECT_FALSE(planAtlas({{2049, 1}}));
    EXPECT_FALSE(planAtlas({{2048, 2048}, {1, 1}}));
}

}  // namespace
}  // namespace vexo::morvo
