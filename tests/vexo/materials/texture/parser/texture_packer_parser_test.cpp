/*
 * Feeds property-list descriptors to the parser and checks the frames, offsets and name table it
 * fills, or the text of the error it raises. Frames and offsets are parallel lists in document
 * order, and the name table maps a name to its position in them. Most inputs are built from small
 * helpers that wrap a record body, then the frames and metadata around it, so a case differs from
 * a good descriptor in one place.
 */
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/error.hpp"

namespace vexo::materials::texture::parser {
namespace {

// A format-1 descriptor laid out as common sheet packers write it: doctype, a "texture"
// dictionary before the frames, metadata after them, blanks inside the number strings.
const char* const kFormat1 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>texture</key>
    <dict>
        <key>width</key><integer>256</integer>
        <key>height</key><integer>128</integer>
    </dict>
    <key>frames</key>
    <dict>
        <key>hero_0.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{64,32}}</string>
            <key>offset</key><string>{3,-5}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{64,32}}</string>
            <key>sourceSize</key><string>{70,42}</string>
        </dict>
        <key>hero_1.png</key>
        <dict>
            <key>frame</key><string>{ {66, 0}, {20, 30} }</string>
            <key>offset</key><string>{-2, 4}</string>
            <key>sourceSize</key><string>{20,30}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>1</integer>
        <key>size</key><string>{256,128}</string>
    </dict>
</dict>
</plist>)";

// Both arguments are the inside of a dictionary. Passing an empty string for the frames still
// gives a valid, empty dictionary.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames + "</dict><key>metadata</key><dict>" +
           metadata + "</dict></dict></plist>";
}

