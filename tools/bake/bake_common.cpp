/*
 * Reads input bytes, lays pieces out on one sheet and writes outputs only when they differ. File
 * failures are thrown as runtime_error, while a sheet that does not fit comes back as an empty
 * optional. The positions written into the caller's pieces are what the bakers then export as
 * metrics or frames.
 */
#include "bake_common.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "vexo/morvo/movie_clip_packer/atlas_plan.hpp"

namespace bake {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    {
        // The inner block closes this reader before the same path is opened for truncation. A file
        // that cannot be opened counts as different and is written.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const std::vector<std::uint8_t> old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (old == bytes) return false;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return true;
}

bool writeIfChanged(const std::string& path, const std::string& text) {
    return writeIfChanged(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<platform::picture::Picture> pack(std::vector<Piece>& pieces, int margin) {
    std::vector<vexo::morvo::PieceSize> sizes;
    sizes.reserve(pieces.size());
    // Each cell has the margin on all four sides: a 10 x 20 piece with margin 2 asks for 14 x 24.
    for (const Piece& p : pieces)
        sizes.push_back({static_cast<double>(p.picture.width() + 2 * margin),
                         static_cast<double>(p.picture.height() + 2 * margin)});
    const auto plan = vexo::morvo::planAtlas(sizes);
    // Returns before any piece's position is touched.
    if (!plan) return std::nullopt;
    platform::picture::Picture sheet(plan->size.width, plan->size.height, 0, true);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Places share the pieces' index. A cell at x = 14 with margin 2 draws its picture at 16.
        pieces[i].x = static_cast<int>(plan->places[i].x) + margin;
        pieces[i].y = static_cast<int>(plan->places[i].y) + margin;
        sheet.copyPixels(pieces[i].picture, pieces[i].x, pieces[i].y);
    }
    return sheet;
}

void report(const std::string& what, const std::string& timeFile, long long ms, bool changed) {
    std::cout << what << ": baked in " << ms << " ms" << (changed ? "" : " (output unchanged)") << "\n";
    // The embedder adds these up to print the time of the whole bake.
    std::ofstream(timeFile, std::ios::trunc) << ms << "\n";
}

}  // namespace bake
