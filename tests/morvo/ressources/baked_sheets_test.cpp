// The baked sheets and fonts read back through the game's own descriptor readers at both tiers,
// with their registration points where the screens' positions need them. Each test also writes a
// contact sheet (every frame on a dark ground, its registration point marked) to the test output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "morvo/ressources/catalogue.hpp"
#include "platform/picture/picture.hpp"
#include "platform/raster/canvas.hpp"
#include "platform/raster/font_library.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/parser/xna_parser.hpp"

namespace r = morvo::ressources;
using platform::picture::Picture;
using platform::picture::Rgba8;
using vexo::materials::texture::parser::ATextureAtlasParser;
using vexo::materials::texture::parser::TexturePackerParser;
using vexo::materials::texture::parser::XNAParser;

namespace {

struct Tier {
    const char* catalogue;
    const char* shared;
    double ratio;  // design units per picture pixel
};
const Tier kXhdpi{"xhdpi", "xhdpiCommun", 1.0};
const Tier kMdpi{"mdpi", "mdpiCommun", 1.625};

struct Baked {
    Picture picture;
    std::vector<std::string> names;  // by frame index
    std::vector<vexo::geom::Rectangle> frames;
    std::vector<vexo::geom::Point> offsets;
    std::map<std::string, unsigned> index;
};

Baked load(const char* catalogue, const std::string& sheet, ATextureAtlasParser& parser) {
    Baked b;
    const r::Catalogue* c = r::findCatalogue(std::string("ressources.") + catalogue);
    const r::Resource* png = c ? c->getClass(sheet + "_Bitmap") : nullptr;
    const r::Resource* xml = c ? c->getClass(sheet + "_XML") : nullptr;
    if (!png || !xml) {
        ADD_FAILURE() << sheet << " is missing from " << catalogue;
        return b;
    }
    b.picture = Picture::decodePng(png->bytes);
    parser.parse(xml->view());
    b.frames = parser.frames();
    b.offsets = parser.offsets();
    b.names.resize(b.frames.size());
    for (const auto& [name, i] : parser.frameNameToIndex()) {
        b.names[i] = name;
        b.index[name] = i;
    }
    return b;
}

std::filesystem::path outputDir() {
    const char* dir = std::getenv("DORVEL_TEST_OUTPUT");
    std::filesystem::path p = dir ? dir : "test-output";
    std::filesystem::create_directories(p);
    return p;
}

void mark(Picture& pic, int x, int y, std::uint32_t argb) {
    if (x >= 0 && y >= 0 && x < pic.width() && y < pic.height()) pic.set(x, y, platform::picture::premultiply(argb));
}

// Every frame on a plum ground in a grid of cells, its registration point as a lime cross and its
// frame as a faint box.
void writeContactSheet(const Baked& b, const std::string& file) {
    int cell = 0;
    for (const auto& f : b.frames) cell = std::max(cell, static_cast<int>(std::max(f.width, f.height)) + 16);
    cell = std::min(cell, 700);
    const int cols = std::max(1, std::min(static_cast<int>(b.frames.size()), 1400 / cell));
    const int rows = (static_cast<int>(b.frames.size()) + cols - 1) / cols;
    Picture out(cols * cell, std::max(1, rows) * cell, 0xFF3B0B21, false);
    for (std::size_t i = 0; i < b.frames.size(); ++i) {
        const auto& f = b.frames[i];
        Picture frame(static_cast<int>(f.width), static_cast<int>(f.height), 0, true);
        Picture region(static_cast<int>(f.width), static_cast<int>(f.height), 0, true);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                region.set(x, y, b.picture.at(static_cast<int>(f.x) + x, static_cast<int>(f.y) + y));
        const double scale = std::min(1.0, (cell - 16) / std::max(f.width, f.height));
        const int cx = static_cast<int>(i % cols) * cell + cell / 2;
        const int cy = static_cast<int>(i / cols) * cell + cell / 2;
        // Frame centred in the cell; the registration point is the centre minus the offset.
        Picture scaled(static_cast<int>(f.width * scale) + 1, static_cast<int>(f.height * scale) + 1, 0, true);
        scaled.drawScaled(region, scale, scale, true);
        const int left = cx - scaled.width() / 2, top = cy - scaled.height() / 2;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x) {
                const Rgba8 s = scaled.at(x, y);
                const Rgba8 d = out.at(left + x, top + y);
                const auto over = [&](std::uint8_t sc, std::uint8_t dc) {
                    return static_cast<std::uint8_t>(sc + dc * (255 - s.a) / 255);
                };
                if (left + x >= 0 && top + y >= 0 && left + x < out.width() && top + y < out.height())
                    out.set(left + x, top + y, Rgba8{over(s.r, d.r), over(s.g, d.g), over(s.b, d.b), 255});
            }
        for (int x = 0; x < scaled.width(); ++x) {
            mark(out, left + x, top, 0xFF6B2A4A);
            mark(out, left + x, top + scaled.height() - 1, 0xFF6B2A4A);
        }
        for (int y = 0; y < scaled.height(); ++y) {
            mark(out, left, top + y, 0xFF6B2A4A);
            mark(out, left + scaled.width() - 1, top + y, 0xFF6B2A4A);
        }
        const int rx = cx - static_cast<int>(std::lround(b.offsets[i].x * scale));
        const int ry = cy - static_cast<int>(std::lround(b.offsets[i].y * scale));
        for (int d = -6; d <= 6; ++d) {
            mark(out, rx + d, ry, 0xFFA7E00F);
            mark(out, rx, ry + d, 0xFFA7E00F);
        }
    }
    out.savePng((outputDir() / file).string());
}

