/*
 * Checks that texts set in a maker's field come out as correctly placed and aligned frames of one
 * sheet. Each test fills the current field, flushes it under a name and an anchor, and finally
 * sends the sheet to a fake collector. The helpers then parse the sent descriptor and cut frames
 * out of the sent picture, so the expectations cover what a reader of the sheet would get. The
 * order of calls matters: format first, then text, then flush.
 */
#include "vexo/morvo/textfield_maker/textfield_maker.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "vexo/morvo/movie_clip_packer/fake_texture_collector.hpp"
#include "platform/raster/raster_test_support.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::morvo {
namespace {

using platform::raster::AutoSize;
using platform::raster::TextAlign;
using vexo::materials::texture::parser::TexturePackerParser;

struct Frame {
    geom::Rectangle rect;
    geom::Point offset;  // y down, as read back
};

class TextfieldMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::raster::testing::registerTestFonts();
        globals.set(VexoConfig::ASSET_DPI_RATIO, 1.0);
    }
    void TearDown() override { globals.restore(); }
    testsupport::ScopedGlobals globals;

    // Call this before giving the field a text, because asking the maker for its format afterwards
    // empties the field.
    static void setUpFormat(TextfieldMaker& maker) {
        auto& f = maker.textFormat();
        f.font = "Open Sans";
        f.size = 24;
        f.color = 0xFFFFFF;
    }

    // Works only once the maker has sent its sheet under the name "texts"; the descriptor is
    // parsed afresh on each call.
    Frame frame(const std::string& name) {
        const auto& sheet = collector.sheets.at("texts");
        TexturePackerParser parser;
        parser.parse(sheet.descriptor);
        const unsigned i = parser.frameNameToIndex().at(name);
        return {parser.frames()[i], parser.offsets()[i]};
    }

    // The ink inside a frame of the sent atlas, in frame pixels.
    platform::raster::testing::Ink inkOf(const std::string& name) {
        const Frame f = frame(name);
        const auto& pic = collector.sheets.at("texts").picture;
        platform::picture::Picture part(static_cast<int>(f.rect.width), static_cast<int>(f.rect.height));
        // Copying the frame to its own picture makes the ink coordinates local: a sheet pixel at
        // rect.x + 5 is found at 5, wherever the packer put the frame.
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) part.set(x, y, pic.at(int(f.rect.x) + x, int(f.rect.y) + y));
        // The qualified name is needed, since the member of the same name hides the free function
        // here.
        return platform::raster::testing::inkOf(part);
    }

    testing::FakeTextureCollector collector;
};

TEST_F(TextfieldMakerTest, AnchorsPlaceTheRegistrationPoint) {
    struct Case {
        const char* anchor;
        double shareX;
        int row;  // 0 top, 1 centre of the text's height, 2 the field's full height
    };
    // The last case is an unknown anchor, which is expected to act like "topLeft".
    const Case cases[] = {
        {"topLeft", 0, 0},    {"topCenter", 0.5, 0},    {"topRight", 1, 0},
        {"centerLeft", 0, 1}, {"center", 0.5, 1},       {"centerRight", 1, 1},
        {"bottomLeft", 0, 2}, {"bottomCenter", 0.5, 2}, {"bottomRight", 1, 2},
        {"nowhere", 0, 0},
    };
    TextfieldMaker maker;
    setUpFormat(maker);
    struct Measured {
        double w, h, th;
    };
    std::vector<Measured> measures;
    for (const Case& c : cases) {
        // Fetched anew on each pass, because a flush leaves the maker with a fresh field.
        auto& field = maker.textField();
        // Measured here in the format the flush gives it.
        field.setDefaultTextFormat(maker.textFormat());
        field.setAutoSize(AutoSize::Left);
        field.setText(std::string("Anchor ") + c.anchor);
        measures.push_back({field.width(), field.height(), field.textHeight()});
        maker.flush(c.anchor, c.anchor);
    }
    maker.sendToTextureCollector("texts");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const auto [w, h, th] = measures[i];
        const double x = -w * c.shareX;
        // The middle row uses the text's height and the bottom row the field's. With h = 33 and th
        // = 29, y is -14.5 for "center" and -33 for "bottomCenter".
        const double y = c.row == 0 ? 0 : c.row == 1 ? -th / 2 : -h;
        const Frame f = frame(c.anchor);
        EXPECT_EQ(f.rect.width, std::floor(w + 4)) << c.anchor;
        // The offset is the field's centre seen from the registration point, cut to whole pixels.
        // For w = 101 and "topRight" it is floor(-101 + 50.5) = -51.
        EXPECT_EQ(f.offset.x, std::floor(x + w / 2)) << c.anchor;
        // The negation makes y round the other way from x: with h = 33 and y = 0, floor(-16.5) =
        // -17, so the offset read back is 17.
        EXPECT_EQ(-f.offset.y, std::floor(-(y + h / 2))) << c.anchor;
    }
}

