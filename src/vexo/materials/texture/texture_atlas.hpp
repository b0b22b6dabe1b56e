#pragma once

#include <memory>
#include <string_view>

#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/parser/a_texture_atlas_parser.hpp"

namespace vexo::materials::texture {

// The sheet of the system: frames read from a descriptor by a parser.
class TextureAtlas : public ASpriteSheetBase {
public:
    // A sheet without frames; `parse` may fill it later.
    TextureAtlas(double sheetWidth, double sheetHeight, unsigned fps, bool spritesPackedWithoutSpace = false);
    // Reads `descriptor` with `parser` (which raises on a bad descriptor) and shows frame 0.
    TextureAtlas(double sheetWidth, double sheetHeight, std::string_view descriptor,
                 parser::ATextureAtlasParser& parser, unsigned fps, bool spritesPackedWithoutSpace = false);

    // Frame indices; refuses an empty list (an empty animation has no frame to show).
    void addAnimation(const std::string& name, const std::vector<unsigned>& frames, bool loop) override;
    // Frame names; a name that is no frame stands for frame 0.
    void addAnimation(const std::string& name, const std::vector<std::string>& frameNames, bool loop) override;
    std::shared_ptr<ASpriteSheetBase> clone() const override;

protected:
    void parse(std::string_view descriptor, parser::ATextureAtlasParser& parser);
};

}  // namespace vexo::materials::texture
