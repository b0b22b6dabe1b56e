/*
 * Takes vector art through the packer and inspects the bitmap and descriptor that come out.
 * addClip collects pieces with a margin and a name, generate scales them, plans the atlas and
 * draws it, and sendToTextureCollector hands both results over and empties the packer, so the
 * calls must come in that order. Descriptors are read back with the parser or searched as text,
 * and a fake collector records what was sent.
 */
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

#include <gtest/gtest.h>

#include "fake_texture_collector.hpp"
#include "platform/base/error.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::morvo {
namespace {

using platform::picture::Rgba8;
using platform::raster::SymbolLibrary;
using platform::raster::VectorSymbol;
using vexo::materials::texture::parser::TexturePackerParser;

// The position is measured from the registration point at the origin, so negative values put art
// left of or above it. The svg's own size of 1 does not limit the art: a 20 x 10 box is packed as
// 20 x 10.
std::shared_ptr<VectorSymbol> box(double x, double y, double w, double h, const char* fill = "#ff0000") {
    return std::make_shared<VectorSymbol>(
        std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"><rect x=")") +
        std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
        std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>");
}

TexturePackerParser parsed(const std::string& descriptor) {
    TexturePackerParser parser;
    parser.parse(descriptor);
    return parser;
}

class MovieClipPackerTest : public ::testing::Test {
protected:
    // A ratio of 1 makes one art unit one atlas pixel, so sizes in the tests can be read as
    // pixels. The value is global, hence the restore in TearDown.
    void SetUp() override { globals.set(VexoConfig::ASSET_DPI_RATIO, 1.0); }
    void TearDown() override { globals.restore(); }
    testsupport::ScopedGlobals globals;
};

TEST_F(MovieClipPackerTest, OnePieceWithItsMarginInTheSmallestAtlas) {
    MovieClipPacker packer;
    packer.addClip(box(0, 0, 20, 10), 3, "piece");
    // The 2048 x 2048 passed here does not set the result, which is the smallest atlas that fits;
    // other tests pass 0 and 0.
    packer.generate(2048, 2048, true);
    ASSERT_TRUE(packer.getBitmap());
    EXPECT_EQ(packer.getBitmap()->width(), 32);
    EXPECT_EQ(packer.getBitmap()->height(), 32);
    const auto parser = parsed(*packer.getAtlas());
    ASSERT_EQ(parser.frames().size(), 1u);
    // The margin of 3 counts on both sides: 20 + 2 * 3 = 26 and 10 + 2 * 3 = 16.
    EXPECT_EQ(parser.frames()[0], (geom::Rectangle{0, 0, 26, 16}));
    EXPECT_NE(packer.getAtlas()->find("{{0,0},{26,16}}"), std::string::npos);
    EXPECT_NE(packer.getAtlas()->find("{{1,1},{26,16}}"), std::string::npos);
    EXPECT_NE(packer.getAtlas()->find("{10,-5}"), std::string::npos);  // centre, y counted upwards

    // The art fills its top-left corner; the margins lie right of and below it.
    const auto& pic = *packer.getBitmap();
    EXPECT_EQ(pic.at(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(19, 9), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(20, 5).a, 0);
    EXPECT_EQ(pic.at(5, 10).a, 0);
}

TEST_F(MovieClipPackerTest, OffsetsAreTheArtCentreAroundItsRegistrationPoint) {
    struct Case {
        const char* what;
        double x, y, w, h;
        const char* offset;  // as stored, y upwards
    };
    // In the second row the centre is 10 + 30 / 2 = 25 and 20 + 10 / 2 = 25, and counting y
    // upwards turns the latter into -25.
    const Case cases[] = {
        {"centred", -10, -5, 20, 10, "{0,0}"},
        {"right of and below", 10, 20, 30, 10, "{25,-25}"},
        {"left of and above", -40, -30, 20, 10, "{-30,25}"},
        // Centre (0.5, 0.5): 0.5 goes down to 0, and -0.5 (y upwards) down to -1.
        {"cut down to whole numbers", -10, -5, 21, 11, "{0,-1}"},
    };
    for (const Case& c : cases) {
        MovieClipPacker packer;
        packer.addClip(box(c.x, c.y, c.w, c.h), 1, "f");
        packer.generate(0, 0, true);
        const std::string& atlas = *packer.getAtlas();
        // The whole element is searched for, so the same digits inside a rectangle entry cannot
        // match by accident.
        const std::string expected = std::string("<string><![CDATA[") + c.offset + "]]></string>";
        EXPECT_NE(atlas.find(expected), std::string::npos) << c.what << "\n" << atlas;
    }
}

TEST_F(MovieClipPackerTest, ArtIsScaledToTheAssetDensity) {
    VexoConfig::ASSET_DPI_RATIO = 1.625;
    MovieClipPacker packer;
    packer.addClip(box(0, 0, 130, 65), 2, "wide");
    packer.generate(0, 0, true);
    const auto parser = parsed(*packer.getAtlas());
    // 130 / 1.625 = 80 and 65 / 1.625 = 40. The margin is added after scaling, so it stays 2 atlas
    // pixels on each side. A piece 84 wide is too much for 64, hence the atlas width of 128.
    EXPECT_EQ(parser.frames()[0].width, 80 + 2 * 2);
    EXPECT_EQ(parser.frames()[0].height, 40 + 2 * 2);
    EXPECT_EQ(packer.getBitmap()->width(), 128);
    EXPECT_EQ(packer.getBitmap()->at(79, 39).a, 255);
    EXPECT_EQ(packer.getBitmap()->at(80, 20).a, 0);
}

TEST_F(MovieClipPackerTest, LargestPiecesArePlacedFirstAndWideAtlasesWin) {
    MovieClipPacker packer;
    packer.addClip(box(0, 0, 10, 10), 0, "small");
    packer.addClip(box(0, 0, 32, 32), 0, "big");
    packer.addClip(box(0, 0, 32, 22), 0, "middle");
    packer.generate(0, 0, false);
    const auto parser = parsed(*packer.getAtlas());
    const auto& index = parser.frameNameToIndex();
    // The smallest piece was added first, but placing goes by size. The 32 x 32 piece fills the
    // left half of the atlas, the 32 x 22 one tops the right half, and the 10 x 10 one fits the 10
    // rows left below it.
    EXPECT_EQ(parser.frames()[index.at("big")], (geom::Rectangle{0, 0, 32, 32}));
    EXPECT_EQ(parser.frames()[index.at("middle")], (geom::Rectangle{32, 0, 32, 22}));
    EXPECT_EQ(parser.frames()[index.at("small")], (geom::Rectangle{32, 22, 10, 10}));
    EXPECT_EQ(packer.getBitmap()->width(), 64);
    EXPECT_EQ(packer.getBitmap()->height(), 32);
    // An opaque atlas is black where there is no art.
    EXPECT_FALSE(packer.getBitmap()->transparent());
    // This pixel is right of the small piece, which ends at column 41, and below the middle one,
    // which ends at row 21.
    EXPECT_EQ(packer.getBitmap()->at(50, 30), (Rgba8{0, 0, 0, 255}));
}

TEST_F(MovieClipPackerTest, EmptyAndZeroHeightPiecesStillPack) {
    MovieClipPacker packer;
    packer.addClip(std::make_shared<platform::raster::ArtGroup>(), 0, "nothing");
    packer.addClip(box(0, 0, 20, 0), 0, "flat");
    packer.addClip(box(0, 0, 8, 8), 0, "dot");
    packer.generate(0, 0, true);
    EXPECT_EQ(packer.getBitmap()->width(), 32);
    // Pieces with nothing to draw still get a frame of their own.
    EXPECT_EQ(parsed(*packer.getAtlas()).frames().size(), 3u);
}

TEST_F(MovieClipPackerTest, TooMuchArtIsRefusedAndNothingIsKept) {
    // Installed so that the throw from sendToTextureCollector below is due to the missing atlas
    // and not to a missing collector.
    testing::FakeTextureCollector collector;
    MovieClipPacker packer;
    // Two sides of 1500 make 3000, more than 2048 in either direction, so no size holds both
    // pieces.
    packer.addClip(box(0, 0, 1500, 1500), 0, "a");
    packer.addClip(box(0, 0, 1500, 1500), 0, "b");
    try {
        packer.generate(0, 0, true);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), MovieClipPacker::TOO_LARGE_ERROR);
    }
    EXPECT_FALSE(packer.getBitmap());
    EXPECT_FALSE(packer.getAtlas());
    EXPECT_THROW(packer.sendToTextureCollector("big"), platform::Error);
    EXPECT_TRUE(collector.log.empty());
}

