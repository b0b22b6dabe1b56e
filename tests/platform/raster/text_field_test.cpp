/*
 * Checks how TextField measures, auto-sizes, wraps, aligns and draws text, and which fonts it may
 * use. The fixture registers the test fonts before each test, and its helpers build formats and
 * fields; drawing is judged by rasterizing a field and taking the box of its visible pixels. Many
 * checks compare two measurements or allow a tolerance, because exact widths depend on the font
 * files. The recurring 4 is the inner margin of 2 pixels on each side.
 */
#include "platform/raster/text_field.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "platform/raster/canvas.hpp"
#include "raster_test_support.hpp"

namespace platform::raster {
namespace {

using testing::inkOf;

class TextFieldTest : public ::testing::Test {
protected:
    // Runs before every test, but the helper keeps a static flag, so the fonts are read and
    // registered once per process.
    void SetUp() override { testing::registerTestFonts(); }

    static TextFormat format(const std::string& font = "Open Sans", double size = 20) {
        TextFormat f;
        f.font = font;
        f.size = size;
        return f;
    }

    // The format must be set before the text, since a new default format does not reach text
    // already in the field.
    static std::unique_ptr<TextField> field(const std::string& text, const TextFormat& f,
                                            AutoSize mode = AutoSize::Left) {
        auto tf = std::make_unique<TextField>();
        tf->setDefaultTextFormat(f);
        tf->setAutoSize(mode);
        tf->setText(text);
        return tf;
    }
};

TEST_F(TextFieldTest, AutoSizeWrapsTheTextInTheInnerMargin) {
    auto tf = field("Hello world", format());
    EXPECT_GT(tf->textWidth(), 60);
    EXPECT_GT(tf->textHeight(), 20);
    EXPECT_LT(tf->textHeight(), 35);
    EXPECT_DOUBLE_EQ(tf->width(), tf->textWidth() + 4);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
    EXPECT_EQ(tf->bounds(), (Bounds{0, 0, tf->width(), tf->height()}));

    const double one = tf->textWidth();
    tf->setText("Hello world, hello world");
    // The longer string holds the phrase twice plus a comma and a space; 1.9 leaves room for the
    // narrower lower-case h.
    EXPECT_GT(tf->textWidth(), 1.9 * one);
    EXPECT_DOUBLE_EQ(tf->x(), 0);
}

TEST_F(TextFieldTest, AutoSizeGrowsFromItsSide) {
    // The share is the part of the growth that moves the left edge. If the width went from 100 to
    // 180, x would stay 500 for Left, become 460 for Center and 420 for Right.
    for (const auto& [mode, share] : {std::pair{AutoSize::Left, 0.0}, std::pair{AutoSize::Center, 0.5},
                                     std::pair{AutoSize::Right, 1.0}}) {
        TextField tf;
        tf.setDefaultTextFormat(format());
        tf.setX(500);
        tf.setText("Some text to measure");
        const double before = tf.width();  // 100, not auto-sized yet
        // Turning auto-size on must resize the field at once, with no further setText.
        tf.setAutoSize(mode);
        EXPECT_NEAR(tf.x(), 500 - share * (tf.width() - before), 1e-9);
    }
}

TEST_F(TextFieldTest, WordWrapKeepsTheWidthAndGrowsDown) {
    TextField tf;
    tf.setDefaultTextFormat(format());
    // With word wrap on, auto-size may change the height but not the width. The text itself gets
    // 120 - 4 = 116 pixels per line.
    tf.setWordWrap(true);
    tf.setWidth(120);
    tf.setAutoSize(AutoSize::Left);
    tf.setText("one");
    // The height of a single line is the unit for the checks below, which keeps them independent
    // of the font's line spacing.
    const double line = tf.textHeight();
    tf.setText("one two three four five six seven eight");
    EXPECT_DOUBLE_EQ(tf.width(), 120);
    EXPECT_LE(tf.textWidth(), 116);
    EXPECT_GE(tf.textHeight(), 3 * line - 0.5);
    EXPECT_DOUBLE_EQ(tf.height(), tf.textHeight() + 4);
    // Explicit line breaks break too.
    tf.setWordWrap(false);
    tf.setText("a\nb\nc");
    EXPECT_NEAR(tf.textHeight(), 3 * line, 0.5);
}

TEST_F(TextFieldTest, EmptyTextMeasuresNothing) {
    auto tf = field("", format());
    EXPECT_EQ(tf->textWidth(), 0);
    EXPECT_EQ(tf->textHeight(), 0);
    // Only the margins remain, 2 + 2, and the empty text does not reserve a line of height.
    EXPECT_EQ(tf->width(), 4);
    EXPECT_EQ(tf->height(), 4);
    // Threshold 0 counts even the faintest pixel, so a width of 0 means nothing at all was drawn.
    EXPECT_EQ(inkOf(rasterize(*tf, {}, 8, 8), 0).width(), 0);
}

TEST_F(TextFieldTest, FormatReachesOnlyTextSetAfterIt) {
    auto tf = field("Measure", format("Open Sans", 20));
    const double small = tf->textWidth();
    tf->setDefaultTextFormat(format("Open Sans", 40));
    EXPECT_DOUBLE_EQ(tf->textWidth(), small);
    // textFormat() reports the format the existing text carries, not the new default.
    EXPECT_EQ(tf->textFormat().size, 20);
    // Setting the same string again must apply the new default, so setText may not return early
    // when the text is unchanged.
    tf->setText(tf->text());
    // No hinting: twice the size is twice the width.
    EXPECT_NEAR(tf->textWidth(), 2 * small, 0.02 * small);
}

TEST_F(TextFieldTest, FamiliesBoldAndOnlyRegisteredFonts) {
    const std::string text = "The quick brown fox";
    const double sans = field(text, format("Open Sans"))->textWidth();
    const double komika = field(text, format("Komika-Morvo"))->textWidth();
    TextFormat bold = format("Open Sans");
    bold.bold = true;
    EXPECT_NE(sans, komika);  // the family name picks the bytes registered under it
    // The bold face was registered as a second file under the same family name, and its letters
    // are wider. The 3 % margin makes sure a different face was really used.
    EXPECT_GT(field(text, bold)->textWidth(), sans * 1.03);
    // DejaVu is installed on this system but not registered: the text falls back to a
    // registered face instead of the system's.
    const double dejavu = field(text, format("DejaVu Sans"))->textWidth();
    // The test accepts either registered family as the fallback. Exact comparison works because
    // the same face, size and text give the same width.
    EXPECT_TRUE(dejavu == sans || dejavu == komika) << dejavu;
    // A family without a bold face is emboldened: same advances, more ink.
    TextFormat komikaBold = format("Komika-Morvo");
    komikaBold.bold = true;
    // Adds up alpha over the whole canvas, which measures stroke weight even when the widths are
    // equal. The temporary field lives until the end of the full expression, so it is still there
    // while rasterize reads it.
    const auto inkSum = [&](const TextFormat& f) {
        const auto pic = rasterize(*field(text, f), {}, 300, 40);
        long sum = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) sum += pic.at(x, y).a;
        return sum;
    };
    EXPECT_GT(inkSum(komikaBold), inkSum(format("Komika-Morvo")) * 1.1);
    EXPECT_TRUE(FontLibrary::instance().hasFamily("Komika-Morvo"));
    EXPECT_FALSE(FontLibrary::instance().hasFamily("DejaVu Sans"));
}

TEST_F(TextFieldTest, RefusesBytesThatAreNotAFont) {
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_THROW(FontLibrary::instance().registerFont("Junk", junk), Error);
    // A refused font must not leave its family name behind: the library is one shared instance,
    // and later tests would see it.
    EXPECT_FALSE(FontLibrary::instance().hasFamily("Junk"));
}

TEST_F(TextFieldTest, DrawsInItsColourAlignedInItsBox) {
    TextFormat f = format("Open Sans", 20);
    f.color = 0xFF0000;
    struct Case {
        TextAlign align;
        double expectCentre;  // where the ink's centre falls in a 300 wide box
    };
    double inkWidth = 0;
    // The -1 entries are never compared: left and right alignment are checked by the edge of the
    // ink instead of its centre.
    for (const Case c : {Case{TextAlign::Left, -1}, Case{TextAlign::Center, 150}, Case{TextAlign::Right, -1}}) {
        f.align = c.align;
        TextField tf;
        tf.setDefaultTextFormat(f);
        tf.setText("Centre");
        tf.setWidth(300);
        tf.setHeight(40);
        const auto pic = rasterize(tf, {}, 300, 40);
        const auto ink = inkOf(pic);
        // Stops here if nothing was drawn; with an empty box the pixel loops below would check
        // nothing and pass.
        ASSERT_GT(ink.width(), 20);
        inkWidth = ink.width();
        if (c.align == TextAlign::Left) {
            EXPECT_NEAR(ink.left, 2, 2.5);
        } else if (c.align == TextAlign::Right) {
            // The right margin puts the text's end at 300 - 2 = 298. The 2.5 allows for the blank
            // space beside a letter and for faint edge pixels below the ink threshold.
            EXPECT_NEAR(ink.right, 298, 2.5);
        } else {
            EXPECT_NEAR(ink.centreX(), c.expectCentre, 2.5);
        }
        // Premultiplied pure red: red equals alpha, no green or blue, wherever there is ink.
        for (int y = ink.top; y < ink.bottom; ++y) {
            for (int x = ink.left; x < ink.right; ++x) {
                const auto p = pic.at(x, y);
                ASSERT_EQ(p.r, p.a);
                ASSERT_EQ(p.g, 0);
            }
        }
    }
    EXPECT_GT(inkWidth, 40);
}

TEST_F(TextFieldTest, ClipsToItsBoxAndScalesWithTheTransform) {
    // The text is wider than 60 pixels and auto-size is off, so the box must cut it.
    auto tf = field("Wide text that overflows", format("Open Sans", 20), AutoSize::None);
    tf->setWidth(60);
    tf->setHeight(30);
    // The box is moved by (10, 10), so it ends at 10 + 60 = 70 and 10 + 30 = 40. Threshold 0 makes
    // even a faint pixel outside it count.
    const auto clipped = inkOf(rasterize(*tf, Affine::translation(10, 10), 200, 60), 0);
    EXPECT_GE(clipped.left, 10);
    EXPECT_LE(clipped.right, 70);
    EXPECT_LE(clipped.bottom, 40);

    auto big = field("Scaled", format("Open Sans", 40));
    const auto full = inkOf(rasterize(*big, {}, 300, 100));
    const auto small = inkOf(rasterize(*big, Affine::scaling(1 / 1.625, 1 / 1.625), 300, 100));
    // Two pixels of slack cover the rounding of both ink boxes to whole pixels.
    EXPECT_NEAR(small.width(), full.width() / 1.625, 2);
    EXPECT_NEAR(small.height(), full.height() / 1.625, 2);
}

}  // namespace
}  // namespace platform::raster
