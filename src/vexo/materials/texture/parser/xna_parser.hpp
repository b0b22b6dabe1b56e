#pragma once

#include "vexo/materials/texture/parser/a_texture_atlas_parser.hpp"

namespace vexo::materials::texture::parser {

// Reads bitmap-font metrics: one `character` element per glyph, with the attribute `key` (a
// UTF-16 code unit) and the child elements x, y, width and height. Frame n is the n-th character,
// named by its one-character text (UTF-8), drawn with its top-left corner at the sprite's origin.
class XNAParser : public ATextureAtlasParser {
public:
    void parse(std::string_view descriptor) override;
};

}  // namespace vexo::materials::texture::parser
