#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/picture/picture.hpp"
#include "platform/raster/art.hpp"
#include "vexo/morvo/movie_clip_packer/atlas_plan.hpp"

namespace vexo::morvo {

// Rasterises vector art at the asset scale into one atlas picture with its property-list
// descriptor, and hands both to the texture cache, after which every piece is a sprite frame named
// by the library name, a dot and the frame name. Sizes are asset pixels: art is scaled by
// 1 / VexoConfig::ASSET_DPI_RATIO when added.
//
// Order of use: any number of addClip, addClipByDefinitionName and hasClip; one generate;
// sendToTextureCollector, which resets the packer for another round.
class MovieClipPacker {
public:
    static constexpr const char* NOT_GENERATED_ERROR = "MovieClipPacker: generate was not run";
    static constexpr const char* TOO_LARGE_ERROR = "MovieClipPacker: the pieces do not fit into 2048 x 2048";
    static constexpr const char* NO_COLLECTOR_ERROR = "MovieClipPacker: no texture cache installed";

    // A packer holding one instance of each named symbol of the embedded library, framed by the
    // text after the last "." of its name ("asset.OverBonusButton" gives "OverBonusButton").
    static std::unique_ptr<MovieClipPacker> buildByDefinition(const std::vector<std::string>& symbols,
                                                              double margin = 3, bool unused = true);

    // Adds a piece: its bounds around its registration point are measured now, at asset scale.
    void addClip(std::shared_ptr<const platform::raster::Art> art, double margin, const std::string& name);
    // Adds one instance of the named symbol of the embedded library (platform::raster::SymbolLibrary).
    void addClipByDefinitionName(const std::string& symbol, double margin, const std::string& name);
    bool hasClip(const std::string& name) const;
    void reset();

    // Packs every piece into the smallest power-of-two size that holds them (width and height are
    // not used; the size is searched) and makes the picture and the descriptor. Transparent picks
    // a picture with alpha; an opaque one is black where no art is. Raises platform::Error with
    // TOO_LARGE_ERROR, keeping nothing, when the pieces do not fit into 2048 x 2048.
    void generate(unsigned width, unsigned height, bool transparent);

    // Hands the picture and descriptor to the texture cache under `library`, then resets. A sheet
    // already cached under that name is released first, so that packing a screen again at every
    // visit does not leak the previous atlas.
    void sendToTextureCollector(const std::string& library);

    // A text laid out inside a packed frame: its box in the frame's pixels (asset scale).
    struct PackedText {
        std::string frame;
        std::string text;
        platform::raster::Bounds box;
    };
    // The texts of every frame of the atlas last sent under that sheet name, so that a layout
    // check can tell where a picture's words stand; empty for a sheet without texts.
    static const std::vector<PackedText>& packedTexts(const std::string& sheet);
    static std::vector<std::string> sheetsWithTexts();

    // The picture and the descriptor of the last generate; none before it and after a reset.
    const platform::picture::Picture* getBitmap() const { return render_ ? &*render_ : nullptr; }
    const std::string* getAtlas() const { return atlas_ ? &*atlas_ : nullptr; }

private:
    struct ClipInfo {
        double margin = 0;
        std::string name;
        platform::raster::Bounds bound;  // the scaled art's bounds in the wrapper's coordinates
    };

    AtlasPlan getBestAtlasSize() const;
    void sortSurface();

    std::vector<std::shared_ptr<const platform::raster::ArtGroup>> content_;
    std::unordered_map<const platform::raster::ArtGroup*, ClipInfo> clipInfo_;
    std::optional<platform::picture::Picture> render_;
    std::optional<std::string> atlas_;
    std::vector<PackedText> texts_;
};

}  // namespace vexo::morvo
