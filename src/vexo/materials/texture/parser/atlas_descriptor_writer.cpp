/*
 * Builds the property list as an XML tree and saves it to a string: a dictionary of frame records,
 * then the metadata with the format number. Keys and values are siblings paired by position alone,
 * so each addKey must be followed directly by appending its value.
 */
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"

#include <cmath>
#include <sstream>

#include <pugixml.hpp>

namespace vexo::materials::texture::parser {
namespace {

// Floors instead of truncating, so -0.5 becomes -1 and not 0.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }

std::string pointText(double x, double y) { return "{" + whole(x) + "," + whole(y) + "}"; }

std::string rectText(double x, double y, double w, double h) {
    return "{" + pointText(x, y) + "," + pointText(w, h) + "}";
}

void addKey(pugi::xml_node dict, const char* key) { dict.append_child("key").text().set(key); }

void addString(pugi::xml_node dict, const char* key, const std::string& value) {
    addKey(dict, key);
    // CDATA keeps the text literal, and pugixml's text() reads it back like plain text.
    dict.append_child("string").append_child(pugi::node_cdata).set_value(value.c_str());
}

}  // namespace

std::string AtlasDescriptorWriter::write(std::span<const DescriptorFrame> frames) {
    pugi::xml_document doc;
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node top = plist.append_child("dict");

    addKey(top, "frames");
    pugi::xml_node framesDict = top.append_child("dict");
    // An empty span still produces the "frames" key with an empty dictionary.
    for (const DescriptorFrame& f : frames) {
        // pugixml escapes the ampersands of names such as the ring borders'.
        framesDict.append_child("key").text().set(f.name.c_str());
        pugi::xml_node record = framesDict.append_child("dict");
        const geom::Rectangle& r = f.frame;
        const geom::Point source = f.sourceSize.value_or(geom::Point{r.width, r.height});
        addString(record, "frame", rectText(r.x, r.y, r.width, r.height));
        // Negated before rounding: a y of 3.5 is stored as -4 and reads back as 4, while an x of
        // 3.5 is stored as 3.
        addString(record, "offset", pointText(f.offset.x, -f.offset.y));
        addKey(record, "rotated");
        // The value is the element's name, not its text; the parser compares that name with
        // "false".
        record.append_child("false");
        addString(record, "sourceColorRect", rectText(1, 1, source.x, source.y));
        addString(record, "sourceSize", pointText(source.x, source.y));
    }

    addKey(top, "metadata");
    pugi::xml_node metadata = top.append_child("dict");
    // The parser rejects a descriptor without this entry, so it is needed even when there are no
    // frames.
    addKey(metadata, "format");
    metadata.append_child("integer").text().set(2);

    std::ostringstream out;
    doc.save(out, "\t");
    return out.str();
}

}  // namespace vexo::materials::texture::parser