// The frame's box in design units relative to the registration point.
struct Box {
    double left, top, right, bottom;
};
Box designBox(const Baked& b, const std::string& name, double ratio) {
    const unsigned i = b.index.at(name);
    const auto& f = b.frames[i];
    const auto& o = b.offsets[i];
    return {(o.x - f.width / 2) * ratio, (o.y - f.height / 2) * ratio, (o.x + f.width / 2) * ratio,
            (o.y + f.height / 2) * ratio};
}

enum class Registration { Centre, TopLeft };

struct SheetSpec {
    const char* sheet;
    std::vector<std::pair<std::string, Registration>> frames;
};

std::vector<SheetSpec> sharedSheets() {
    std::vector<std::pair<std::string, Registration>> morvo = {
        {"Hexagon", Registration::Centre},       {"HexagonLarge", Registration::Centre},
        {"SimpleButton", Registration::Centre},  {"BigArrowLeft", Registration::Centre},
        {"BigArrowRight", Registration::Centre}, {"FacebookLink", Registration::Centre},
        {"TwitterLink", Registration::Centre},   {"MorvoLink", Registration::Centre},
        {"SmallMorvoz", Registration::Centre}};
    for (const char* p :
         {"PictoZoomMore", "PictoZoomLess", "PictoWarning", "PictoWait", "PictoUnlocked", "PictoTwitter",
          "PictoTurnRight", "PictoTurnLeft", "PictoStop", "PictoSound", "PictoSettings", "PictoScore", "PictoReload",
          "PictoPrev", "PictoPlay", "PictoPause", "PictoNext", "PictoNetwork", "PictoMusic", "PictoMessage",
          "PictoMenu", "PictoLocked", "PictoHome", "PictoHelp", "PictoFullscreen", "PictoFriends", "PictoFlag",
          "PictoFavorite", "PictoFacebook", "PictoDuel", "PictoClose", "PictoChat", "PictoAvatar",
          "PictoMusicClosed", "PictoSoundClosed", "PictoCredits", "PictoValid", "PictoPlayNext", "PictoShop"})
        morvo.push_back({p, Registration::Centre});
    std::vector<std::pair<std::string, Registration>> multiplicator = {
        {"BackgroundNumbers", Registration::TopLeft}, {"Over", Registration::TopLeft}, {"Blur", Registration::Centre}};
    for (int d = 0; d < 10; ++d) multiplicator.push_back({"Number" + std::to_string(d), Registration::Centre});
    return {
        {"morvo", morvo},
        {"mobile",
         {{"BackgroundScoreList", Registration::TopLeft},
          {"ItemScoreList", Registration::TopLeft},
          {"BackgroundConfirm", Registration::Centre}}},
        {"multiplicator", multiplicator},
        {"transition",
         {{"Background", Registration::Centre}, {"Logo", Registration::Centre}, {"Overlay", Registration::TopLeft}}},
        {"intro",
         {{"WhiteSquare", Registration::TopLeft},
          {"Gradient", Registration::TopLeft},
          {"HorizontalFilm", Registration::TopLeft},
          {"VerticallFilm", Registration::TopLeft}}},
    };
}

}  // namespace

