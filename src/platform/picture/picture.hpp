#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::picture {

// One pixel as stored: premultiplied red, green, blue, alpha bytes.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// A picture in memory: 32 bits a pixel, premultiplied RGBA8, rows top first, no padding, so its
// bytes go to a GPU texture as they are. An opaque picture (no alpha) keeps every alpha at 255.
// Colours given as 0xAARRGGBB are straight (not premultiplied); pixels read as Rgba8 are stored ones.
class Picture {
public:
    Picture() = default;
    // A picture of width x height, every pixel set to `argb` (straight 0xAARRGGBB).
    Picture(int width, int height, std::uint32_t argb = 0, bool transparent = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // The premultiplied bytes, width * height * 4 of them.
    std::span<const std::uint8_t> bytes() const { return pixels_; }
    std::span<std::uint8_t> bytes() { return pixels_; }

    // Sets every pixel to `argb`.
    void fill(std::uint32_t argb);

    // The stored (premultiplied) pixel; (0, 0, 0, 0) outside the picture.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 pixel);
    // The pixel as straight 0xAARRGGBB (colours divided back by alpha); 0 outside the picture.
    std::uint32_t argb(int x, int y) const;

    // Replaces the pixels at (x, y) by those of `source`, alpha included; clipped to this picture.
    void copyPixels(const Picture& source, int x, int y);

    // Draws `source` over this picture (source-over), scaled by (scaleX, scaleY) about the top-left
    // corner of both. With smoothing, shrinking averages the covered source area and enlarging
    // interpolates bilinearly; without it, each target pixel takes the source pixel at its centre.
    void drawScaled(const Picture& source, double scaleX, double scaleY, bool smoothing = true);

    // Reads a PNG file or PNG bytes, premultiplying its colours. Raises platform::Error.
    static Picture loadPng(const std::string& path);
    static Picture decodePng(std::span<const std::uint8_t> png);
    // Writes straight-alpha PNG. Raises platform::Error when the file cannot be written.
    void savePng(const std::string& path) const;
    std::vector<std::uint8_t> encodePng() const;

private:
    std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4; }
    const std::uint8_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
    }

    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    std::vector<std::uint8_t> pixels_;
};

// Straight 0xAARRGGBB to a stored pixel, and back.
Rgba8 premultiply(std::uint32_t argb);
std::uint32_t unpremultiply(Rgba8 pixel);

}  // namespace platform::picture
