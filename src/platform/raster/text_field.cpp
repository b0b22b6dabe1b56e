/*
 * Lays out and draws styled text with Pango. layOut() is the centre: setters that affect the
 * layout store their value and call it, and it pushes the state into the Pango layout, measures
 * the text and then adjusts the box. drawInto() relies on those stored results and measures
 * nothing. The default format takes effect when setText() copies it into the applied one.
 */
#include "platform/raster/text_field.hpp"

#include <algorithm>

#include "platform/raster/canvas_native.hpp"
#include "platform/raster/font_library_native.hpp"

namespace platform::raster {

struct TextField::Layout {
    PangoLayout* pango = nullptr;
    ~Layout() {
        if (pango) g_object_unref(pango);
    }
};

namespace {

// Justify maps to left here; layOut() switches justification on separately.
PangoAlignment toPango(TextAlign align) {
    switch (align) {
        case TextAlign::Center: return PANGO_ALIGN_CENTER;
        case TextAlign::Right: return PANGO_ALIGN_RIGHT;
        default: return PANGO_ALIGN_LEFT;
    }
}

// The share of spare width that goes left of an unwrapped block. In a box 100 wide with text 40
// wide, 56 units are spare inside the gutters: centre starts at 28, right at 56.
double alignShare(TextAlign align) {
    switch (align) {
        case TextAlign::Center: return 0.5;
        case TextAlign::Right: return 1.0;
        default: return 0.0;
    }
}

}  // namespace

TextField::TextField() : layout_(std::make_unique<Layout>()) {
    layout_->pango = pango_layout_new(FontLibrary::instance().native().context);
    appliedFormat_ = defaultFormat_;
    layOut();
}

// Defined here, where Layout is complete, because unique_ptr needs the full type to delete it.
TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
    text_ = text;
    appliedFormat_ = defaultFormat_;
    layOut();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    layOut();
}

void TextField::setAutoSize(AutoSize mode) {
    autoSize_ = mode;
    layOut();
}

// With auto-size on and word wrap off, layOut() immediately replaces this width with the one the
// text needs.
void TextField::setWidth(double width) {
    width_ = std::max(0.0, width);
    layOut();
}

void TextField::setHeight(double height) {
    height_ = std::max(0.0, height);
    layOut();
}

void TextField::layOut() {
    PangoLayout* layout = layout_->pango;
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, appliedFormat_.font.c_str());
    // An absolute size is in Pango units rather than points, so screen resolution has no effect:
    // size 12 becomes 12 * 1024.
    pango_font_description_set_absolute_size(font, appliedFormat_.size * PANGO_SCALE);
    pango_font_description_set_weight(font, appliedFormat_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_text(layout, text_.c_str(), static_cast<int>(text_.size()));
    pango_layout_set_alignment(layout, toPango(appliedFormat_.align));
    pango_layout_set_justify(layout, appliedFormat_.align == TextAlign::Justify);
    const double inner = std::max(0.0, width_ - 2 * GUTTER);
    if (wordWrap_) {
        pango_layout_set_width(layout, static_cast<int>(inner * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    } else {
        pango_layout_set_width(layout, -1);
    }

    // Pango gives even empty text the height of one line. Here it measures zero, so an auto-sized
    // empty field is just its two gutters high.
    if (text_.empty()) {
        textWidth_ = textHeight_ = textX_ = 0;
    } else {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        textWidth_ = static_cast<double>(logical.width) / PANGO_SCALE;
        textHeight_ = static_cast<double>(logical.height) / PANGO_SCALE;
        textX_ = static_cast<double>(logical.x) / PANGO_SCALE;
    }

    if (autoSize_ != AutoSize::None) {
        if (!wordWrap_) {
            const double grown = textWidth_ + 2 * GUTTER;
            const double change = grown - width_;
            // Shrinking from 100 to 60 gives a change of -40: Center moves x by +20 and Right by
            // +40, which holds the centre or right edge in place.
            if (autoSize_ == AutoSize::Center) x_ -= change / 2;
            if (autoSize_ == AutoSize::Right) x_ -= change;
            width_ = grown;
        }
        height_ = textHeight_ + 2 * GUTTER;
    }
    // Unwrapped lines are aligned among themselves by Pango; the block is placed in the box here.
    blockX_ = wordWrap_ ? 0 : std::max(0.0, width_ - 2 * GUTTER - textWidth_) * alignShare(appliedFormat_.align);
}

void TextField::drawInto(Canvas& canvas, const Affine& transform) const {
    if (text_.empty() || width_ <= 0 || height_ <= 0) return;
    cairo_t* cr = canvas.native().cr;
    cairo_save(cr);
    // The field's own position applies before the caller's transform, in agreement with bounds().
    const cairo_matrix_t m = toCairo(Affine::translation(x_, y_).then(transform));
    cairo_transform(cr, &m);
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    const std::uint32_t c = appliedFormat_.color;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    // `textX_` is left out because Pango already offsets aligned lines within the layout.
    cairo_move_to(cr, GUTTER + blockX_, GUTTER);
    pango_cairo_show_layout(cr, layout_->pango);
    cairo_restore(cr);
}

}  // namespace platform::raster
