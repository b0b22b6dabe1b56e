/*
 * Lays out texts with the one-line and the multi-line text entity and checks glyph positions,
 * measured sizes, anchors and what happens when a text does not fit. Both entities have a fixed
 * number of glyph slots given at creation; setting a non-empty text shows the slots it needs and
 * hides the rest, so the tests read the layout back from the slots. The expected numbers come from
 * the spacings registered in SetUp and from the glyphs' own sizes.
 */
#include <gtest/gtest.h>

#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/font/morvo_font.hpp"
#include "stage_fixture.hpp"

namespace morvo::testing {
namespace {

using core::EnchorPoint;
using core::MultiLineTextFieldEntity;
using core::TextFieldEntity;
using font::MorvoFont;

class TextTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The first number is the letter spacing, the second the line spacing. Both are negative,
        // so glyph boxes overlap by 6 units and lines by 10. Creating an entity with an
        // unregistered font raises, so this has to come before the first createEntity.
        MorvoFont::registerFont("MorvoLarge", -6, -10);
        MorvoFont::registerFont("MorvoMedium", -6, -10);
    }
    // Hidden slots are left out, so the size of the result is the number of characters really
    // shown.
    std::vector<double> xs(const TextFieldEntity& t) {
        std::vector<double> out;
        for (const auto& c : t.field()->children())
            if (c->visible()) out.push_back(c->x());
        return out;
    }
};

TEST(MorvoFontRegistry, UnregisteredFontsRaise) {
    try {
        MorvoFont::getFont("Nothing");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "La typo Nothing n'a pas été enregistrée dans Main");
    }
    MorvoFont::registerFont("Again", -4, -10);
    // Registering a name twice is allowed, and the later values replace the earlier ones.
    MorvoFont::registerFont("Again", -9, -10);
    EXPECT_EQ(MorvoFont::getFont("Again").letterSpace, -9);
}

TEST_F(TextTest, TheAAfterTVWYFIsDrawnCloser) {
    auto ta = stage->createEntity<TextFieldEntity>("MorvoLarge", 2);
    auto tb = stage->createEntity<TextFieldEntity>("MorvoLarge", 2);
    auto at = stage->createEntity<TextFieldEntity>("MorvoLarge", 2);
    ta->text("TA");
    tb->text("TB");
    at->text("AT");
    // Closer by 1.8 x |ls| at most: only as far as keeps the A's ink off the T's.
    const double closer = xs(*tb)[1] - xs(*ta)[1];
    // The second letter follows the same T in both texts, so the difference is purely the extra
    // pull on the A; 1.8 x 6 = 10.8 is its limit.
    EXPECT_GT(closer, 0);
    EXPECT_LE(closer, 10.8 + 1e-9);
    const double wA = ta->field()->getChildAt(1)->width();
    EXPECT_NEAR(xs(*at)[1], wA - 6, 1e-9);  // "AT" unchanged
    EXPECT_NEAR(ta->textWidth(), xs(*ta)[1] + wA, 1e-9);
}

TEST_F(TextTest, OneLineTextSlotsAnchorsAndEmptyText) {
    auto t = stage->createEntity<TextFieldEntity>("MorvoLarge", 4);
    EXPECT_THROW(stage->createEntity<TextFieldEntity>("Unknown"), platform::Error);
    t->text("SCORE");  // longer than the slots: the first four only, and measured so
    EXPECT_EQ(xs(*t).size(), 4u);
    const double width = t->textWidth(), height = t->textHeight();
    EXPECT_GT(height, 0);
    auto fourth = t->field()->getChildAt(3);
    EXPECT_NEAR(width, fourth->x() + fourth->width(), 1e-9);
    // Changing the anchor moves the glyphs already laid out, with no new text needed: the first
    // one then starts at minus half the width, and with BOTTOM_RIGHT the last one ends at 0.
    t->enchorPoint(EnchorPoint::CENTER);
    EXPECT_NEAR(t->field()->getChildAt(0)->x(), -width / 2, 1e-9);
    EXPECT_NEAR(t->field()->getChildAt(0)->y(), -height / 2, 1e-9);
    t->enchorPoint(EnchorPoint::BOTTOM_RIGHT);
    EXPECT_NEAR(t->field()->getChildAt(3)->x() + t->field()->getChildAt(3)->width(), 0, 1e-9);
    // An unknown anchor name does not raise; the text starts at 0 again.
    t->enchorPoint("nowhere");
    EXPECT_DOUBLE_EQ(t->field()->getChildAt(0)->x(), 0);
    t->text("");
    EXPECT_TRUE(xs(*t).empty());
    EXPECT_EQ(t->textHeight(), 0);
    EXPECT_EQ(t->textWidth(), width);  // kept from the text before
}

