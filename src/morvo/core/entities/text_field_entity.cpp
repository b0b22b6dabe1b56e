#include "morvo/core/entities/text_field_entity.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/glyph_text.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/font/morvo_font.hpp"
#include "platform/picture/picture.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace morvo::core {

namespace {

// The pairs drawn closer: an "A" after one of these letters, by up to 1.8 x |ls|.
constexpr double KERNING = 1.8;
bool kerned(std::string_view previous, std::string_view c) {
    return c == "A" && (previous == "T" || previous == "V" || previous == "W" || previous == "Y" || previous == "F");
}

// Per pixel row of a glyph frame: its first and last inked column (alpha of half or more), or -1.
struct InkRows {
    std::weak_ptr<const platform::picture::Picture> picture;  // a later picture at the same address is another
    std::vector<int> first, last;
};

const InkRows& inkRows(const vexo::materials::texture::ASpriteSheetBase& sheet,
                       const std::shared_ptr<const platform::picture::Picture>& picture, unsigned frame) {
    static std::map<std::pair<const void*, unsigned>, InkRows> cache;
    const auto key = std::make_pair(static_cast<const void*>(picture.get()), frame);
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.picture.lock() == picture) return it->second;
        cache.erase(it);
    }
    const auto r = sheet.getDimensionForFrame(static_cast<int>(frame));
    InkRows rows;
    rows.picture = picture;
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    rows.first.assign(static_cast<std::size_t>(std::max(h, 0)), -1);
    rows.last.assign(static_cast<std::size_t>(std::max(h, 0)), -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (picture->at(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a < 128) continue;
            if (rows.first[y] < 0) rows.first[y] = x;
            rows.last[y] = x;
        }
    }
    return cache.emplace(key, std::move(rows)).first->second;
}

// How far the "A" tucks under the letter before it: the rule's 1.8 x |ls|, but never so far that
// its ink runs over that letter's (a design unit stays between them). The rule was made for
// glyphs with more room around them than ours; an "A" moved the whole way covers the arm of an F.
double tuck(const vexo::morvo::SpriteClip& before, const vexo::morvo::SpriteClip& a, double ls) {
    const double full = KERNING * std::abs(ls);
    const auto& sheetA = a.spriteSheet();
    const auto& sheetB = before.spriteSheet();
    const auto& texture = a.texture();
    if (!sheetA || !sheetB || !texture || !texture->bitmap) return full;
    const auto& left = inkRows(*sheetB, texture->bitmap, sheetB->frame());
    const auto& right = inkRows(*sheetA, texture->bitmap, sheetA->frame());
    const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    // The gap between the two inks on each row, the "A" placed at the plain spacing.
    double gap = std::numeric_limits<double>::infinity();
    for (std::size_t y = 0; y < std::min(left.last.size(), right.first.size()); ++y) {
        if (left.last[y] < 0 || right.first[y] < 0) continue;
        gap = std::min(gap, before.width() + ls + right.first[y] * ratio - (left.last[y] + 1) * ratio);
    }
    return std::clamp(gap - 1, 0.0, full);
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
    tucks_.assign(slots, 0);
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
        tucks_[i] = i > 0 && kerned(previous, c) ? tuck(*chars_[i - 1], slot, ls) : 0;
        slot.setX(cursor - tucks_[i]);
        cursor += w + ls - tucks_[i];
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
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        auto& slot = *chars_[i];
        if (i >= characters_.size()) {
            slot.setVisible(false);
            continue;
        }
        const double w = slot.width();
        slot.setPosition(cursor - tucks_[i], dy);
        cursor += w + ls - tucks_[i];
    }
}

void TextFieldEntity::fitWidth(double maxWidth) {
    const double scale = textWidth_ > maxWidth && textWidth_ > 0 ? maxWidth / textWidth_ : 1;
    field_->setScaleX(scale);
    field_->setScaleY(scale);
}

void TextFieldEntity::clear() {
    detachFromParent(*field_);
    BaseEntity::clear();
}

}  // namespace morvo::core