TEST(BakedSheets, SharedSheetsReadBackAtBothTiersWithTheirRegistrationPoints) {
    for (const SheetSpec& spec : sharedSheets()) {
        TexturePackerParser px, pm;
        const Baked x = load(kXhdpi.shared, spec.sheet, px);
        const Baked m = load(kMdpi.shared, spec.sheet, pm);
        // Shared sheets live in the twins only.
        EXPECT_EQ(r::findCatalogue("ressources.xhdpi")->getClass(std::string(spec.sheet) + "_Bitmap"), nullptr);
        EXPECT_EQ(x.names, m.names) << spec.sheet;
        writeContactSheet(x, std::string("contact-") + spec.sheet + "-xhdpi.png");
        writeContactSheet(m, std::string("contact-") + spec.sheet + "-mdpi.png");
        for (const auto& [name, reg] : spec.frames) {
            ASSERT_TRUE(x.index.contains(name)) << spec.sheet << "." << name;
            ASSERT_TRUE(m.index.contains(name)) << spec.sheet << "." << name << " (mdpi)";
            const Box bx = designBox(x, name, kXhdpi.ratio);
            const Box bm = designBox(m, name, kMdpi.ratio);
            // Both tiers cover the same design area, within the mdpi rounding.
            EXPECT_NEAR(bx.left, bm.left, 3.3) << spec.sheet << "." << name;
            EXPECT_NEAR(bx.top, bm.top, 3.3) << spec.sheet << "." << name;
            EXPECT_NEAR(bx.right, bm.right, 3.3) << spec.sheet << "." << name;
            EXPECT_NEAR(bx.bottom, bm.bottom, 3.3) << spec.sheet << "." << name;
            if (reg == Registration::TopLeft) {
                EXPECT_EQ(bx.left, 0) << spec.sheet << "." << name;
                EXPECT_EQ(bx.top, 0) << spec.sheet << "." << name;
                EXPECT_EQ(bm.left, 0) << spec.sheet << "." << name;
                EXPECT_EQ(bm.top, 0) << spec.sheet << "." << name;
            } else {
                // The origin lies in the middle of the art (pictograms are not all symmetric, and
                // shadows lengthen the lower half), not at a corner.
                const double w = bx.right - bx.left, h = bx.bottom - bx.top;
                EXPECT_LT(std::abs(bx.left + bx.right), 0.25 * w) << spec.sheet << "." << name;
                EXPECT_LT(std::abs(bx.top + bx.bottom), 0.25 * h) << spec.sheet << "." << name;
            }
            // Frames lie inside the picture, with even sizes so sprites' whole half extents match.
            for (const Baked* b : {&x, &m}) {
                const auto& f = b->frames[b->index.at(name)];
                EXPECT_LE(f.x + f.width, b->picture.width());
                EXPECT_LE(f.y + f.height, b->picture.height());
                EXPECT_EQ(static_cast<int>(f.width) % 2, 0) << spec.sheet << "." << name;
                EXPECT_EQ(static_cast<int>(f.height) % 2, 0) << spec.sheet << "." << name;
            }
        }
    }
}

