#pragma once

#include "vexo/materials/texture/parser/a_texture_atlas_parser.hpp"

namespace vexo::materials::texture::parser {

// Reads the cocos2d property-list atlas descriptor, formats 1 and 2, as common sheet packers and
// our own writer produce it. Only each frame's name, rectangle and offset are read, and frames
// must not be rotated.
class TexturePackerParser : public ATextureAtlasParser {
public:
    static constexpr const char* FORMAT_0_ERROR =
        "cocos2d-original Format is not supported. Try cocos2d or cocos2d-0.99.4 instead";
    static constexpr const char* UNKNOWN_FORMAT_ERROR = "Unrecognised XML Format";
    static constexpr const char* PARSE_ERROR = "Error parsing descriptor format";
    static constexpr const char* ROTATED_ERROR = "Rotated elements not supported (yet)";

    void parse(std::string_view descriptor) override;

protected:
    void parseCocos2DDefault(const pugi::xml_node& topDict);

private:
    void parseFrameRecord(const pugi::xml_node& record);
};

}  // namespace vexo::materials::texture::parser
