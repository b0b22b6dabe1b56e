#include "vexo/materials/texture/parser/xna_parser.hpp"

#include <string>

#include "platform/base/error.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

namespace vexo::materials::texture::parser {
namespace {

[[noreturn]] void fail() { throw platform::Error(TexturePackerParser::PARSE_ERROR); }

// No glyph of a font texture lies beyond this many pixels in any direction.
constexpr double kMaxMetric = 8192;

void blanks(const char*& p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
}

// Plain decimal digits, with a fraction only where `fraction` allows it: no sign, hexadecimal,
// exponent or infinity, which a general number reader would take ("0x41", "65.0", "-3", "1e9").
double decimal(const char* text, bool fraction) {
    blanks(text);
    if (*text < '0' || *text > '9') fail();
    double v = 0;
    while (*text >= '0' && *text <= '9') {
        v = v * 10 + (*text++ - '0');
        if (v > kMaxMetric * 10) fail();
    }
    if (fraction && *text == '.') {
        ++text;
        if (*text < '0' || *text > '9') fail();
        for (double scale = 0.1; *text >= '0' && *text <= '9'; scale /= 10) v += (*text++ - '0') * scale;
    }
    blanks(text);
    if (*text != '\0') fail();
    return v;
}

// A missing, negative or absurd metric would otherwise become a frame of NaN or runaway size.
double metric(const char* text) {
    const double v = decimal(text, true);
    if (v > kMaxMetric) fail();
    return v;
}

std::string utf8(unsigned code) {
    std::string s;
    if (code < 0x80) {
        s += static_cast<char>(code);
    } else if (code < 0x800) {
        s += static_cast<char>(0xC0 | (code >> 6));
        s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (code >> 12));
        s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code & 0x3F));
    }
    return s;
}

}  // namespace

void XNAParser::parse(std::string_view descriptor) {
    pugi::xml_document doc;
    if (!doc.load_buffer(descriptor.data(), descriptor.size())) fail();
    for (pugi::xml_node c = doc.document_element().child("character"); c; c = c.next_sibling("character")) {
        const pugi::xml_attribute key = c.attribute("key");
        if (!key) fail();
        const double code = decimal(key.value(), false);
        if (code > 0xFFFF) fail();
        const geom::Rectangle r{metric(c.child("x").text().get()), metric(c.child("y").text().get()),
                                metric(c.child("width").text().get()), metric(c.child("height").text().get())};
        frameNameToIndexMap_[utf8(static_cast<unsigned>(code))] = static_cast<unsigned>(framesList_.size());
        framesList_.push_back(r);
        offsetList_.push_back({r.width / 2, r.height / 2});
    }
}

}  // namespace vexo::materials::texture::parser
