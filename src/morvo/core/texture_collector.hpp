#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morvo/ressources/resource.hpp"
#include "platform/picture/picture.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/movie_clip_packer/i_texture_collector.hpp"

namespace morvo::core {

// The process-wide cache of sprite sheets: one texture and one atlas per sheet name. Embedded
// sheets and fonts are built from the tier's catalogue (then its shared twin) on first request;
// run-time sheets are registered by their makers. A sheet stays until it is released by name.
//
// Textures are shared with the sprites that draw them: releasing (or replacing) a sheet drops the
// cache's hold, and a texture that sprites still draw stays whole until the last of them lets go.
class TextureCollector : public vexo::morvo::ITextureCollector {
public:
    using TexturePtr = std::shared_ptr<vexo::materials::texture::Texture2D>;
    using AtlasPtr = std::shared_ptr<vexo::materials::texture::TextureAtlas>;
    // Finds a member of a catalogue by names ("mdpi", "gameItem_Bitmap"); null when there is none.
    using CatalogueLookup =
        std::function<const ressources::Resource*(std::string_view catalogue, std::string_view member)>;

    static constexpr unsigned QUALITY_NORMAL = 49;
    static constexpr unsigned QUALITY_HI = 52;
    static constexpr unsigned QUALITY_LOW = 41;
    static constexpr int MAX_SIZE = 2048;

    // The cache; the first call also makes it the run-time atlas makers' cache.
    static TextureCollector& getInstance();

    AtlasPtr getAtlas(const std::string& assetName);
    // Textures survive a change of screen: nothing to do.
    void dispose() {}
    void debug() {}
    void disposeTexture(const std::string& sheetName) override;
    TexturePtr getTexture(const std::string& assetName);
    bool hasTexture(const std::string& assetName) override;
    TexturePtr getFont(const std::string& fontName);
    // The text before the first dot (the whole name without one).
    static std::string getLibraryName(std::string_view assetName);
    // The text between the first and the second dot; none without a dot.
    static std::optional<std::string> getAssetName(std::string_view assetName);
    // The frame indices of those names that the sheet's kept descriptor holds, in the given order.
    std::vector<unsigned> createAnimation(const std::string& sheetName, const std::vector<std::string>& frameNames);
    void createRuntimeTexture(const std::string& assetName, platform::picture::Picture picture,
                              std::string descriptor) override;
    void createResizeTexture(const std::string& sourceName, const std::string& targetName, double scale);
    void createTexture(const std::string& assetName, unsigned options);

    // The first power of two from 8 to 2048 not below each side, the picture at the top-left
    // corner; raises an error naming the sheet for a side above 2048.
    static platform::picture::Picture enlarge(platform::picture::Picture picture, bool withAlpha,
                                              const std::string& sheetName);

    // Where embedded sheets come from: the program's catalogues unless a test gives its own.
    void setCatalogueLookup(CatalogueLookup lookup);
    // Forgets every sheet (tests).
    void clearAll();
    // The sheets and fonts held.
    std::size_t sheetCount() const { return textures_.size(); }
    // The same, by name (for tools that say what a frame draws).
    const std::map<std::string, TexturePtr, std::less<>>& textures() const { return textures_; }

private:
    TextureCollector();

    struct Found {
        const ressources::Resource* picture = nullptr;
        const ressources::Resource* descriptor = nullptr;
    };
    // Raises an error naming the sheet, its tier and the name asked for when the build lacks it.
    Found find(const std::string& sheet, bool sharedToo, std::string_view asked = {}) const;
    void buildAtlas(const std::string& sheet, platform::picture::Picture picture, const std::string& descriptor,
                    unsigned options);
    void createFont(const std::string& font);

    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, AtlasPtr, std::less<>> atlas_;
    std::map<std::string, std::string, std::less<>> sourceXML_;
    CatalogueLookup lookup_;
};

}  // namespace morvo::core
