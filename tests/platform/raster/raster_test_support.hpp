#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/picture/picture.hpp"
#include "platform/raster/font_library.hpp"

namespace platform::raster::testing {

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fonts of the tests, read from the Debian font packages into memory. DejaVu is left out on
// purpose: it is installed on the system, so a text asking for it shows whether system fonts leak.
inline void registerTestFonts() {
    static const bool done = [] {
        auto& fonts = FontLibrary::instance();
        fonts.registerFont("Open Sans", readBytes("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"));
        fonts.registerFont("Open Sans", readBytes("/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"));
        fonts.registerFont("Komika-Morvo", readBytes("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"));
        return true;
    }();
    (void)done;
}

// The box of pixels whose alpha is above `threshold`; width 0 when there is none.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    double centreX() const { return (left + right) / 2.0; }
};

inline Ink inkOf(const picture::Picture& p, int threshold = 40) {
    Ink ink{p.width(), p.height(), 0, 0};
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (p.at(x, y).a <= threshold) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    if (ink.right == 0) return {};
    return ink;
}

}  // namespace platform::raster::testing
