#pragma once

// What the two bakers share: reading files, packing pieces into one picture, and writing outputs
// only when their bytes change (so that an unchanged bake does not make the embedder run again).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture/picture.hpp"

namespace bake {

// The two density tiers: xhdpi is drawn at the design size, mdpi at 800 / 1300 of it.
struct Tier {
    const char* name;
    double scale;
};
inline constexpr Tier kTiers[] = {{"xhdpi", 1.0}, {"mdpi", 1.0 / 1.625}};

std::vector<std::uint8_t> readFile(const std::string& path);
// Writes `bytes` unless the file already holds exactly them; true when written.
bool writeIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool writeIfChanged(const std::string& path, const std::string& text);

// One picture to place in a sheet.
struct Piece {
    platform::picture::Picture picture;
    int x = 0;  // its place in the sheet, filled by `pack`
    int y = 0;
};

// Places every piece, `margin` transparent pixels apart, in the smallest power-of-two sheet that
// holds them all (the game's own atlas search), and draws them into it. Nothing when even
// 2048 x 2048 is too small.
std::optional<platform::picture::Picture> pack(std::vector<Piece>& pieces, int margin);

// Prints one line of timing for a bake and records the time in `timeFile`.
void report(const std::string& what, const std::string& timeFile, long long ms, bool changed);

}  // namespace bake
