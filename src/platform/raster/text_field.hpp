#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/raster/art.hpp"

namespace platform::raster {

enum class TextAlign { Left, Center, Right, Justify };

// How an auto-sized field grows: Left keeps its left edge, Center its centre, Right its right
// edge. With word wrap only the height follows the text.
enum class AutoSize { None, Left, Center, Right };

// The style of a text. Sizes are in the field's units (pixels at scale 1).
struct TextFormat {
    std::string font = "sans-serif";
    double size = 12;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool operator==(const TextFormat&) const = default;
};

// White bold text, as the help pages, warnings, popups and panels write theirs.
inline TextFormat whiteBold(std::string font, double size, TextAlign align = TextAlign::Left) {
    return {std::move(font), size, 0xFFFFFF, true, align};
}

// A styled text box drawn with the fonts of the FontLibrary. The text sits inside an inner margin
// of `GUTTER` units on each side; `textWidth` and `textHeight` measure the text alone, `width` and
// `height` the box. A new field is 100 x 100 at (0, 0). As art, its bounds are its box at its
// position, and it draws clipped to that box.
class TextField final : public Art {
public:
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    const std::string& text() const { return text_; }
    // Sets the text and styles all of it with the default format.
    void setText(const std::string& text);

    // The format given to text set from now on; the text already there keeps its style.
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format) { defaultFormat_ = format; }
    // The format the current text is drawn with.
    const TextFormat& textFormat() const { return appliedFormat_; }

    bool multiline() const { return multiline_; }
    void setMultiline(bool on) { multiline_ = on; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);
    // Fonts are always the embedded ones and anti-aliasing always smooth; these are kept so that
    // callers can state what they rely on.
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool on) { embedFonts_ = on; }
    bool advancedAntiAlias() const { return advancedAntiAlias_; }
    void setAdvancedAntiAlias(bool on) { advancedAntiAlias_ = on; }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setWidth(double width);
    void setHeight(double height);
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }

    Bounds bounds() const override { return {x_, y_, width_, height_}; }
    // Where the text itself stands, inside the gutter.
    Bounds textBounds() const { return {x_ + GUTTER + blockX_ + textX_, y_ + GUTTER, textWidth_, textHeight_}; }
    void drawInto(Canvas& canvas, const Affine& transform) const override;

private:
    void layOut();

    std::string text_;
    TextFormat defaultFormat_;
    TextFormat appliedFormat_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    AutoSize autoSize_ = AutoSize::None;
    bool embedFonts_ = false;
    bool advancedAntiAlias_ = false;
    double x_ = 0, y_ = 0;
    double width_ = 100, height_ = 100;
    double textWidth_ = 0, textHeight_ = 0;
    // Where the text block starts inside the box, for unwrapped text aligned in a wider box.
    double blockX_ = 0;
    // Where the widest line starts inside a wrapped block (centred or right-aligned lines).
    double textX_ = 0;

    struct Layout;
    std::unique_ptr<Layout> layout_;
};

}  // namespace platform::raster
