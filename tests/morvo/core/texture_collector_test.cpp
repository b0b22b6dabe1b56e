/*
 * Feeds the TextureCollector with sheets made in memory and checks how an asset name such as
 * "gameItem.Ray" leads to a texture, an atlas and its animations. A sheet is a picture and a
 * descriptor stored under related names, which the collector finds through a replaceable lookup.
 * The collector is one instance for the whole process, so the fixture installs its lookup and
 * empties the cache before a test, then undoes both afterwards. The last test runs without that
 * lookup.
 */
#include "morvo/core/texture_collector.hpp"

#include <gtest/gtest.h>

#include <list>
#include <map>

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/base/error.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace morvo::core {
namespace {

using platform::picture::Picture;
using vexo::materials::texture::parser::AtlasDescriptorWriter;
using vexo::materials::texture::parser::DescriptorFrame;
using vexo::morvo::VexoConfig;

// Catalogues made in the test: members by catalogue and name, with bytes that stay put.
class FixtureCatalogues {
public:
    // Fills the slot before building its resource, which is made from the slot's own strings and
    // bytes. Adding the same name again points the index at the new slot and leaves the old one in
    // the store.
    void add(const std::string& catalogue, const std::string& member, std::vector<std::uint8_t> bytes) {
        auto& slot = store_.emplace_back();
        slot.catalogue = catalogue;
        slot.member = member;
        slot.bytes = std::move(bytes);
        slot.resource = {slot.catalogue, slot.member, slot.bytes};
        index_[catalogue + "/" + member] = &slot.resource;
    }
    // Places 4 x 4 frames in a row from the left, so frame i starts at x = 4i. In gameItem, Ray_1
    // is the third name and starts at 8. The width must hold them all: five frames need 20 pixels.
    void addSheet(const std::string& catalogue, const std::string& sheet, int w, int h,
                  const std::vector<std::string>& frames) {
        add(catalogue, sheet + "_Bitmap", Picture(w, h, 0xFF336699).encodePng());
        std::vector<DescriptorFrame> described;
        double x = 0;
        for (const auto& name : frames) {
            described.push_back({name, {x, 0, 4, 4}, {0, 0}, std::nullopt});
            x += 4;
        }
        const std::string text = AtlasDescriptorWriter::write(described);
        add(catalogue, sheet + "_XML", {text.begin(), text.end()});
    }
    // The returned function refers to this object, so it must be uninstalled before the catalogues
    // are destroyed. An unknown name gives null.
    TextureCollector::CatalogueLookup lookup() {
        return [this](std::string_view c, std::string_view m) -> const ressources::Resource* {
            const auto it = index_.find(std::string(c) + "/" + std::string(m));
            return it == index_.end() ? nullptr : it->second;
        };
    }

private:
    struct Slot {
        std::string catalogue, member;
        std::vector<std::uint8_t> bytes;
        ressources::Resource resource;
    };
    // A list, because its elements keep their address as it grows. A vector could move them and
    // leave the pointers in index_ dangling.
    std::list<Slot> store_;
    std::map<std::string, const ressources::Resource*> index_;
};

class TextureCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Selects the tier whose catalogue is asked first. Its shared twin has the same name with
        // "Commun" added.
        VexoConfig::ASSET_DPI_NAME = "mdpi";
        VexoConfig::ASSET_DPI_RATIO = 1.625;
        catalogues.addSheet("mdpi", "gameItem", 300, 100, {"EscapeButton", "Ray_0", "Ray_1", "Ray_2", "Logo"});
        catalogues.addSheet("mdpiCommun", "morvo", 64, 64, {"SimpleButton", "Star_0"});
        catalogues.addSheet("mdpiCommun", "gameItem", 64, 64, {"Shadowed"});
        // Mixes numbered frames, one with a letter for its number, and a plain frame, all sharing
        // the stem "Ray".
        catalogues.addSheet("mdpi", "odd", 16, 16, {"Ray_0", "Ray_1", "Ray_x", "Ray"});
        catalogues.add("mdpi", "broken_Bitmap", Picture(8, 8).encodePng());
        cache.setCatalogueLookup(catalogues.lookup());
        // Sheets cached by an earlier test would otherwise be served in place of the fixture's.
        cache.clearAll();
    }
    void TearDown() override {
        // The lookup points into catalogues, which die with the fixture while the collector lives
        // on.
        cache.setCatalogueLookup(nullptr);
        cache.clearAll();
    }
    // The names come in the order of the atlas's animation map, which the expected lists show to
    // be alphabetical and not the order of the sheet.
    std::vector<std::string> animationsOf(const std::string& sheet) {
        std::vector<std::string> names;
        for (const auto& [name, anim] : *cache.getAtlas(sheet)->animations()) names.push_back(name);
        return names;
    }

    FixtureCatalogues catalogues;
    TextureCollector& cache = TextureCollector::getInstance();
};