TEST(BakedSheets, ScreenCoveringFramesDoWhatTheScreensNeed) {
    for (const Tier* tier : {&kXhdpi, &kMdpi}) {
        TexturePackerParser pt, pi;
        const Baked transition = load(tier->shared, "transition", pt);
        const Baked intro = load(tier->shared, "intro", pi);
        // The cover hides the widest visible view (1300 x 768 about the centre) at scale 1.
        const Box cover = designBox(transition, "Background", tier->ratio);
        EXPECT_LE(cover.left, -650);
        EXPECT_GE(cover.right, 650);
        EXPECT_LE(cover.top, -384);
        EXPECT_GE(cover.bottom, 384);
        const auto& f = transition.frames[transition.index.at("Background")];
        const int cx = static_cast<int>(f.x + f.width / 2), cy = static_cast<int>(f.y + f.height / 2);
        const double reachX = 650 / tier->ratio, reachY = 384 / tier->ratio;
        for (int dy : {-1, 1})
            for (int dx : {-1, 1})
                EXPECT_EQ(transition.picture.at(cx + static_cast<int>(dx * reachX), cy + static_cast<int>(dy * reachY)).a, 255)
                    << tier->catalogue;
        // Stretched frames are uniform to their edges, so stretching shows no soft border.
        for (const auto& [b, name] : {std::pair{&intro, "WhiteSquare"}, {&transition, "Overlay"}}) {
            const auto& fr = b->frames[b->index.at(name)];
            const Rgba8 first = b->picture.at(static_cast<int>(fr.x), static_cast<int>(fr.y));
            for (int y = 0; y < fr.height; ++y)
                for (int x = 0; x < fr.width; ++x)
                    ASSERT_EQ(b->picture.at(static_cast<int>(fr.x) + x, static_cast<int>(fr.y) + y), first)
                        << name << " at " << tier->catalogue;
        }
    }
}

namespace {

struct FontSpec {
    const char* name;
    int mdpiHeight;
    int xhdpiHeight;
    bool small;
    double letterSpacing;  // as the game registers the font
    const char* typeface;  // the Debian font file it is baked from
    bool outlined;         // gradient fonts: every inked glyph carries 2 units of outline on each side
};
#define OPEN_SANS "/usr/share/fonts/truetype/open-sans/"
#define DEJAVU "/usr/share/fonts/truetype/dejavu/"
const FontSpec kFonts[] = {
    {"MorvoSmall", 26, 38, true, -4, OPEN_SANS "OpenSans-Bold.ttf", false},
    {"MorvoMedium", 41, 63, false, -6, OPEN_SANS "OpenSans-ExtraBold.ttf", false},
    {"MorvoScore", 42, 63, false, -6, DEJAVU "DejaVuSans-Bold.ttf", false},
    {"MorvoTitle", 46, 104, false, -9, OPEN_SANS "OpenSans-ExtraBold.ttf", true},
    {"MorvoLarge", 55, 84, false, -6, OPEN_SANS "OpenSans-ExtraBold.ttf", false},
    {"MorvoGradient", 69, 110, false, -9, OPEN_SANS "OpenSans-ExtraBold.ttf", true},
    {"MorvoScoreGradient", 111, 177, false, -9, DEJAVU "DejaVuSans-Bold.ttf", true}};

// The typeface's space advance over its "0" advance, measured from the font file itself.
double spaceToZero(const char* typeface) {
    namespace raster = platform::raster;
    std::ifstream in(typeface, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.empty()) {
        ADD_FAILURE() << "cannot read " << typeface;
        return 0;
    }
    const std::string family = std::string("measure ") + typeface;
    raster::FontLibrary::instance().registerFont(family, bytes);
    const auto advance = [&](const char* text) {
        raster::TextField field;
        field.setDefaultTextFormat({family, 200, 0xFFFFFF, false, raster::TextAlign::Left});
        field.setEmbedFonts(true);
        field.setAutoSize(raster::AutoSize::Left);
        field.setText(text);
        return field.textWidth();
    };
    return advance(" ") / advance("0");
}

// The 68 characters of the display fonts, in order (the asterisk twice).
const std::vector<int> kCapitals = {
    32, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 47, 42, 45, 43, 58, 44, 59, 46, 63, 33, 176, 64, 40, 41, 39, 38,
    201, 200, 202, 192, 194, 199, 217, 206, 207, 36, 8364, 42, 37, 167, 212};

}  // namespace

