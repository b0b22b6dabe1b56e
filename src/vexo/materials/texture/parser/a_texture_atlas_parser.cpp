/*
 * Looks up entries of a property-list dictionary, where a key element and its value are
 * neighbouring siblings. Both lookups stop at the first key that matches.
 */
#include "vexo/materials/texture/parser/a_texture_atlas_parser.hpp"

#include <string_view>

namespace vexo::materials::texture::parser {

void ATextureAtlasParser::parse(std::string_view) {}

pugi::xml_node ATextureAtlasParser::getDict(std::string_view key, const pugi::xml_node& topDict) {
    // Each key's value is the element right after it, whatever kinds of value stand before it.
    for (pugi::xml_node k = topDict.child("key"); k; k = k.next_sibling("key")) {
        if (key != k.text().get()) continue;
        const pugi::xml_node value = k.next_sibling();
        // A matching key with another kind of value ends the search with an empty node.
        return std::string_view(value.name()) == "dict" ? value : pugi::xml_node();
    }
    return {};
}

bool ATextureAtlasParser::getValueFromDict(std::string_view key, const pugi::xml_node& dict, std::string& value) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (key != k.text().get()) continue;
        const pugi::xml_node v = k.next_sibling();
        // A key with nothing after it still counts as found and yields an empty string.
        value = v ? v.text().get() : "";
        return true;
    }
    return false;
}

}  // namespace vexo::materials::texture::parser