TEST_F(TextTest, MissingCharactersShowAsSpaces) {
    auto t = stage->createEntity<TextFieldEntity>("MorvoLarge", 3);
    auto s = stage->createEntity<TextFieldEntity>("MorvoLarge", 3);
    t->text("AxA");
    s->text("A A");
    EXPECT_DOUBLE_EQ(t->textWidth(), s->textWidth());
}

TEST_F(TextTest, MultiLineAlignmentAnchorsAndCapacity) {
    auto m = stage->createEntity<MultiLineTextFieldEntity>("MorvoMedium", 12);
    m->textAlign("right");
    // Line breaks take no slot: the seven glyphs are 0 and 1 for AB, 2 to 5 for ABCD and 6 for the
    // last A.
    m->text("AB\nABCD\nA");
    const double glyphH = m->charAt(0).height();
    // Three lines are three glyph heights less two overlaps of 10.
    EXPECT_NEAR(m->getTextHeight(), 3 * glyphH - 2 * 10, 1e-9);
    auto right = [&](unsigned i) { return m->charAt(i).x() + m->charAt(i).width(); };
    EXPECT_NEAR(right(1), right(5), 1e-9);  // right-aligned lines end together
    EXPECT_NEAR(right(5), right(6), 1e-9);
    EXPECT_NEAR(m->getTextWidth(), right(5), 1e-9);
    EXPECT_NEAR(m->charAt(2).x(), -6, 1e-9);  // every glyph is preceded by the spacing, the first too
    m->textAlign("center");
    // Left edge plus right edge is twice the middle of a line, so equal sums mean equal centres.
    EXPECT_NEAR(m->charAt(0).x() + right(1), m->charAt(2).x() + right(5), 1e-9);  // one centre

    m->enchorPoint(EnchorPoint::CENTER);
    // Here the anchor moves the whole cloud, while in the one-line entity the glyphs themselves
    // shift.
    EXPECT_NEAR(m->cloud()->x(), -m->getTextWidth() / 2, 1e-9);
    EXPECT_NEAR(m->cloud()->y(), -m->getTextHeight() / 2, 1e-9);

    // A shorter text shows only its characters; an empty one keeps the last.
    m->text("AB");
    EXPECT_TRUE(m->charAt(1).visible());
    EXPECT_FALSE(m->charAt(2).visible());
    m->text("");
    EXPECT_TRUE(m->charAt(0).visible());

    // More characters than slots: the first ones show, nothing is read past the slots.
    auto small = stage->createEntity<MultiLineTextFieldEntity>("MorvoMedium", 3);
    // ABC uses up the three slots before the second line begins, and asking for a fourth glyph
    // raises.
    small->text("ABC\nDEFG");
    EXPECT_TRUE(small->charAt(2).visible());
    EXPECT_NEAR(small->getTextHeight(), glyphH, 1e-9);  // the cut second line is not laid out
    EXPECT_THROW(small->charAt(3), platform::Error);
}

TEST_F(TextTest, ALeadingEmptyLineTakesTheFontsLineHeight) {
    auto m = stage->createEntity<MultiLineTextFieldEntity>("MorvoMedium", 4);
    m->text("\nAB");
    const double glyphH = m->charAt(0).height();
    // The break takes no slot, so glyph 0 is the A of the second line, one glyph height less the
    // overlap below the top.
    EXPECT_NEAR(m->charAt(0).y(), glyphH - 10, 1e-9);
    EXPECT_NEAR(m->getTextHeight(), 2 * glyphH - 10, 1e-9);
}

}  // namespace
}  // namespace morvo::testing
