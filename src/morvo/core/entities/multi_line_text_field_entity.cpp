/*
 * Lays bitmap-font text out over glyph slots made once in the constructor and reused for each
 * text. A change of text or alignment runs `arrange`, which measures every line first, because
 * centred and right-aligned lines need the widest one, then positions the glyphs and stores the
 * block's size. `place` uses that size to shift the whole cloud inside the group node, so an
 * anchor change moves the block without laying it out again.
 */
#include "morvo/core/entities/multi_line_text_field_entity.hpp"

#include <algorithm>

#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/glyph_text.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "platform/base/error.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace morvo::core {

MultiLineTextFieldEntity::MultiLineTextFieldEntity(const std::string& font, unsigned capacity) {
    const font::MorvoFont& record = font::MorvoFont::getFont(font);
    letterSpacing_ = record.letterSpace;
    lineSpacing_ = record.lineSpace;
    TextureCollector& cache = TextureCollector::getInstance();
    cloud_ = std::make_shared<vexo::display::Sprite2DCloud>(capacity, cache.getFont(font));
    cloud_->mouseChildren = false;
    node2D()->addChild(cloud_);
    atlas_ = cache.getAtlas(font);
    cloud_->setSpriteSheet(atlas_);
    // Every glyph of a font has the height of its first frame, the space.
    lineHeight_ = atlas_->getDimensionForFrame(0).height * vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    chars_.reserve(capacity);
    characters_.reserve(capacity);
    for (unsigned i = 0; i < capacity; ++i) {
        auto slot = std::make_shared<vexo::morvo::SpriteClip>();
        cloud_->addChild(slot);
        slot->setVisible(false);
        chars_.push_back(std::move(slot));
    }
}

vexo::morvo::SpriteClip& MultiLineTextFieldEntity::charAt(unsigned index) const {
    if (index >= chars_.size()) {
        throw platform::Error("MultiLineTextFieldEntity: no glyph " + std::to_string(index) + " (capacity " +
                              std::to_string(chars_.size()) + ")");
    }
    return *chars_[index];
}

void MultiLineTextFieldEntity::enchorPoint(const std::string& anchor) {
    enchorPoint_ = anchor;
    place();
}

// Before any text is set the alignment is only stored; the next text picks it up.
void MultiLineTextFieldEntity::textAlign(const std::string& align) {
    textAlign_ = align;
    arrange();
}

void MultiLineTextFieldEntity::text(const std::string& value) {
    text_ = value;
    arrange();
}

void MultiLineTextFieldEntity::arrange() {
    if (text_.empty()) return;
    splitCharacters(text_, characters_);
    const double ls = letterSpacing_;
    const std::size_t capacity = chars_.size();

    // Measure, line by line; characters past the capacity are dropped.
    lineWidths_.clear();
    // `k` counts used slots, not characters: a line break takes none. Both passes stop at the same
    // `k`, so the second never asks for a line width the first did not record.
    std::size_t k = 0;
    double w = 0;
    for (const std::string_view c : characters_) {
        if (k >= capacity) break;
        if (c == "\n") {
            lineWidths_.push_back(w);
            w = 0;
            continue;
        }
        auto& slot = *chars_[k];
        slot.setVisible(true);
        slot.setFrameByName(c);
        // Each glyph counts its width plus the letter spacing, except a space, which counts its
        // width alone. With spacing 1, glyphs 10 and 12 wide make a line of 24.
        w += slot.width() + ls;
        if (c == " ") w -= ls;
        ++k;
    }
    lineWidths_.push_back(w);
    // A negative letter spacing could push a sum below zero, hence the floor.
    const double widest = std::max(0.0, *std::max_element(lineWidths_.begin(), lineWidths_.end()));
    for (std::size_t i = k; i < capacity; ++i) chars_[i]->setVisible(false);

    // Place.
    double y = 0;
    double lastHeight = lineHeight_;
    std::size_t line = 0;
    k = 0;
    auto lineStart = [&](double width) {
        if (textAlign_ == "center") return widest / 2 - width / 2;
        if (textAlign_ == "right") return widest - width;
        return 0.0;
    };
    double cursor = lineStart(lineWidths_[0]);
    for (const std::string_view c : characters_) {
        if (k >= capacity) break;
        if (c == "\n") {
            y += lastHeight + lineSpacing_;
            cursor = lineStart(lineWidths_[++line]);
            continue;
        }
        auto& slot = *chars_[k];
        // The spacing goes before the glyph, matching the measured sum: in the example above the
        // glyphs land at 1 and 12, and the cursor ends at 24.
        slot.setPosition(cursor + ls, y);
        cursor = slot.x() + slot.width();
        if (c == " ") cursor -= ls;
        lastHeight = slot.height();
        ++k;
    }
    y += lastHeight + lineSpacing_;
    maxWidth_ = widest;
    maxHeight_ = y - lineSpacing_;
    place();
}

void MultiLineTextFieldEntity::place() {
    const auto shift = EnchorPoint::shift(enchorPoint_, maxWidth_, maxHeight_);
    if (shift) cloud_->setPosition(shift->x, shift->y);
}

}  // namespace morvo::core