TEST(BakedFonts, CharacterTablesAndHeights) {
    for (const FontSpec& font : kFonts) {
        for (const Tier* tier : {&kXhdpi, &kMdpi}) {
            const std::string where = std::string(font.name) + " " + tier->catalogue;
            const r::Resource* xml = r::findCatalogue(std::string("ressources.") + tier->shared)->getClass(std::string(font.name) + "_XML");
            ASSERT_NE(xml, nullptr) << where;
            auto doc = std::make_unique<pugi::xml_document>();
            ASSERT_TRUE(doc->load_buffer(xml->bytes.data(), xml->bytes.size()));
            std::vector<int> keys;
            for (pugi::xml_node c : doc->document_element().children("character")) keys.push_back(c.attribute("key").as_int());
            if (font.small) {
                ASSERT_GT(keys.size(), 68u) << where;
                EXPECT_TRUE(std::equal(kCapitals.begin(), kCapitals.begin() + 44, keys.begin())) << where;
                for (int c : {int('a'), int('z'), 0xE9, 0xE8, 0xEA, 0xE0, 0xE7, 0xF9, 0xEE, 0xF4, 0xC9, 0xA7})
                    EXPECT_NE(std::find(keys.begin(), keys.end(), c), keys.end()) << where << " lacks " << c;
            } else {
                EXPECT_EQ(keys, kCapitals) << where;
            }

            XNAParser parser;
            const Baked b = load(tier->shared, font.name, parser);
            ASSERT_EQ(b.frames.size(), keys.size()) << where;
            EXPECT_EQ(b.names[0], " ") << where;
            if (!font.small) {
                EXPECT_EQ(b.index.at("*"), 64u) << where;  // the later of the two asterisks
                EXPECT_FALSE(b.index.contains("a")) << where;
            }
            const int height = tier == &kXhdpi ? font.xhdpiHeight : font.mdpiHeight;
            std::vector<vexo::geom::Rectangle> seen;
            for (const auto& f : b.frames) {
                EXPECT_EQ(f.height, height) << where;
                EXPECT_GT(f.width, 0) << where;
                EXPECT_LE(f.x + f.width, b.picture.width()) << where;
                EXPECT_LE(f.y + f.height, b.picture.height()) << where;
                for (const auto& o : seen)
                    EXPECT_FALSE(f.x < o.x + o.width && o.x < f.x + f.width && f.y < o.y + o.height && o.y < f.y + f.height)
                        << where << ": glyphs overlap";
                seen.push_back(f);
            }
            // A letter has ink, the space has none.
            const auto ink = [&](unsigned i) {
                int n = 0;
                const auto& f = b.frames[i];
                for (int y = 0; y < f.height; ++y)
                    for (int x = 0; x < f.width; ++x) n += b.picture.at(static_cast<int>(f.x) + x, static_cast<int>(f.y) + y).a > 128;
                return n;
            };
            EXPECT_EQ(ink(0), 0) << where;
            EXPECT_GT(ink(b.index.at("A")), static_cast<int>(height * height / 20)) << where;
            writeContactSheet(b, std::string("contact-font-") + font.name + "-" + tier->catalogue + ".png");
        }
    }
}