// The name goes into the XML unescaped, so it must not hold characters such as & or <.
std::string record(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

const std::string kFormat2 = "<key>format</key><integer>2</integer>";
// The smallest record used as a good one: frame, offset and a false rotated flag. It leaves out
// the source size and colour rectangle, so the parser must not insist on them.
const std::string kPlainRecord =
    "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/>";

TEST(TexturePackerParser, ReadsFormat1AsPackersWriteIt) {
    TexturePackerParser p;
    p.parse(kFormat1);
    ASSERT_EQ(p.frames().size(), 2u);
    EXPECT_EQ(p.frames()[0], (geom::Rectangle{0, 0, 64, 32}));
    // The descriptor says {3,-5}; the y sign is turned on reading while x is kept.
    EXPECT_EQ(p.offsets()[0], (geom::Point{3, 5}));  // y flipped to point down
    // This record has blanks inside its number strings and no rotated key at all, and must still
    // read as an upright frame.
    EXPECT_EQ(p.frames()[1], (geom::Rectangle{66, 0, 20, 30}));
    EXPECT_EQ(p.offsets()[1], (geom::Point{-2, -4}));
    EXPECT_EQ(p.frameNameToIndex().at("hero_0.png"), 0u);
    EXPECT_EQ(p.frameNameToIndex().at("hero_1.png"), 1u);
}

TEST(TexturePackerParser, FormatAsStringReadsLikeInteger) {
    // Formats 1 and 2 give the same result for this record, and the number may stand in a string
    // or an integer element.
    for (const std::string& meta : {kFormat2, std::string("<key>format</key><string>2</string>"),
                                   std::string("<key>format</key><integer>1</integer>")}) {
        TexturePackerParser p;
        p.parse(plist(record("a", kPlainRecord), meta));
        ASSERT_EQ(p.frames().size(), 1u) << meta;
        EXPECT_EQ(p.frames()[0], (geom::Rectangle{1, 2, 3, 4}));
    }
}

// If the parser paired the first dictionary with the first key, "version" would take the frames.
// The scalars here make such a shift show.
TEST(TexturePackerParser, EachTopLevelKeyTakesTheValueRightAfterIt) {
    // Scalars before "frames" and "metadata" must not shift which dictionary each key gets.
    const std::string descriptor =
        "<plist version=\"1.0\"><dict><key>version</key><string>3</string><key>frames</key><dict>" +
        record("a", kPlainRecord) + "</dict><key>count</key><integer>1</integer><key>metadata</key><dict>" +
        kFormat2 + "</dict></dict></plist>";
    TexturePackerParser p;
    p.parse(descriptor);
    ASSERT_EQ(p.frames().size(), 1u);
    EXPECT_EQ(p.frames()[0], (geom::Rectangle{1, 2, 3, 4}));
}

TEST(TexturePackerParser, EmptyFramesAndDuplicateNames) {
    TexturePackerParser empty;
    empty.parse(plist("", kFormat2));
    // A sheet without frames is valid and parses to empty lists instead of raising.
    EXPECT_TRUE(empty.frames().empty());

    TexturePackerParser dup;
    dup.parse(plist(record("a", kPlainRecord) + record("a", kPlainRecord), kFormat2));
    // The earlier frame stays in the list and keeps index 0, so indices still match document
    // order. It can just no longer be found by name.
    EXPECT_EQ(dup.frames().size(), 2u);
    EXPECT_EQ(dup.frameNameToIndex().at("a"), 1u);  // the later frame wins
}

// One bad descriptor: a label for the failure message, the input, and the exact text the parser
// must raise.
struct ErrorCase {
    const char* what;
    std::string descriptor;
    const char* error;
};

// Three kinds of error are told apart. Format 0 has its own text; another unknown format, a
// missing format or missing metadata counts as unrecognised; a rotated frame is reported as
// unsupported. Other damage, down to XML that does not close, shares one general text.
TEST(TexturePackerParser, RefusesBadDescriptorsWithTheirText) {
    const std::string ok = record("a", kPlainRecord);
    // The two decimal cases differ in what catches them. A reader that merely collects digits
    // would get three numbers from {1.5,2} and notice the count. From {{1.5,2},{4}} it would get
    // 1, 5, 2, 4, the right count with wrong values, so the shape of the string has to be checked
    // as well as the count.
    const ErrorCase cases[] = {
        {"format 0", plist(ok, "<key>format</key><integer>0</integer>"), TexturePackerParser::FORMAT_0_ERROR},
        {"format 3", plist(ok, "<key>format</key><integer>3</integer>"), "Unrecognised XML Format"},
        {"no format", plist(ok, "<key>size</key><string>{2,2}</string>"), "Unrecognised XML Format"},
        {"no metadata", "<plist><dict><key>frames</key><dict></dict></dict></plist>", "Unrecognised XML Format"},
        {"rotated", plist(record("a", "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key>"
                                      "<string>{0,0}</string><key>rotated</key><true/>"),
                          kFormat2),
         "Rotated elements not supported (yet)"},
        // A "rotated" key without its value is a broken record, not a rotated frame.
        {"rotated without value, last", plist(record("a", "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key>"
                                                          "<string>{0,0}</string><key>rotated</key>"),
                                              kFormat2),
         "Error parsing descriptor format"},
        {"rotated without value, then a key", plist(record("a", "<key>rotated</key><key>frame</key><string>{{1,2},{3,4}}"
                                                                "</string><key>offset</key><string>{0,0}</string>"),
                                                    kFormat2),
         "Error parsing descriptor format"},
        {"frame not a string", plist(record("a", "<key>frame</key><integer>4</integer><key>offset</key>"
                                                 "<string>{0,0}</string>"),
                                     kFormat2),
         "Error parsing descriptor format"},
        {"decimal point", plist(record("a", "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key>"
                                            "<string>{1.5,2}</string>"),
                                kFormat2),
         "Error parsing descriptor format"},
        {"decimal keeping the count", plist(record("a", "<key>frame</key><string>{{1.5,2},{4}}</string>"
                                                        "<key>offset</key><string>{0,0}</string>"),
                                            kFormat2),
         "Error parsing descriptor format"},
        {"missing number", plist(record("a", "<key>frame</key><string>{{1,2},{3}}</string><key>offset</key>"
                                             "<string>{0,0}</string>"),
                                 kFormat2),
         "Error parsing descriptor format"},
        {"trailing text", plist(record("a", "<key>frame</key><string>{{1,2},{3,4}}x</string><key>offset</key>"
                                            "<string>{0,0}</string>"),
                                kFormat2),
         "Error parsing descriptor format"},
        {"no offset", plist(record("a", "<key>frame</key><string>{{1,2},{3,4}}</string>"), kFormat2),
         "Error parsing descriptor format"},
        {"no frame", plist(record("a", "<key>offset</key><string>{0,0}</string>"), kFormat2),
         "Error parsing descriptor format"},
        {"name without record", plist(ok + "<key>b</key>", kFormat2), "Error parsing descriptor format"},
        {"name before another name", plist("<key>b</key>" + ok, kFormat2), "Error parsing descriptor format"},
        {"frames not a dictionary",
         "<plist><dict><key>frames</key><string>x</string><key>metadata</key><dict>" + kFormat2 + "</dict></dict></plist>",
         "Error parsing descriptor format"},
        {"not XML", "<plist><dict>", "Error parsing descriptor format"},
    };
    for (const ErrorCase& c : cases) {
        // A new parser per case keeps what an aborted parse left behind out of the next one.
        TexturePackerParser p;
        try {
            p.parse(c.descriptor);
            // ADD_FAILURE records the failure and goes on, so one run reports every case that did
            // not raise.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        }
    }
}

}  // namespace
}  // namespace vexo::materials::texture::parser
