#include "vexo/materials/texture/parser/xna_parser.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/error.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

namespace vexo::materials::texture::parser {
namespace {

[[noreturn]] void fail() { throw platform::Error(TexturePackerParser::PARSE_ERROR); }

// A missing or non-numeric metric would otherwise become a frame of NaN size.
double number(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (*text == '\0') fail();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno != 0 || !std::isfinite(v)) fail();
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') fail();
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
        const double code = number(key.value());
        if (code < 0 || code > 0xFFFF || code != std::floor(code)) fail();
        const geom::Rectangle r{number(c.child("x").text().get()), number(c.child("y").text().get()),
                                number(c.child("width").text().get()), number(c.child("height").text().get())};
        frameNameToIndexMap_[utf8(static_cast<unsigned>(code))] = static_cast<unsigned>(framesList_.size());
        framesList_.push_back(r);
        offsetList_.push_back({r.width / 2, r.height / 2});
    }
}

}  // namespace vexo::materials::texture::parser
