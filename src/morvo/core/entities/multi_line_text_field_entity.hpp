#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "morvo/core/entities/node2d_entity.hpp"
#include "vexo/display/sprite2d_cloud.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/sprite_clip.hpp"

namespace morvo::core {

// Several lines of bitmap-font text ("\n" breaks a line), aligned left, centred or right, in one
// sprite cloud of a fixed number of glyph slots. A text longer than the slots shows its first
// characters only; a text that begins with an empty line gives it the font's line height.
class MultiLineTextFieldEntity : public Node2DEntity {
public:
    explicit MultiLineTextFieldEntity(const std::string& font, unsigned capacity = 10);

    // The glyph slot of the i-th character, line breaks not counted; raises past the capacity.
    vexo::morvo::SpriteClip& charAt(unsigned index) const;
    void enchorPoint(const std::string& anchor);
    const std::shared_ptr<vexo::morvo::Node2DClip>& field() const { return node2D(); }
    const std::shared_ptr<vexo::display::Sprite2DCloud>& cloud() const { return cloud_; }
    void textAlign(const std::string& align);
    void text(const std::string& value);
    const std::string& text() const { return text_; }
    double getTextWidth() const { return maxWidth_; }
    double getTextHeight() const { return maxHeight_; }

private:
    void arrange();
    void place();

    std::shared_ptr<vexo::display::Sprite2DCloud> cloud_;
    std::string text_;
    std::vector<std::shared_ptr<vexo::morvo::SpriteClip>> chars_;
    std::shared_ptr<vexo::materials::texture::TextureAtlas> atlas_;
    double letterSpacing_ = 0;
    double lineSpacing_ = 0;
    double lineHeight_ = 0;
    std::string textAlign_ = "left";
    std::string enchorPoint_ = "topLeft";
    double maxWidth_ = 0;
    double maxHeight_ = 0;
    std::vector<std::string_view> characters_;
    std::vector<double> lineWidths_;
};

}  // namespace morvo::core
