#include "morvo/core/entities/text_field_entity.hpp"

#include <algorithm>

#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/glyph_text.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"

namespace morvo::core {

namespace {

// The pairs drawn closer: an "A" after one of these letters.
constexpr double KERNING = 1.8;
bool kerned(std::string_view previous, std::string_view c) {
    return c == "A" && (previous == "T" || previous == "V" || previous == "W" || previous == "Y" || previous == "F");
}

std::shared_ptr<vexo::morvo::BatchClip> makeField(const std::string& font) {
    font::MorvoFont::getFont(font);  // an unregistered font raises before anything is made
    auto field = std::make_shared<vexo::morvo::BatchClip>(TextureCollector::getInstance().getFont(font));
    field->mouseChildren = false;
    field->setSpriteSheet(TextureCollector::getInstance().getAtlas(font));
    return field;
}

}  // namespace

TextFieldEntity::TextFieldEntity(const std::string& font, unsigned slots) : BaseEntity(makeField(font)) {
    field_ = std::static_pointer_cast<vexo::morvo::BatchClip>(view_);
    atlas_ = TextureCollector::getInstance().getAtlas(font);
    letterSpacing_ = font::MorvoFont::getFont(font).letterSpace;
    chars_.reserve(slots);
    characters_.reserve(slots);
    for (unsigned i = 0; i < slots; ++i) {
        auto slot = std::make_shared<vexo::morvo::SpriteClip>();
        field_->addChild(slot);
        slot->setVisible(false);
        chars_.push_back(std::move(slot));
    }
}

void TextFieldEntity::enchorPoint(const std::string& anchor) {
    enchorPoint_ = anchor;
    arrange();
}

void TextFieldEntity::text(const std::string& value) {
    text_ = value;
    splitCharacters(text_, characters_);
    const double ls = letterSpacing_;
    double cursor = 0;
    std::string_view previous;
    double tallest = 0;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        auto& slot = *chars_[i];
        if (i >= characters_.size()) {
            slot.setVisible(false);
            continue;
        }
        const std::string_view c = characters_[i];
        slot.setVisible(true);
        slot.setFrameByName(c);
        const double w = slot.width();
        if (kerned(previous, c)) {
            slot.setX(cursor + KERNING * ls);
            cursor += w + ls + KERNING * ls;
        } else {
            slot.setX(cursor);
            cursor += w + ls;
        }
        textWidth_ = slot.x() + w;
        tallest = std::max(tallest, slot.height());
        previous = c;
    }
    textHeight_ = tallest;
    arrange();
}

void TextFieldEntity::arrange() {
    const auto shift = EnchorPoint::shift(enchorPoint_, textWidth_, textHeight_);
    const double dx = shift ? shift->x : 0;
    const double dy = shift ? shift->y : 0;
    const double ls = letterSpacing_;
    double cursor = dx;
    std::string_view previous;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        auto& slot = *chars_[i];
        if (i >= characters_.size()) {
            slot.setVisible(false);
            continue;
        }
        const std::string_view c = characters_[i];
        const double w = slot.width();
        if (kerned(previous, c)) {
            slot.setPosition(cursor + KERNING * ls, dy);
            cursor += w + ls + KERNING * ls;
        } else {
            slot.setPosition(cursor, dy);
            cursor += w + ls;
        }
        previous = c;
    }
}

void TextFieldEntity::clear() {
    detachFromParent(*field_);
    BaseEntity::clear();
}

}  // namespace morvo::core
