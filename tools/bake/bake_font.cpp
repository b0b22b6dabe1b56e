// Bakes one bitmap font at both density tiers from a TrueType or OpenType file: every glyph of the
// font's character set rendered into a cell of the font's one glyph height, packed into a picture,
// with the `character` metrics the font reader takes (one element per glyph, in set order).
//
// usage: bake_font <font name> <font file> <style> <set> <mdpi height> <xhdpi height> <letter spacing> <output folder>
//   style: "plain" (white glyphs, tinted by the game) or "gradient:RRGGBB" (white at the top to
//   that colour at the bottom, with a dark outline of 2 design units)
//   set: "capitals" (the 68 characters of the display fonts) or "small" (the same first 44, then
//   lower case and the French accents)
//   letter spacing: what the game adds after every glyph, in design units (negative): the space is
//   baked wider by as much, so that a space still moves the text on by the typeface's own advance
//   (the French thousands separator is this space too)
// Writes <font>_<tier>.png and <font>_<tier>.xml.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bake_common.hpp"
#include "platform/raster/canvas.hpp"
#include "platform/raster/font_library.hpp"
#include "platform/raster/text_field.hpp"

namespace {

namespace raster = platform::raster;
using platform::picture::Picture;
using platform::picture::Rgba8;

// The display fonts' 68 characters, in their order (the asterisk is listed twice).
const std::vector<int> kCapitals = {
    32, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 47, 42, 45, 43, 58, 44, 59, 46, 63, 33, 176, 64, 40, 41, 39, 38,
    201, 200, 202, 192, 194, 199, 217, 206, 207, 36, 8364, 42, 37, 167, 212};

std::vector<int> smallSet() {
    // The first 44 characters (space to ';') as in the display fonts, then the rest of their set
    // without the second asterisk, then lower case, French accents and a little punctuation.
    std::vector<int> s(kCapitals.begin(), kCapitals.begin() + 44);
    for (std::size_t i = 44; i < kCapitals.size(); ++i)
        if (std::find(s.begin(), s.end(), kCapitals[i]) == s.end()) s.push_back(kCapitals[i]);
    for (int c = 'a'; c <= 'z'; ++c) s.push_back(c);
    for (int c : {224, 226, 228, 231, 233, 232, 234, 235, 238, 239, 244, 246, 249, 251, 252, 255, 339, 230,
                  196, 203, 214, 219, 220, 206, 338, 198, 171, 187, 169, 8217, 34, 95, 61, 60, 62, 91, 93, 35})
        if (std::find(s.begin(), s.end(), c) == s.end()) s.push_back(c);
    return s;
}

std::string utf8(int cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

struct Style {
    bool gradient = false;
    std::uint32_t bottom = 0xFFFFFF;  // gradient colour at the bottom of the cell
};
constexpr std::uint32_t kOutline = 0x3B0B21;

void setupField(raster::TextField& field, const std::string& family, double size, const std::string& text) {
    field.setDefaultTextFormat({family, size, 0xFFFFFF, false, raster::TextAlign::Left});
    field.setEmbedFonts(true);
    field.setAdvancedAntiAlias(true);
    field.setAutoSize(raster::AutoSize::Left);
    field.setText(text);
}

// White glyph mask to the font's look: a vertical gradient and a soft outline of `radius` pixels.
Picture styled(const Picture& mask, const Style& style, double radius) {
    if (!style.gradient) return mask;
    const int w = mask.width(), h = mask.height();
    Picture out(w, h, 0, true);
    const int r = static_cast<int>(std::ceil(radius));
    const auto channel = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF) / 255.0; };
    for (int y = 0; y < h; ++y) {
        const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
        const double fr = 1 + (channel(style.bottom, 16) - 1) * t;
        const double fg = 1 + (channel(style.bottom, 8) - 1) * t;
        const double fb = 1 + (channel(style.bottom, 0) - 1) * t;
        for (int x = 0; x < w; ++x) {
            // Outline coverage: the glyph's alpha spread over a disc of the radius, soft at its rim.
            double edge = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const double reach = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
                    if (reach > 0) edge = std::max(edge, reach * mask.at(x + dx, y + dy).a / 255.0);
                }
            const double ga = mask.at(x, y).a / 255.0;
            // Glyph (premultiplied, tinted by the gradient) over the outline.
            const double oa = edge * (1 - ga);
            const double a = ga + oa;
            const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            out.set(x, y,
                    Rgba8{byte(ga * fr + oa * channel(kOutline, 16)), byte(ga * fg + oa * channel(kOutline, 8)),
                          byte(ga * fb + oa * channel(kOutline, 0)), byte(a)});
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: bake_font <font name> <font file> <style> <set> <mdpi height> <xhdpi height> <letter spacing> "
                     "<output>\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::string name = argv[1];
    try {
        const std::string styleArg = argv[3];
        Style style;
        if (styleArg.starts_with("gradient:")) {
            style.gradient = true;
            style.bottom = static_cast<std::uint32_t>(std::stoul(styleArg.substr(9), nullptr, 16));
        } else if (styleArg != "plain") {
            throw std::runtime_error("unknown style " + styleArg);
        }
        const std::string setArg = argv[4];
        if (setArg != "capitals" && setArg != "small") throw std::runtime_error("unknown set " + setArg);
        const std::vector<int> chars = setArg == "small" ? smallSet() : kCapitals;
        const int heights[2] = {std::stoi(argv[6]), std::stoi(argv[5])};  // in kTiers order: xhdpi, mdpi
        const double letterSpacing = std::stod(argv[7]);
        const std::filesystem::path outDir = argv[8];
        std::filesystem::create_directories(outDir);

        // The font is known to the rasteriser under the baked font's own name only.
        const auto fontBytes = bake::readFile(argv[2]);
        raster::FontLibrary::instance().registerFont(name, fontBytes);

        bool changed = false;
        for (int t = 0; t < 2; ++t) {
            const bake::Tier& tier = bake::kTiers[t];
            const int height = heights[t];
            const double outline = style.gradient ? 2.0 * tier.scale : 0.0;
            const int pad = static_cast<int>(std::ceil(outline));
            // The size whose line height fills the cell, less the outline's room.
            raster::TextField probe;
            setupField(probe, name, 100, "A");
            const double size = 100.0 * (height - 2 * pad) / probe.textHeight();

            std::vector<bake::Piece> pieces;
            for (int c : chars) {
                raster::TextField field;
                setupField(field, name, size, utf8(c));
                // The space has no ink to outline; its cell is the typeface's advance plus the room the
                // letter spacing takes back, in whole pixels of the tier and never narrower.
                const int w = c == ' ' ? static_cast<int>(std::ceil(field.textWidth() - letterSpacing * tier.scale - 1e-6))
                                       : std::max(2, static_cast<int>(std::ceil(field.textWidth())) + 2 * pad);
                const raster::Affine place =
                    raster::Affine::translation(pad - raster::TextField::GUTTER, pad - raster::TextField::GUTTER);
                const Picture mask = raster::rasterize(field, place, w, height, true);
                pieces.push_back({styled(mask, style, outline)});
            }
            auto picture = bake::pack(pieces, 2);
            if (!picture) throw std::runtime_error("does not fit in 2048 x 2048 at " + std::string(tier.name));
            std::ostringstream xml;
            xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<fontMetrics>\n";
            for (std::size_t i = 0; i < chars.size(); ++i)
                xml << "  <character key=\"" << chars[i] << "\"><x>" << pieces[i].x << "</x><y>" << pieces[i].y
                    << "</y><width>" << pieces[i].picture.width() << "</width><height>" << pieces[i].picture.height()
                    << "</height></character>\n";
            xml << "</fontMetrics>\n";
            const std::string base = (outDir / (name + "_" + tier.name)).string();
            changed |= bake::writeIfChanged(base + ".png", picture->encodePng());
            changed |= bake::writeIfChanged(base + ".xml", xml.str());
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        bake::report("bake_font " + name + " (" + std::to_string(chars.size()) + " glyphs, xhdpi + mdpi)",
                     (outDir / (name + ".bake-ms")).string(), ms.count(),
                     changed);
    } catch (const std::exception& e) {
        std::cerr << "bake_font " << name << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
