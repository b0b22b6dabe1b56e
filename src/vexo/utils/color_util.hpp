#pragma once

#include <cstdint>

namespace vexo::utils {

// Arithmetic on 0xRRGGBB colours.
class ColorUtil {
public:
    struct Rgb {
        std::uint32_t r = 0;
        std::uint32_t g = 0;
        std::uint32_t b = 0;
        bool operator==(const Rgb&) const = default;
    };

    static Rgb hex2rgb(std::uint32_t color) { return {color >> 16, (color >> 8) & 0xFF, color & 0xFF}; }
    // Fractions are cut off on the way in.
    static std::uint32_t rgb2hex(double red, double green, double blue) {
        return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) |
               static_cast<std::uint32_t>(blue);
    }
    // Per channel color1 x (1 - amount) + color2 x amount, the amount clamped to 0..1 and each
    // channel cut to an integer.
    static std::uint32_t mixColors(std::uint32_t color1, std::uint32_t color2, double amount);
    static double r(std::uint32_t color) { return (color >> 16) / 255.0; }
    static double g(std::uint32_t color) { return ((color >> 8) & 0xFF) / 255.0; }
    static double b(std::uint32_t color) { return (color & 0xFF) / 255.0; }
    // The colour with alpha x 255, cut to an integer, in bits 24 to 31.
    static std::uint32_t colorWithAlphaFromColor(std::uint32_t color, double alpha) {
        return (color & 0xFFFFFF) | (static_cast<std::uint32_t>(alpha * 255) << 24);
    }
};

}  // namespace vexo::utils