TEST_F(TextfieldMakerTest, AlignmentChangesReachOnlyLaterTexts) {
    TextfieldMaker maker;
    setUpFormat(maker);
    for (const char* name : {"before", "after"}) {
        auto& field = maker.textField();
        field.setWidth(300);
        field.setHeight(40);
        field.setText("Short");
        maker.flush(name, "topLeft");
        // Changed after the flush, so "before" is already captured left-aligned and only the
        // second pass is centred. Doing it between setText and flush would empty the field.
        maker.textFormat().align = TextAlign::Center;
    }
    maker.sendToTextureCollector("texts");
    const auto before = inkOf("before");
    const auto after = inkOf("after");
    EXPECT_LT(before.left, 5);
    EXPECT_NEAR(after.centreX(), 150, 3);
    // Equal ink widths show that the alignment moved the text without changing its shape.
    EXPECT_EQ(before.width(), after.width());
}

TEST_F(TextfieldMakerTest, ReadingTheFormatAfterATextEmptiesIt) {
    TextfieldMaker maker;
    setUpFormat(maker);
    maker.textField().setAutoSize(AutoSize::Left);
    maker.textField().setText("Lost");
    // Merely asking for the format drops the text, whatever is then assigned to it.
    maker.textFormat().size = 30;
    EXPECT_EQ(maker.textField().text(), "");
    maker.flush("empty", "topLeft");
    // The auto-size set above belonged to the flushed field and has to be set again.
    maker.textField().setAutoSize(AutoSize::Left);
    maker.textField().setText("Kept");
    maker.flush("kept", "topLeft");
    maker.sendToTextureCollector("texts");
    EXPECT_EQ(inkOf("empty").width(), 0);
    EXPECT_GT(inkOf("kept").width(), 30);
    EXPECT_EQ(frame("empty").rect.width, 4 + 4);  // the empty field's inner margins and the frame's
}

TEST_F(TextfieldMakerTest, FlushingBeforeTheFormatWasReadUsesTheFieldDefault) {
    TextfieldMaker maker;
    maker.textField().setAutoSize(AutoSize::Left);
    maker.textField().setText("Plain");
    maker.flush("plain", "topLeft");
    // No call to textFormat() comes before this, so the maker has no format of its own to pass on,
    // even to the field that follows the flush.
    EXPECT_EQ(maker.textField().defaultTextFormat(), platform::raster::TextFormat{});
    maker.sendToTextureCollector("texts");
    EXPECT_GT(inkOf("plain").width(), 10);
}

TEST_F(TextfieldMakerTest, EachTextIsAFrameOfTheSentSheet) {
    TextfieldMaker maker;
    setUpFormat(maker);
    for (const char* name : {"msg", "title"}) {
        maker.textField().setWordWrap(true);
        maker.textField().setWidth(200);
        maker.textField().setAutoSize(AutoSize::Left);
        maker.textField().setText("A warning that runs over several lines of the box");
        maker.flush(name, "center");
    }
    EXPECT_FALSE(maker.textField().wordWrap());  // a fresh field after each flush
    maker.sendToTextureCollector("warningOverlayText");
    ASSERT_TRUE(collector.sheets.contains("warningOverlayText"));
    TexturePackerParser parser;
    // Parsed directly because the frame helper looks only at the sheet called "texts".
    parser.parse(collector.sheets["warningOverlayText"].descriptor);
    EXPECT_EQ(parser.frames().size(), 2u);
    EXPECT_EQ(parser.frames()[parser.frameNameToIndex().at("msg")].width, 204);
    // A height above 3 * 24 = 72 shows that the text wrapped instead of staying on one line.
    EXPECT_GT(parser.frames()[parser.frameNameToIndex().at("msg")].height, 3 * 24);
}

}  // namespace
}  // namespace vexo::morvo