TEST(TextureCollectorNames, AssetNamesAddressTheirSheet) {
    EXPECT_EQ(TextureCollector::getLibraryName("gameItem.EscapeButton"), "gameItem");
    EXPECT_EQ(TextureCollector::getLibraryName("gameItem"), "gameItem");
    EXPECT_EQ(TextureCollector::getLibraryName("gameItem.X.Y"), "gameItem");
    EXPECT_EQ(TextureCollector::getAssetName("gameItem.EscapeButton"), "EscapeButton");
    EXPECT_EQ(TextureCollector::getAssetName("gameItem"), std::nullopt);
    // Only the first two parts count: what follows a second dot is ignored.
    EXPECT_EQ(TextureCollector::getAssetName("gameItem.X.Y"), "X");
}

TEST(TextureCollectorNames, PicturesGrowToPowersOfTwoUpTo2048) {
    Picture small(300, 100, 0xFFFF0000);
    const Picture grown = TextureCollector::enlarge(small, false, "s");
    // Each side grows by itself: 300 to 512 and 100 to 128. Pixels are not scaled, so (299, 99) is
    // the last one of the source and (300, 0) the first of the transparent filling.
    EXPECT_EQ(grown.width(), 512);
    EXPECT_EQ(grown.height(), 128);
    EXPECT_EQ(grown.argb(299, 99), 0xFFFF0000u);  // at the top-left corner
    EXPECT_EQ(grown.argb(300, 0), 0u);
    EXPECT_EQ(TextureCollector::enlarge(Picture(2048, 2048), false, "s").width(), 2048);
    // 3 becomes 8, although 4 would be the nearest power of two.
    EXPECT_EQ(TextureCollector::enlarge(Picture(3, 5), false, "s").width(), 8);
    try {
        // One pixel over the limit. The name is passed along so that the error can tell which
        // sheet is too large.
        TextureCollector::enlarge(Picture(2049, 4), false, "huge");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("huge"), std::string::npos);
    }
}

TEST_F(TextureCollectorTest, SheetsComeFromTheTierThenItsSharedTwin) {
    // gameItem is in both: the tier's own catalogue wins.
    auto own = cache.getAtlas("gameItem.EscapeButton");
    // The width tells the catalogues apart: the tier's picture is 300 wide and grows to 512, while
    // the shared one would stay at 64.
    EXPECT_EQ(cache.getTexture("gameItem")->bitmapWidth, 512);
    EXPECT_NE(own->getIndexForFrame("EscapeButton"), own->getIndexForFrame("Logo"));
    // morvo only in the shared twin.
    EXPECT_EQ(cache.getTexture("morvo.SimpleButton")->bitmapWidth, 64);
    EXPECT_TRUE(cache.hasTexture("morvo"));
    // Neither: an error, nothing cached.
    EXPECT_THROW(cache.getTexture("nowhere.X"), platform::Error);
    // A failed build must leave no entry behind, or the sheet would later pass for a loaded one.
    EXPECT_FALSE(cache.hasTexture("nowhere"));
    EXPECT_THROW(cache.getTexture("broken.X"), platform::Error);  // picture without descriptor
    EXPECT_FALSE(cache.hasTexture("broken"));
}

