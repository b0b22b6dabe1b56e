#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "morvo/core/entities/base_entity.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/batch_clip.hpp"
#include "vexo/morvo/sprite_clip.hpp"

namespace morvo::core {

// One line of bitmap-font text in one sprite batch: a fixed number of glyph slots made once,
// given a frame and a place each time the text changes. Characters past the slots are not shown.
class TextFieldEntity : public BaseEntity {
public:
    explicit TextFieldEntity(const std::string& font, unsigned slots = 10);

    void enchorPoint(const std::string& anchor);
    void text(const std::string& value);
    const std::string& text() const { return text_; }
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    const std::shared_ptr<vexo::morvo::BatchClip>& field() const { return field_; }
    // Scales the field down (never up) so that its text is at most that wide; a text that fits
    // is drawn at full size. Call after each change of text.
    void fitWidth(double maxWidth);
    void clear() override;

private:
    void arrange();

    std::shared_ptr<vexo::morvo::BatchClip> field_;
    std::shared_ptr<vexo::materials::texture::TextureAtlas> atlas_;
    std::vector<std::shared_ptr<vexo::morvo::SpriteClip>> chars_;
    double letterSpacing_ = 0;
    std::string text_;
    std::vector<std::string_view> characters_;
    std::vector<double> tucks_;  // per slot: how far its glyph is drawn back into the one before
    double textWidth_ = 0;
    double textHeight_ = 0;
    std::string enchorPoint_ = "topLeft";
};

}  // namespace morvo::core
