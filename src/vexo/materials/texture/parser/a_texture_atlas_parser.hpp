#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "vexo/geom/point.hpp"
#include "vexo/geom/rectangle.hpp"


namespace vexo::materials::texture::parser {

// Hashes names as views, so that a lookup by a view allocates nothing.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using FrameNameMap = std::unordered_map<std::string, unsigned, NameHash, std::equal_to<>>;

// Reads a sheet descriptor into the frame lists that a texture atlas takes over.
// Each parser is used for one descriptor.
class ATextureAtlasParser {
public:
    virtual ~ATextureAtlasParser() = default;

    // Fills the three lists from the descriptor's XML text; raises platform::Error on a bad one.
    virtual void parse(std::string_view descriptor);

    // Frame rectangles in picture pixels, in frame order.
    const std::vector<geom::Rectangle>& frames() const { return framesList_; }
    // Where each frame's centre is drawn relative to the sprite's origin, picture pixels, y down.
    const std::vector<geom::Point>& offsets() const { return offsetList_; }
    const FrameNameMap& frameNameToIndex() const { return frameNameToIndexMap_; }

protected:
    // The dictionary of the top dictionary that belongs to `key`: the n-th `key` child pairs
    // with the n-th `dict` child. Empty when there is none.
    static pugi::xml_node getDict(std::string_view key, const pugi::xml_node& topDict);
    // Text of the element right after the `key` element holding `key`; false when no such key.
    static bool getValueFromDict(std::string_view key, const pugi::xml_node& dict, std::string& value);

    std::vector<geom::Rectangle> framesList_;
    std::vector<geom::Point> offsetList_;
    FrameNameMap frameNameToIndexMap_;
};

}  // namespace vexo::materials::texture::parser
