#include "vexo/materials/texture/parser/a_texture_atlas_parser.hpp"

namespace vexo::materials::texture::parser {

void ATextureAtlasParser::parse(std::string_view) {}

pugi::xml_node ATextureAtlasParser::getDict(std::string_view key, const pugi::xml_node& topDict) {
    std::size_t n = 0;
    for (pugi::xml_node k = topDict.child("key"); k; k = k.next_sibling("key"), ++n) {
        if (key != k.text().get()) continue;
        std::size_t m = 0;
        for (pugi::xml_node d = topDict.child("dict"); d; d = d.next_sibling("dict"), ++m) {
            if (m == n) return d;
        }
        return {};
    }
    return {};
}

bool ATextureAtlasParser::getValueFromDict(std::string_view key, const pugi::xml_node& dict, std::string& value) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (key != k.text().get()) continue;
        const pugi::xml_node v = k.next_sibling();
        value = v ? v.text().get() : "";
        return true;
    }
    return false;
}

}  // namespace vexo::materials::texture::parser
