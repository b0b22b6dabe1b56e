/*
 * Turns a property-list descriptor into parallel lists of rectangles and offsets plus a map from
 * name to index. parse checks the format first, then parseCocos2DDefault walks the name and record
 * pairs, and parseFrameRecord appends one entry to both lists. NumberText reads the coordinate
 * strings inside a record. Problems surface as platform::Error, and entries read before one remain
 * in the lists, so a parser that threw should not be read from.
 */
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

#include <cstring>
#include <string>

#include "platform/base/error.hpp"

namespace vexo::materials::texture::parser {
namespace {

// Strict reader of "{x,y}" and "{{x,y},{w,h}}": whole numbers only, blanks allowed between
// tokens. A decimal point or a missing number is an error rather than a silently shifted value.
class NumberText {
public:
    // Keeps the pointer without copying, so the zero-terminated text must outlive the reader.
    explicit NumberText(const char* text) : p_(text) {}

    geom::Point point() {
        geom::Point pt;
        expect('{');
        pt.x = integer();
        expect(',');
        pt.y = integer();
        expect('}');
        return pt;
    }

    // "{{10,20},{30,40}}" gives x 10, y 20, width 30 and height 40; the nested braces are consumed
    // by point().
    geom::Rectangle rectangle() {
        expect('{');
        const geom::Point pos = point();
        expect(',');
        const geom::Point size = point();
        expect('}');
        return {pos.x, pos.y, size.x, size.y};
    }

    // Called after the value so that trailing text, as in "{1,2}x", is an error.
    void end() {
        blanks();
        if (*p_ != '\0') fail();
    }

private:
    [[noreturn]] static void fail() { throw platform::Error(TexturePackerParser::PARSE_ERROR); }

    void blanks() {
        while (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r') ++p_;
    }

    void expect(char c) {
        blanks();
        if (*p_ != c) fail();
        ++p_;
    }

    double integer() {
        blanks();
        bool negative = false;
        // The minus must touch its digits: "- 5" fails, and so does "+5". For "1.5" this returns 1
        // and the caller's expect() then fails on the point.
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        if (*p_ < '0' || *p_ > '9') fail();
        long long value = 0;
        while (*p_ >= '0' && *p_ <= '9') {
            value = value * 10 + (*p_ - '0');
            // Tested after each digit, so the multiplication can't overflow however long the text
            // is.
            if (value > 1'000'000'000LL) fail();  // no sheet comes near; keeps the value exact
            ++p_;
        }
        return static_cast<double>(negative ? -value : value);
    }

    const char* p_;
};

geom::Rectangle readRectangle(const pugi::xml_node& value) {
    // A missing value is caught here too, since an empty pugixml node has an empty name.
    if (std::strcmp(value.name(), "string") != 0) throw platform::Error(TexturePackerParser::PARSE_ERROR);
    NumberText text(value.text().get());
    const geom::Rectangle r = text.rectangle();
    text.end();
    return r;
}

geom::Point readPoint(const pugi::xml_node& value) {
    if (std::strcmp(value.name(), "string") != 0) throw platform::Error(TexturePackerParser::PARSE_ERROR);
    NumberText text(value.text().get());
    const geom::Point p = text.point();
    text.end();
    return p;
}

}  // namespace

void TexturePackerParser::parse(std::string_view descriptor) {
    pugi::xml_document doc;
    if (!doc.load_buffer(descriptor.data(), descriptor.size())) throw platform::Error(PARSE_ERROR);
    // A document without this dictionary gives an empty node, which then fails the metadata check
    // as an unknown format.
    const pugi::xml_node topDict = doc.document_element().child("dict");

    const pugi::xml_node metadata = getDict("metadata", topDict);
    if (!metadata) throw platform::Error(UNKNOWN_FORMAT_ERROR);
    std::string format;
    if (!getValueFromDict("format", metadata, format)) throw platform::Error(UNKNOWN_FORMAT_ERROR);
    if (format == "0") throw platform::Error(FORMAT_0_ERROR);
    // Compared as text, so "02" is refused. Formats 1 and 2 share the same reading path.
    if (format != "1" && format != "2") throw platform::Error(UNKNOWN_FORMAT_ERROR);
    parseCocos2DDefault(topDict);
}

void TexturePackerParser::parseCocos2DDefault(const pugi::xml_node& topDict) {
    for (pugi::xml_node key = topDict.child("key"); key; key = key.next_sibling("key")) {
        // Other top-level keys are skipped. Without a "frames" key the lists stay empty and no
        // error is raised.
        if (std::strcmp(key.text().get(), "frames") != 0) continue;
        const pugi::xml_node framesDict = key.next_sibling();
        if (std::strcmp(framesDict.name(), "dict") != 0) throw platform::Error(PARSE_ERROR);

        // Each name's record is the element right after it, so a name can never take another's frame.
        for (pugi::xml_node name = framesDict.child("key"); name; name = name.next_sibling("key")) {
            const pugi::xml_node record = name.next_sibling();
            if (std::strcmp(record.name(), "dict") != 0) throw platform::Error(PARSE_ERROR);
            // Must run before parseFrameRecord appends: the list's size is then the index the new
            // frame will get, 0 for the first. A repeated name points to its last record, though
            // the earlier frames keep their places.
            frameNameToIndexMap_[name.text().get()] = static_cast<unsigned>(framesList_.size());
            parseFrameRecord(record);
        }
    }
}

void TexturePackerParser::parseFrameRecord(const pugi::xml_node& record) {
    int rects = 0;
    int offsets = 0;
    geom::Rectangle rect;
    geom::Point offset;
    // Keys not handled below, such as "sourceSize", are skipped whatever their value.
    for (pugi::xml_node key = record.child("key"); key; key = key.next_sibling("key")) {
        const char* k = key.text().get();
        const pugi::xml_node value = key.next_sibling();
        if (std::strcmp(k, "frame") == 0) {
            rect = readRectangle(value);
            ++rects;
        } else if (std::strcmp(k, "offset") == 0) {
            const geom::Point p = readPoint(value);
            offset = {p.x, -p.y};  // the file counts y upwards, the sheet downwards
            ++offsets;
        } else if (std::strcmp(k, "rotated") == 0) {
            // A key without its value is a broken record, not a rotated frame.
            if (value.type() != pugi::node_element || std::strcmp(value.name(), "key") == 0) throw platform::Error(PARSE_ERROR);
            // A record without a "rotated" key is accepted as unrotated; with the key, an element
            // other than "false" is refused.
            if (std::strcmp(value.name(), "false") != 0) throw platform::Error(ROTATED_ERROR);
        }
    }
    // Exactly one of each keeps the rectangles and offsets of every frame in step.
    if (rects != 1 || offsets != 1) throw platform::Error(PARSE_ERROR);
    // Appended only after the whole record has passed, so a bad record leaves neither list longer
    // than the other.
    framesList_.push_back(rect);
    offsetList_.push_back(offset);
}

}  // namespace vexo::materials::texture::parser