TEST_F(TextureCollectorTest, AnimationsFromNumberedAndPlainFrames) {
    EXPECT_EQ(animationsOf("gameItem"), (std::vector<std::string>{"EscapeButton", "Logo", "Ray"}));
    // Ray_0 to Ray_2 form one animation under their stem. Star_0 shows that a single numbered
    // frame is enough to lose its suffix, while a plain name is kept as it is.
    EXPECT_EQ(cache.getAtlas("gameItem")->animations()->at("Ray")->numFrames, 3u);
    EXPECT_EQ(animationsOf("morvo"), (std::vector<std::string>{"SimpleButton", "Star"}));
    EXPECT_EQ(cache.getAtlas("morvo")->animations()->at("Star")->numFrames, 1u);
    // Ray_0, Ray_1, Ray_x count three; the entry met last ("Ray", plain) decides.
    auto odd = cache.getAtlas("odd");
    EXPECT_EQ(odd->animations()->at("Ray")->numFrames, 1u);
}

TEST_F(TextureCollectorTest, ANumberedStemCountsEveryFrameOfItsName) {
    catalogues.addSheet("mdpi", "gaps", 16, 16, {"Ray_0", "Ray_1", "Ray_x"});
    auto atlas = cache.getAtlas("gaps");
    const auto& ray = *atlas->animations()->at("Ray");
    // Ray_x counts towards the length, but frames are then looked up by number: Ray_0, Ray_1 and
    // Ray_2. Stops the test on failure because the lines below index up to 2.
    ASSERT_EQ(ray.numFrames, 3u);
    EXPECT_EQ(ray.frames[1], 1u);
    EXPECT_EQ(ray.frames[2], 0u);  // Ray_2 names no frame: frame 0
}

TEST_F(TextureCollectorTest, BuiltOnceKeptAndReleasedByName) {
    auto first = cache.getTexture("gameItem.EscapeButton");
    EXPECT_EQ(cache.getTexture("gameItem"), first);
    EXPECT_EQ(cache.getAtlas("gameItem.Logo"), cache.getAtlas("gameItem"));
    cache.disposeTexture("gameItem.EscapeButton");  // a full asset name releases nothing
    EXPECT_TRUE(cache.hasTexture("gameItem"));
    cache.disposeTexture("gameItem");
    EXPECT_FALSE(cache.hasTexture("gameItem"));
    // first is still held, so its address cannot be reused and a different pointer really means a
    // new texture.
    EXPECT_NE(cache.getTexture("gameItem.EscapeButton"), first);  // built anew
}

TEST_F(TextureCollectorTest, AReleasedSheetStaysWholeWhileSpritesDrawIt) {
    auto texture = cache.getTexture("gameItem");
    std::weak_ptr<vexo::materials::texture::Texture2D> watch = texture;
    // The cache gives up its own reference only, so the texture lives for as long as someone else
    // holds it.
    cache.disposeTexture("gameItem");
    ASSERT_TRUE(texture->bitmap);  // still drawable by its holder
    texture.reset();
    EXPECT_TRUE(watch.expired());  // freed with its last holder

    // Nobody holding it: the picture goes at once.
    std::weak_ptr<vexo::materials::texture::Texture2D> lone = cache.getTexture("morvo");
    cache.disposeTexture("morvo");
    EXPECT_TRUE(lone.expired());
}