TEST_F(MovieClipPackerTest, SendingHandsOverReleasesTheOldSheetAndResets) {
    testing::FakeTextureCollector collector;
    MovieClipPacker packer;
    packer.addClip(box(0, 0, 20, 10), 3, "a");
    EXPECT_TRUE(packer.hasClip("a"));
    EXPECT_FALSE(packer.hasClip("b"));
    packer.generate(0, 0, true);
    packer.sendToTextureCollector("dynamicBackground");
    // Sending clears the clips as well as the results, so the packer can be filled again at once.
    EXPECT_FALSE(packer.hasClip("a"));
    EXPECT_FALSE(packer.getBitmap());
    EXPECT_FALSE(packer.getAtlas());
    ASSERT_TRUE(collector.sheets.contains("dynamicBackground"));
    EXPECT_EQ(collector.sheets["dynamicBackground"].picture.width(), 32);
    EXPECT_EQ(parsed(collector.sheets["dynamicBackground"].descriptor).frames().size(), 1u);

    // Packing the same sheet again, as a screen does at every visit, releases the first one.
    packer.addClip(box(0, 0, 40, 10), 3, "b");
    packer.generate(0, 0, true);
    packer.sendToTextureCollector("dynamicBackground");
    // The first send found no sheet of that name and disposed nothing; the second releases the old
    // one before creating the new. Its piece is 40 + 2 * 3 = 46 wide, which needs an atlas 64
    // wide.
    EXPECT_EQ(collector.log, (std::vector<std::string>{"create dynamicBackground", "dispose dynamicBackground",
                                                       "create dynamicBackground"}));
    EXPECT_EQ(collector.sheets["dynamicBackground"].picture.width(), 64);
}

