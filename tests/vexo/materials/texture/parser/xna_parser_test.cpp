/*
 * Parses bitmap-font descriptors, where a character element gives a code and a rectangle, and
 * checks that glyphs come out as frames named by their character. Offsets are half the glyph size,
 * which moves a frame drawn around its centre so that its top left corner sits at the drawing
 * point. One test goes on to look glyphs up through a texture atlas, and the last lists inputs
 * that must be refused.
 */
#include "vexo/materials/texture/parser/xna_parser.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/error.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"

namespace vexo::materials::texture::parser {
namespace {

// The y and height are fixed at 2 and 26, so glyphs lie in one row and differ in x and width.
std::string character(int code, int x, int w) {
    return "<character key=\"" + std::to_string(code) + "\"><x>" + std::to_string(x) + "</x><y>2</y><width>" +
           std::to_string(w) + "</width><height>26</height></character>";
}

// The 68-character set of the bitmap fonts, asterisk twice, no lower case.
std::string fontOf68() {
    const int codes[] = {32,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,
                         81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  48,  49,  50,  51,  52,  53,  54,
                         55,  56,  57,  47,  42,  45,  43,  58,  44,  59,  46,  63,  33,  176, 64,  40,  41,
                         39,  38,  201, 200, 202, 192, 194, 199, 217, 206, 207, 36,  8364, 42, 37,  167, 212};
    static_assert(std::size(codes) == 68);
    std::string xml = "<fontMetrics>";
    int x = 0;
    for (int c : codes) {
        // Widths run from 10 to 16 and x advances by 20, so glyphs never overlap and the row ends
        // within the 1380 pixels the atlas below is given.
        xml += character(c, x, 10 + c % 7);
        x += 20;
    }
    return xml + "</fontMetrics>";
}

TEST(XNAParser, ReadsGlyphsAsFramesDrawnFromTheirTopLeft) {
    XNAParser p;
    p.parse(fontOf68());
    ASSERT_EQ(p.frames().size(), 68u);
    EXPECT_EQ(p.frames()[1], (geom::Rectangle{20, 2, 10 + 65 % 7, 26}));
    // Code 65 has 65 % 7 = 2, so the glyph is 12 wide and 26 high, and its offset is (6, 13).
    EXPECT_EQ(p.offsets()[1], (geom::Point{(10 + 65 % 7) / 2.0, 13}));
    EXPECT_EQ(p.frameNameToIndex().at("A"), 1u);
    // The asterisk stands at positions 38 and 64 of the list. Both stay as frames, but the name
    // leads to the later one.
    EXPECT_EQ(p.frameNameToIndex().at("*"), 64u);  // the second asterisk wins
    EXPECT_EQ(p.frameNameToIndex().at("\xE2\x82\xAC"), 63u);  // euro sign, as UTF-8
    EXPECT_EQ(p.frameNameToIndex().at("\xC3\x89"), 53u);      // E acute

    // The parser is a temporary that is gone once this declaration ends, so the atlas has to
    // finish parsing inside its constructor.
    TextureAtlas font(1380, 30, fontOf68(), *std::make_unique<XNAParser>(), 1);
    font.setFrameByName("a");  // no lower case: shows frame 0, the space
    EXPECT_EQ(font.frame(), 0u);
    font.setFrameByName("*");
    EXPECT_EQ(font.frame(), 64u);
}

TEST(XNAParser, FractionalMetricsAndBlanksRead) {
    XNAParser p;
    // Blanks around a number are accepted, in the attribute as well as in an element, and measures
    // may have a fraction.
    p.parse("<f><character key=\" 65 \"><x>1.5</x><y> 2</y><width>3</width><height>4.25</height></character></f>");
    ASSERT_EQ(p.frames().size(), 1u);
    EXPECT_EQ(p.frames()[0], (geom::Rectangle{1.5, 2, 3, 4.25}));
}

TEST(XNAParser, RefusesMissingOrNonNumericMetrics) {
    // A measure may be fractional but a character code may not, not even as 65.0. An empty element
    // is refused like a missing one and is not read as 0. Broken XML must raise the same error
    // type as a bad number.
    const char* const bad[] = {
        "<f><character><x>1</x><y>2</y><width>3</width><height>4</height></character></f>",
        "<f><character key=\"65\"><y>2</y><width>3</width><height>4</height></character></f>",
        "<f><character key=\"65\"><x>1</x><y>2</y><width>wide</width><height>4</height></character></f>",
        "<f><character key=\"6.5\"><x>1</x><y>2</y><width>3</width><height>4</height></character></f>",
        "<f><character key=\"65\"><x>1</x><y></y><width>3</width><height>4</height></character></f>",
        "<f><character",
        // Numbers a general reader takes but no font metric is: hexadecimal or fractional codes,
        // signs, exponents, negative or absurd sizes.
        "<f><character key=\"0x41\"><x>1</x><y>2</y><width>3</width><height>4</height></character></f>",
        "<f><character key=\"65.0\"><x>1</x><y>2</y><width>3</width><height>4</height></character></f>",
        "<f><character key=\"+65\"><x>1</x><y>2</y><width>3</width><height>4</height></character></f>",
        "<f><character key=\"65\"><x>1</x><y>2</y><width>-3</width><height>4</height></character></f>",
        "<f><character key=\"65\"><x>1</x><y>2</y><width>3</width><height>1e9</height></character></f>",
        "<f><character key=\"65\"><x>1</x><y>2</y><width>3</width><height>99999</height></character></f>",
        "<f><character key=\"65\"><x>1</x><y>2</y><width>3</width><height>inf</height></character></f>",
        "<f><character key=\"70000\"><x>1</x><y>2</y><width>3</width><height>4</height></character></f>",
    };
    for (const char* xml : bad) {
        XNAParser p;
        // The input is added to the message because the cases have no labels, and the loop goes on
        // after a failure.
        EXPECT_THROW(p.parse(xml), platform::Error) << xml;
    }
}

}  // namespace
}  // namespace vexo::materials::texture::parser
