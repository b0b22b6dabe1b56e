// Bakes one sprite sheet: every SVG symbol of a sheet folder, rasterised at both density tiers,
// packed into one picture per tier, with a format-2 property-list descriptor whose frame offsets
// carry each symbol's registration point (the SVG origin). A symbol file "Name_3.svg" is frame
// "Name_3", so numbered symbols become the frames of the animation "Name".
//
// usage: bake_sheet <sheet name> <output folder> <symbol.svg>...
// Writes <sheet>_<tier>.png and <sheet>_<tier>.plist for the tiers xhdpi and mdpi.
//        bake_sheet --picture <symbol.svg> <output.png>
// Rasterises one opaque picture at design size, from its painted area (the splash picture).
//        bake_sheet --inline <symbol.svg> <output.svg>
// Writes the symbol with its included symbols drawn in (for symbols rasterised at run time).
//
// A symbol may draw another symbol file, so that one picture (a bonus's pictogram, say) has one
// source wherever it is shown: <image href="../symbols/pictSac.svg" x=".." y=".." width=".."
// height=".."/> puts that file's drawing into the box, as a nested <svg> with the file's own view
// box, its ids prefixed so that they cannot meet the including file's.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bake_common.hpp"
#include "platform/raster/canvas.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"

namespace {

namespace raster = platform::raster;
using vexo::materials::texture::parser::AtlasDescriptorWriter;
using vexo::materials::texture::parser::DescriptorFrame;

// Frames keep a numbered run in number order ("Ray_2" before "Ray_10") and everything else by name.
bool frameOrder(const std::string& a, const std::string& b) {
    const auto split = [](const std::string& s) {
        const auto u = s.rfind('_');
        if (u == std::string::npos || u + 1 == s.size() ||
            !std::all_of(s.begin() + static_cast<long>(u) + 1, s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::pair<std::string, long>(s, -1);
        return std::pair<std::string, long>(s.substr(0, u), std::stol(s.substr(u + 1)));
    };
    return split(a) < split(b);
}

struct Symbol {
    std::string name;
    std::unique_ptr<raster::VectorSymbol> art;
};

template <typename F>
void forEachElement(pugi::xml_node node, const F& f) {
    f(node);
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) forEachElement(child, f);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Gives every id in the subtree the prefix, and every reference to one of them ("url(#id)" paints
// and "#id" links) too.
void prefixIds(pugi::xml_node root, const std::string& prefix) {
    std::vector<std::string> ids;
    forEachElement(root, [&](pugi::xml_node n) {
        if (pugi::xml_attribute id = n.attribute("id")) ids.push_back(id.value());
    });
    forEachElement(root, [&](pugi::xml_node n) {
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string name = a.name();
            std::string v = a.value();
            if (name == "id") {
                v = prefix + v;
            } else {
                for (const std::string& id : ids) {
                    replaceAll(v, "url(#" + id + ")", "url(#" + prefix + id + ")");
                    if ((name == "href" || name == "xlink:href") && v == "#" + id) v = "#" + prefix + id;
                }
            }
            a.set_value(v.c_str());
        }
    });
}

// The symbol's bytes with every included symbol file drawn in, recursively (see the top).
std::vector<std::uint8_t> withIncludes(const std::filesystem::path& path, int depth = 0) {
    const auto bytes = bake::readFile(path.string());
    if (depth > 4) throw std::runtime_error("symbols include one another too deeply: " + path.string());
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) return bytes;  // the rasteriser reports it
    int included = 0;
    for (pugi::xpath_node found : doc.select_nodes("//image")) {
        pugi::xml_node image = found.node();
        pugi::xml_attribute href = image.attribute("href") ? image.attribute("href") : image.attribute("xlink:href");
        const std::string target = href.value();
        if (!target.ends_with(".svg") || target.find(':') != std::string::npos) continue;
        const auto inner = withIncludes(path.parent_path() / target, depth + 1);
        pugi::xml_document part;
        if (!part.load_buffer(inner.data(), inner.size())) throw std::runtime_error("cannot read " + target);
        pugi::xml_node svg = image.parent().insert_copy_before(part.document_element(), image);
        prefixIds(svg, std::filesystem::path(target).stem().string() + std::to_string(++included) + "-");
        for (const char* a : {"x", "y", "width", "height"}) {
            if (!image.attribute(a)) continue;
            svg.remove_attribute(a);
            svg.append_attribute(a) = image.attribute(a).value();
        }
        // Drawn as the file draws alone: what reaches past its view box is not cut off.
        svg.remove_attribute("overflow");
        svg.append_attribute("overflow") = "visible";
        svg.remove_attribute("xmlns");
        svg.remove_attribute("xmlns:xlink");
        image.parent().remove_child(image);
    }
    if (included == 0) return bytes;
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    const std::string text = out.str();
    return {text.begin(), text.end()};
}

}  // namespace

int bakePicture(const std::string& svg, const std::string& png) {
    try {
        const auto bytes = bake::readFile(svg);
        const raster::VectorSymbol art(bytes);
        // A picture is the SVG's view box, whatever its art reaches beyond it.
        pugi::xml_document doc;
        doc.load_buffer(bytes.data(), bytes.size());
        std::istringstream box(doc.document_element().attribute("viewBox").value());
        double x = 0, y = 0, w = 0, h = 0;
        if (!(box >> x >> y >> w >> h) || w <= 0 || h <= 0) throw std::runtime_error("no view box");
        const auto picture = raster::rasterize(art, raster::Affine::translation(-x, -y), static_cast<int>(std::ceil(w)),
                                               static_cast<int>(std::ceil(h)), false);
        const bool changed = bake::writeIfChanged(png, picture.encodePng());
        std::cout << "bake_sheet: " << png << (changed ? " written" : " unchanged") << "\n";
    } catch (const std::exception& e) {
        std::cerr << "bake_sheet " << svg << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int inlineSymbol(const std::string& svg, const std::string& out) {
    try {
        bake::writeIfChanged(out, withIncludes(svg));
    } catch (const std::exception& e) {
        std::cerr << "bake_sheet " << svg << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--picture") return bakePicture(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--inline") return inlineSymbol(argv[2], argv[3]);
    if (argc < 4) {
        std::cerr << "usage: bake_sheet <sheet name> <output folder> <symbol.svg>...\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::string sheet = argv[1];
    const std::filesystem::path outDir = argv[2];
    try {
        std::filesystem::create_directories(outDir);
        std::vector<Symbol> symbols;
        for (int i = 3; i < argc; ++i) {
            const std::filesystem::path path = argv[i];
            const auto bytes = withIncludes(path);
            symbols.push_back({path.stem().string(), std::make_unique<raster::VectorSymbol>(bytes)});
        }
        std::sort(symbols.begin(), symbols.end(), [](const Symbol& a, const Symbol& b) { return frameOrder(a.name, b.name); });

        bool changed = false;
        for (const bake::Tier& tier : bake::kTiers) {
            std::vector<bake::Piece> pieces;
            std::vector<DescriptorFrame> frames;
            for (const Symbol& s : symbols) {
                // The frame is the painted area in whole pixels of the tier, widened to even sizes
                // so the sprite's half extents are whole and its quad matches the frame exactly.
                const raster::Bounds b = s.art->bounds();
                const int left = static_cast<int>(std::floor(b.x * tier.scale + 1e-6));
                const int top = static_cast<int>(std::floor(b.y * tier.scale + 1e-6));
                int width = static_cast<int>(std::ceil(b.right() * tier.scale - 1e-6)) - left;
                int height = static_cast<int>(std::ceil(b.bottom() * tier.scale - 1e-6)) - top;
                width = std::max(2, width + (width & 1));
                height = std::max(2, height + (height & 1));
                const raster::Affine toFrame =
                    raster::Affine::scaling(tier.scale, tier.scale).then(raster::Affine::translation(-left, -top));
                pieces.push_back({raster::rasterize(*s.art, toFrame, width, height, true)});
                // The frame's centre relative to the registration point, in tier pixels.
                frames.push_back({s.name, {}, {left + width / 2.0, top + height / 2.0}, std::nullopt});
            }
            auto picture = bake::pack(pieces, 1);
            if (!picture) {
                std::cerr << "bake_sheet: " << sheet << " does not fit in 2048 x 2048 at " << tier.name << "\n";
                return 1;
            }
            for (std::size_t i = 0; i < frames.size(); ++i)
                frames[i].frame = {static_cast<double>(pieces[i].x), static_cast<double>(pieces[i].y),
                                   static_cast<double>(pieces[i].picture.width()),
                                   static_cast<double>(pieces[i].picture.height())};
            const std::string base = (outDir / (sheet + "_" + tier.name)).string();
            changed |= bake::writeIfChanged(base + ".png", picture->encodePng());
            changed |= bake::writeIfChanged(base + ".plist", AtlasDescriptorWriter::write(frames));
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        bake::report("bake_sheet " + sheet + " (" + std::to_string(symbols.size()) + " frames, xhdpi + mdpi)",
                     (outDir / (sheet + ".bake-ms")).string(), ms.count(),
                     changed);
    } catch (const std::exception& e) {
        std::cerr << "bake_sheet " << sheet << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