TEST_F(MovieClipPackerTest, BuildsFromLibrarySymbolsNamedAfterTheirLastPart) {
    testing::FakeTextureCollector collector;
    SymbolLibrary::instance().add("asset.OverBonusButton",
                                  R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="20" height="10"/></svg>)");
    SymbolLibrary::instance().add("asset.shop.Tag",
                                  R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)");
    auto packer = MovieClipPacker::buildByDefinition({"asset.OverBonusButton", "asset.shop.Tag"});
    EXPECT_TRUE(packer->hasClip("OverBonusButton"));
    EXPECT_TRUE(packer->hasClip("Tag"));
    // The same symbol may be packed twice under different names; with a margin of 1 this one is 5
    // + 2 = 7 wide.
    packer->addClipByDefinitionName("asset.shop.Tag", 1, "OtherTag");
    packer->generate(0, 0, true);
    const auto parser = parsed(*packer->getAtlas());
    EXPECT_EQ(parser.frames()[parser.frameNameToIndex().at("OverBonusButton")].width, 26);  // margin 3
    EXPECT_EQ(parser.frames()[parser.frameNameToIndex().at("OtherTag")].width, 7);
    EXPECT_THROW(packer->addClipByDefinitionName("asset.Missing", 1, "x"), platform::Error);
    // The library is one shared instance, so symbols left in it would still be there for later
    // tests.
    SymbolLibrary::instance().clear();
}

TEST_F(MovieClipPackerTest, SendingNeedsATextureCache) {
    // No collector is created here, so generate succeeds and the failure comes from sending.
    MovieClipPacker packer;
    packer.addClip(box(0, 0, 4, 4), 0, "a");
    packer.generate(0, 0, true);
    EXPECT_THROW(packer.sendToTextureCollector("x"), platform::Error);
}

}  // namespace
}  // namespace vexo::morvo