// A line moves on by a glyph's width plus the (negative) letter spacing, so a space baked at the
// typeface's bare advance would give back almost nothing: "955 PTS" read "955PTS" and the French
// "1 600" read "1600". The space must move the text on by the typeface's space advance, measured
// here from the font file against the baked "0" (whose cell is the digit's advance).
TEST(BakedFonts, TheSpaceMovesTheTextOnByTheTypefacesSpaceAdvance) {
    for (const FontSpec& font : kFonts) {
        const double ratio = spaceToZero(font.typeface);
        ASSERT_GT(ratio, 0.2) << font.typeface;
        for (const Tier* tier : {&kXhdpi, &kMdpi}) {
            const std::string where = std::string(font.name) + " " + tier->catalogue;
            XNAParser parser;
            const Baked b = load(tier->shared, font.name, parser);
            ASSERT_FALSE(b.frames.empty()) << where;
            const double pad = font.outlined ? std::ceil(2 / tier->ratio) : 0;
            const double zero = (b.frames[b.index.at("0")].width - 2 * pad) * tier->ratio;
            const double typefaceSpace = ratio * zero;
            const double step = b.frames[b.index.at(" ")].width * tier->ratio + font.letterSpacing;
            // "0"'s cell is its advance rounded up to a pixel, the space's too: a pixel of the tier either way.
            EXPECT_GE(step, typefaceSpace - tier->ratio) << where;
            EXPECT_LE(step, typefaceSpace + 2 * tier->ratio) << where;
        }
    }
}

// The safe's cells face outward, so a 9 in the lower half of the safe stands on its head. A player
// tells it from a 6 by the bar under the digit: drawn upright, a 6 (and a 9) shows a short white
// stroke of its own below the digit, so at 180 degrees that stroke is on top, where no upright
// digit has one. Read from the rows of white ink of the frames, at both tiers.
TEST(BakedSheets, ACellsNineTurnedUpsideDownDoesNotPassForASix) {
    // The runs of rows that hold white ink (not the dark outline), top to bottom as drawn.
    const auto whiteRuns = [](const Baked& b, const std::string& name) {
        const auto& f = b.frames[b.index.at(name)];
        std::vector<bool> rows;
        for (int y = 0; y < f.height; ++y) {
            bool white = false;
            for (int x = 0; x < f.width && !white; ++x) {
                const Rgba8 p = b.picture.at(static_cast<int>(f.x) + x, static_cast<int>(f.y) + y);
                white = p.a > 200 && p.r > 200 && p.g > 200 && p.b > 200;
            }
            rows.push_back(white);
        }
        std::vector<int> runs;  // lengths
        for (std::size_t y = 0; y < rows.size(); ++y)
            if (rows[y]) {
                if (y == 0 || !rows[y - 1]) runs.push_back(0);
                ++runs.back();
            }
        return runs;
    };
    for (const Tier* tier : {&kXhdpi, &kMdpi}) {
        TexturePackerParser parser;
        const Baked b = load(tier->catalogue, "gameItem", parser);
        for (const char* digit : {"p6", "p9"}) {
            const std::string where = std::string(digit) + " " + tier->catalogue;
            const auto runs = whiteRuns(b, digit);
            ASSERT_EQ(runs.size(), 2u) << where << ": no bar apart from the digit";
            EXPECT_LT(runs.back() * 3, runs.front()) << where << ": the short stroke is not under the digit";
        }
    }
}

