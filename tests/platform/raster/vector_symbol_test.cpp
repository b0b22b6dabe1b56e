/*
 * Checks vector art built from SVG text: its measured bounds, its drawing through a transform,
 * groups of placed symbols and the library that hands symbols out by name. Coordinates are
 * relative to a registration point at (0, 0), so art may lie at negative positions, and a test has
 * to translate it to see it on the canvas. The drawing tests rasterize into a picture and compare
 * premultiplied pixels or the box of visible ones.
 */
#include "platform/raster/vector_symbol.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "platform/raster/canvas.hpp"
#include "raster_test_support.hpp"

namespace platform::raster {
namespace {

using picture::Rgba8;
using testing::inkOf;

// Wraps the body in a document with a declared size of 10 x 10. Several bodies reach outside that
// size, and the tests expect it neither to clip nor to shift them.
std::string svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)" + body + "</svg>";
}

// A 20 x 10 red box whose registration point is its centre.
const std::string kCentredBox = svg(R"(<rect x="-10" y="-5" width="20" height="10" fill="#ff0000"/>)");

TEST(VectorSymbol, MeasuredInItsOwnCoordinatesAroundTheRegistrationPoint) {
    struct Case {
        const char* what;
        std::string body;
        Bounds expected;
    };
    // A stroke of width 2 extends 1 beyond each edge, so -10 becomes -11 and 20 becomes 22. In the
    // group, scale acts before translate: 10 x 5 grows to 20 x 10 and then moves to (-50, -40).
    // The circle spans 300 - 25 = 275 to 325 in y. The group's raw string needs the x delimiter
    // because its text contains a parenthesis followed by a quote, which would end a plain one.
    const Case cases[] = {
        {"centred", R"(<rect x="-10" y="-5" width="20" height="10"/>)", {-10, -5, 20, 10}},
        {"right of and below", R"(<rect x="4" y="6" width="30" height="8"/>)", {4, 6, 30, 8}},
        {"stroke counts", R"(<rect x="-10" y="-5" width="20" height="10" fill="none" stroke="#000" stroke-width="2"/>)",
         {-11, -6, 22, 12}},
        {"group transform", R"x(<g transform="translate(-50,-40) scale(2)"><rect width="10" height="5"/></g>)x",
         {-50, -40, 20, 10}},
        {"far outside the declared size", R"(<circle cx="-200" cy="300" r="25"/>)", {-225, 275, 50, 50}},
    };
    for (const Case& c : cases) {
        const VectorSymbol symbol(svg(c.body));
        const Bounds b = symbol.bounds();
        EXPECT_NEAR(b.x, c.expected.x, 1e-6) << c.what;
        EXPECT_NEAR(b.y, c.expected.y, 1e-6) << c.what;
        EXPECT_NEAR(b.width, c.expected.width, 1e-6) << c.what;
        EXPECT_NEAR(b.height, c.expected.height, 1e-6) << c.what;
    }
}

TEST(VectorSymbol, AViewBoxKeepsItsUserSpace) {
    // The first frame would enlarge the art 400 / 100 = 4 times if it were applied, the second has
    // proportions unlike its size, and the third gives no size. In each case the box must keep the
    // coordinates written in the rect.
    for (const char* frame : {R"(viewBox="-50 -50 100 100" width="400" height="400")",
                              R"(viewBox="-50 -50 100 50" width="400" height="400")",
                              R"(viewBox="0 0 30 30")"}) {
        const VectorSymbol symbol(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + frame +
                                  R"(><rect x="-10" y="-5" width="20" height="10" fill="#ff0000"/></svg>)");
        const Bounds b = symbol.bounds();
        EXPECT_NEAR(b.x, -10, 1e-9) << frame;
        EXPECT_NEAR(b.y, -5, 1e-9) << frame;
        EXPECT_NEAR(b.width, 20, 1e-9) << frame;
        EXPECT_NEAR(b.height, 10, 1e-9) << frame;
        // Moving by (10, 5) brings the corner (-10, -5) to (0, 0), so any leftover scale or offset
        // from the frame shows in the ink box.
        const auto ink = inkOf(rasterize(symbol, Affine::translation(10, 5), 64, 32));
        EXPECT_EQ(ink.left, 0) << frame;
        EXPECT_EQ(ink.top, 0) << frame;
        EXPECT_EQ(ink.width(), 20) << frame;
        EXPECT_EQ(ink.height(), 10) << frame;
    }
}

TEST(VectorSymbol, DrawsThroughTheTransformWithoutClippingNegativeArt) {
    const VectorSymbol box(kCentredBox);
    // The registration point lands on (10, 5): the box fills (0, 0) to (20, 10).
    const auto pic = rasterize(box, Affine::translation(10, 5), 32, 16);
    // (0, 0) and (19, 9) are the first and last covered pixels; (20, 5) and (5, 10) are the first
    // ones beyond the right and bottom edges.
    EXPECT_EQ(pic.at(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(19, 9), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(20, 5), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(pic.at(5, 10), (Rgba8{0, 0, 0, 0}));

    // then() applies the scale first and the move second: the left edge is -10 * 0.5 + 16 = 11 and
    // the top is -5 * 0.5 + 7.5 = 5. In the other order the left edge would be (-10 + 16) * 0.5 =
    // 3. The 7.5 puts the edges on whole pixels, so no row is half covered.
    const auto half = rasterize(box, Affine::scaling(0.5, 0.5).then(Affine::translation(16, 7.5)), 32, 16);
    const auto ink = inkOf(half);
    EXPECT_EQ(ink.left, 11);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.width(), 10);
    EXPECT_EQ(ink.height(), 5);
}

TEST(VectorSymbol, PixelsArePremultipliedAndOpaqueCanvasesAreBlack) {
    const VectorSymbol halfRed(svg(R"(<rect x="0" y="0" width="4" height="4" fill="#ff0000" fill-opacity="0.5"/>)"));
    const auto clear = rasterize(halfRed, {}, 8, 8, true);
    const Rgba8 p = clear.at(1, 1);
    // Half opacity is 127.5 of 255, so 127 and 128 are both acceptable, for the alpha and for the
    // premultiplied red alike.
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.a, 128, 1);
    EXPECT_EQ(clear.at(6, 6), (Rgba8{0, 0, 0, 0}));

    // The last argument chooses a canvas without transparency, which starts black. Half red over
    // black keeps the same red value, but alpha is 255.
    const auto opaque = rasterize(halfRed, {}, 8, 8, false);
    EXPECT_FALSE(opaque.transparent());
    EXPECT_EQ(opaque.at(6, 6), (Rgba8{0, 0, 0, 255}));
    EXPECT_NEAR(opaque.at(1, 1).r, 128, 1);
    EXPECT_EQ(opaque.at(1, 1).a, 255);
}

TEST(ArtGroup, BoundsUniteThePlacedChildren) {
    auto box = std::make_shared<VectorSymbol>(kCentredBox);
    ArtGroup group;
    EXPECT_EQ(group.bounds(), (Bounds{0, 0, 0, 0}));
    group.add(box, Affine::translation(100, 0));
    group.add(box, Affine::scaling(2, 2));
    // The moved copy spans x 90 to 110 and the doubled one -20 to 20, so the union runs from -20
    // to 110, 130 wide. The doubled copy also sets the height, -10 to 10.
    EXPECT_EQ(group.bounds(), (Bounds{-20, -10, 130, 20}));

    ArtGroup outer;
    // The outer group holds a copy of the inner one, and halving it halves every bound: -20
    // becomes -10 and 130 becomes 65.
    outer.add(std::make_shared<ArtGroup>(group), Affine::scaling(0.5, 0.5));
    EXPECT_EQ(outer.bounds(), (Bounds{-10, -5, 65, 10}));
    // Drawn through both placements: the scaled copy at the origin covers (-10, -5) to (10, 5).
    const auto pic = rasterize(outer, Affine::translation(10, 5), 80, 16);
    EXPECT_EQ(pic.at(0, 0).a, 255);
    EXPECT_EQ(pic.at(9, 9).a, 255);
    EXPECT_EQ(pic.at(57, 5).a, 255);  // the moved copy: (45, -2.5) to (55, 2.5), then + (10, 5)
    // This pixel lies in the gap between the copies, which cover x 0 to 20 and 55 to 65 on the
    // canvas. The united bounds must not be filled.
    EXPECT_EQ(pic.at(30, 5).a, 0);
}

TEST(SymbolLibrary, SharesParsedSymbolsAndRefusesUnknownNames) {
    auto& library = SymbolLibrary::instance();
    library.add("asset.Box", kCentredBox);
    EXPECT_TRUE(library.has("asset.Box"));
    const auto a = library.create("asset.Box");
    // Compares pointers: a second create returns the same parsed object, so callers share it.
    EXPECT_EQ(a, library.create("asset.Box"));
    EXPECT_EQ(a->bounds(), (Bounds{-10, -5, 20, 10}));
    try {
        library.create("asset.Missing");
        // FAIL returns from the test without throwing, so the catch below sees only what create
        // throws.
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "unknown symbol: asset.Missing");
    }
    // Adding malformed text does not throw; the error appears when the symbol is created.
    library.add("asset.Broken", "<svg");
    EXPECT_THROW(library.create("asset.Broken"), Error);
    // The library is one shared instance, so it is emptied to keep these names out of other tests.
    library.clear();
    EXPECT_FALSE(library.has("asset.Box"));
}

}  // namespace
}  // namespace platform::raster
