/*
 * Writes frame lists as a property-list descriptor and checks them in two ways: read back through
 * the parser, and searched for exact pieces of text. The first shows that writer and parser agree,
 * the second that the text itself is right even where both could be wrong alike.
 */
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

namespace vexo::materials::texture::parser {
namespace {

TEST(AtlasDescriptorWriter, OutputReadsBackToTheSameFrames) {
    // The names hold characters that XML must escape. The y offsets change sign on writing and
    // again on reading, so they come back equal only if both sides flip them.
    const std::vector<DescriptorFrame> frames = {
        {"asset.BlueArc", {0, 0, 26, 16}, {3, -5}, {}},
        {"RuntimeRing12&40&3", {1, 1, 98, 98}, {0, 0}, {}},
        {"text <b>", {30, 2, 7, 9}, {-4, 6}, geom::Point{40, 50}},
    };
    const std::string xml = AtlasDescriptorWriter::write(frames);
    TexturePackerParser p;
    p.parse(xml);
    ASSERT_EQ(p.frames().size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(p.frames()[i], frames[i].frame) << i;
        EXPECT_EQ(p.offsets()[i], frames[i].offset) << i;
        EXPECT_EQ(p.frameNameToIndex().at(frames[i].name), i);
    }
}

TEST(AtlasDescriptorWriter, WritesTheFormat2Layout) {
    // Fractions are rounded down, so x 2.7 becomes 2 and width 20.9 becomes 20.
    const DescriptorFrame frame{"a&b", {2.7, 3.2, 20.9, 10}, {4.5, 2.5}, {}};
    const std::string xml = AtlasDescriptorWriter::write({&frame, 1});
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(xml.find("<key>a&amp;b</key>"), std::string::npos);
    EXPECT_NE(xml.find("<string><![CDATA[{{2,3},{20,10}}]]></string>"), std::string::npos);
    // y is negated before it is rounded down: -2.5 gives -3.
    EXPECT_NE(xml.find("<string><![CDATA[{4,-3}]]></string>"), std::string::npos);
    EXPECT_NE(xml.find("<key>rotated</key>"), std::string::npos);
    EXPECT_NE(xml.find("<false />"), std::string::npos);
    EXPECT_NE(xml.find("<string><![CDATA[{{1,1},{20,10}}]]></string>"), std::string::npos);
    // No source size is given for this frame, so its own rounded size is written.
    EXPECT_NE(xml.find("<string><![CDATA[{20,10}]]></string>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>2</integer>"), std::string::npos);
    EXPECT_LT(xml.find("<key>frames</key>"), xml.find("<key>metadata</key>"));
}

}  // namespace
}  // namespace vexo::materials::texture::parser
