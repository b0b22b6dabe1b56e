#include "vexo/morvo/textfield_maker/textfield_maker.hpp"

#include <string_view>

namespace vexo::morvo {

using platform::raster::Affine;
using platform::raster::ArtGroup;
using platform::raster::TextField;

namespace {

// The share of the width (x) and of the height (y) that an anchor moves a field back by, or
// nothing for a name that is none of the nine anchors.
struct AnchorShares {
    double x;
    double y;
};

std::optional<AnchorShares> anchorShares(std::string_view anchor) {
    struct Entry {
        std::string_view name;
        AnchorShares shares;
    };
    static constexpr Entry kAnchors[] = {
        {"topLeft", {0, 0}},      {"topCenter", {0.5, 0}},      {"topRight", {1, 0}},
        {"centerLeft", {0, 0.5}}, {"center", {0.5, 0.5}},       {"centerRight", {1, 0.5}},
        {"bottomLeft", {0, 1}},   {"bottomCenter", {0.5, 1}},   {"bottomRight", {1, 1}},
    };
    for (const Entry& e : kAnchors) {
        if (e.name == anchor) return e.shares;
    }
    return std::nullopt;
}

}  // namespace

TextfieldMaker::TextfieldMaker() : field_(std::make_shared<TextField>()) {}

platform::raster::TextFormat& TextfieldMaker::textFormat() {
    if (!field_->text().empty() || !textFormat_) {
        field_->setText("");
        textFormat_ = field_->defaultTextFormat();
    }
    return *textFormat_;
}

void TextfieldMaker::flush(const std::string& frame, const std::string& anchor) {
    // Flushing before the format was ever read would leave the field without one; the field's
    // own default is taken instead, without emptying the text being flushed.
    if (!textFormat_) textFormat_ = field_->defaultTextFormat();

    auto wrapper = std::make_shared<ArtGroup>();
    field_->setDefaultTextFormat(*textFormat_);
    field_->setText(field_->text());
    field_->setAutoSize(field_->autoSize());
    if (const auto shares = anchorShares(anchor)) {
        field_->setX(-field_->width() * shares->x);
        // The centre row goes by the text's height, the bottom row by the field's full height.
        field_->setY(shares->y == 1 ? -field_->height() : -field_->textHeight() * shares->y);
    }
    wrapper->add(field_);
    movieclipPacker_.addClip(std::move(wrapper), 2, frame);

    field_ = std::make_shared<TextField>();
    field_->setDefaultTextFormat(*textFormat_);
}

void TextfieldMaker::sendToTextureCollector(const std::string& library) {
    movieclipPacker_.generate(2048, 2048, true);
    movieclipPacker_.sendToTextureCollector(library);
}

}  // namespace vexo::morvo