// A bonus is one picture wherever it is shown: the help's bonus page draws the very pictogram that
// the bonus rack and the shop rasterise at run time (centred at (70, 70) of the help frame, 88
// units wide). Wherever the pictogram is solid, the help frame shows its colours.
TEST(BakedSheets, TheHelpsBonusPageShowsTheRacksPictograms) {
    namespace raster = platform::raster;
    for (const char* bonus : {"Brouilleur", "Chalumeau", "Sac"}) {
        const r::Resource* svg = r::getDefinition(std::string("asset.pict") + bonus);
        ASSERT_NE(svg, nullptr) << bonus;
        const raster::VectorSymbol pictogram(svg->bytes);
        for (const Tier* tier : {&kXhdpi, &kMdpi}) {
            const std::string where = std::string(bonus) + " " + tier->catalogue;
            TexturePackerParser parser;
            const Baked help = load(tier->catalogue, "help", parser);
            const std::string name = std::string("Page5") + bonus;
            ASSERT_TRUE(help.index.contains(name)) << where;
            const auto& f = help.frames[help.index.at(name)];
            const auto& o = help.offsets[help.index.at(name)];
            const double px = 1 / tier->ratio;  // picture pixels per design unit
            const raster::Affine place = raster::Affine::scaling(88.0 / 76 * px, 88.0 / 76 * px)
                                             .then(raster::Affine::translation(f.width / 2 - o.x + 70 * px,
                                                                               f.height / 2 - o.y + 70 * px));
            const Picture alone = raster::rasterize(pictogram, place, static_cast<int>(f.width), static_cast<int>(f.height));
            int solid = 0, same = 0;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) {
                    const Rgba8 a = alone.at(x, y);
                    if (a.a < 255) continue;
                    const Rgba8 h = help.picture.at(static_cast<int>(f.x) + x, static_cast<int>(f.y) + y);
                    ++solid;
                    same += std::abs(a.r - h.r) <= 12 && std::abs(a.g - h.g) <= 12 && std::abs(a.b - h.b) <= 12;
                }
            EXPECT_GT(solid, static_cast<int>(f.width * f.height / 20)) << where;
            EXPECT_GE(same, solid * 95 / 100) << where << ": the help shows another picture";
        }
    }
}

TEST(BakedPictures, TheSplashIsAnOpaqueDesignSizedPicture) {
    const r::Resource* splash = r::getDefinition("asset.SplashScreen");
    ASSERT_NE(splash, nullptr);
    const Picture p = Picture::decodePng(splash->bytes);
    EXPECT_EQ(p.width(), 1300);
    EXPECT_EQ(p.height(), 768);
    for (int y : {0, 384, 767})
        for (int x : {0, 650, 1299}) EXPECT_EQ(p.at(x, y).a, 255);
}

// The backdrops drawn at the origin with the opaque material cover the whole stage with opaque
// pixels at both tiers: a clear pixel would draw black, a frame off its corner would leave a gap.
TEST(BakedSheets, OpaqueBackdropsCoverTheStage) {
    const std::pair<const char*, const char*> backdrops[] = {
        {"opaqueBackground", "Home"}, {"opaqueBackgroundMobile", "Score"}, {"opaqueSubmarineBackground", "Background"}};
    for (const Tier* tier : {&kXhdpi, &kMdpi}) {
        for (const auto& [sheet, frame] : backdrops) {
            const std::string where = std::string(sheet) + "." + frame + " " + tier->catalogue;
            TexturePackerParser parser;
            const Baked b = load(tier->catalogue, sheet, parser);
            ASSERT_TRUE(b.index.contains(frame)) << where;
            const Box box = designBox(b, frame, tier->ratio);
            EXPECT_LE(box.left, 0) << where;
            EXPECT_LE(box.top, 0) << where;
            EXPECT_GE(box.right, 1300 - tier->ratio) << where;
            EXPECT_GE(box.bottom, 768 - tier->ratio) << where;
            const auto& f = b.frames[b.index.at(frame)];
            // The stage's corners and centre, in the frame's pixels (768 is no whole number of mdpi
            // pixels: the last row, partly painted, is left out).
            const double x0 = f.x - box.left / tier->ratio, y0 = f.y - box.top / tier->ratio;
            for (const auto& [x, y] : {std::pair{0.5, 0.5}, {1299.0, 0.5}, {0.5, 766.0}, {1299.0, 766.0}, {650.0, 384.0}}) {
                const int px = static_cast<int>(x0 + x / tier->ratio), py = static_cast<int>(y0 + y / tier->ratio);
                EXPECT_EQ(b.picture.at(px, py).a, 255) << where << " at design (" << x << ", " << y << ")";
            }
        }
    }
}