TEST_F(TextureCollectorTest, RunTimeSheetsAreRegisteredAndReplaced) {
    const std::vector<DescriptorFrame> frames = {{"msg", {0, 0, 10, 10}, {0, 0}, std::nullopt}};
    // Registered under the part before the dot, so the whole sheet is found as "warningText".
    cache.createRuntimeTexture("warningText.msg", Picture(64, 32, 0xFFFFFFFF), AtlasDescriptorWriter::write(frames));
    ASSERT_TRUE(cache.hasTexture("warningText"));
    auto old = cache.getTexture("warningText");
    EXPECT_EQ(old->bitmapWidth, 64);
    cache.createRuntimeTexture("warningText", Picture(128, 32), AtlasDescriptorWriter::write(frames));
    EXPECT_EQ(cache.getTexture("warningText")->bitmapWidth, 128);
    EXPECT_TRUE(old->bitmap);  // the replaced one stays whole for whoever still draws it
    // The run-time makers reach the cache through their interface.
    EXPECT_EQ(vexo::morvo::textureCollector(), &cache);
}

TEST_F(TextureCollectorTest, ResizedCopyScalesPictureAndFrames) {
    // Scales the 300 x 100 picture to 150 x 50 before it grows to powers of two. The frames shrink
    // by the same factor, so they still match the picture.
    cache.createResizeTexture("gameItem", "smallItem", 0.5);
    auto atlas = cache.getAtlas("smallItem");
    EXPECT_EQ(cache.getTexture("smallItem")->bitmapWidth, 256);  // 150 wide, enlarged
    const auto rect = atlas->getDimensionForFrame(static_cast<int>(atlas->getIndexForFrame("Ray_1")));
    EXPECT_DOUBLE_EQ(rect.x, 4);  // 8 x 0.5
    EXPECT_DOUBLE_EQ(rect.width, 2);
}

TEST_F(TextureCollectorTest, SpriteEntitiesTakeTheirOwnCopyOfTheAtlas) {
    Sprite2DEntity a("gameItem.Ray");
    Sprite2DEntity b("gameItem.Ray");
    ASSERT_TRUE(a.atlas());
    EXPECT_NE(a.atlas(), b.atlas());
    EXPECT_NE(a.atlas(), cache.getAtlas("gameItem"));
    EXPECT_EQ(a.sprite2D()->texture(), cache.getTexture("gameItem"));
    // The playing position belongs to the atlas copy. Stepping a to Ray_1 leaves b on Ray_0,
    // although both draw from the same cached texture.
    a.atlas()->update(1);
    EXPECT_EQ(a.atlas()->frame(), cache.getAtlas("gameItem")->getIndexForFrame("Ray_1"));
    EXPECT_EQ(b.atlas()->frame(), cache.getAtlas("gameItem")->getIndexForFrame("Ray_0"));
    Sprite2DEntity none;
    EXPECT_FALSE(none.atlas());
    EXPECT_FALSE(none.sprite2D()->texture());
}

TEST(TextureCollectorCatalogues, EmbeddedSharedSheetsAndFonts) {
    TextureCollector& cache = TextureCollector::getInstance();
    // Drops whatever was built under another tier or lookup, so that the sheets below are loaded
    // anew.
    cache.clearAll();
    VexoConfig::ASSET_DPI_NAME = "xhdpi";
    VexoConfig::ASSET_DPI_RATIO = 1;
    auto atlas = cache.getAtlas("morvo.Hexagon");
    EXPECT_TRUE(atlas->animations()->count("Hexagon"));
    auto font = cache.getFont("MorvoLarge");
    EXPECT_EQ(cache.getFont("MorvoLarge"), font);  // built once
    // Fetching the font has also made its glyphs available as an atlas under the font's name, with
    // characters as frame names.
    auto glyphs = cache.getAtlas("MorvoLarge");
    // A name without a frame gives index 0, so a larger index proves that the glyph was found.
    EXPECT_GT(glyphs->getIndexForFrame("A"), 0u);
    EXPECT_EQ(font->textureOptions(), TextureCollector::QUALITY_HI);
    cache.clearAll();
}

}  // namespace
}  // namespace morvo::core
