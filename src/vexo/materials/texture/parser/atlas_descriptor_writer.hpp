#pragma once

#include <optional>
#include <span>
#include <string>

#include "vexo/geom/point.hpp"
#include "vexo/geom/rectangle.hpp"

namespace vexo::materials::texture::parser {

// One frame as a sheet packer hands it to the writer, in picture pixels.
struct DescriptorFrame {
    std::string name;
    // The frame's place in the sheet picture.
    geom::Rectangle frame;
    // Where the frame's centre is drawn relative to the sprite's origin, y downwards, as the
    // sheet reads it back; the file stores y upwards.
    geom::Point offset;
    // Width and height of "sourceColorRect" and "sourceSize"; the frame's size when not given.
    std::optional<geom::Point> sourceSize;
};

// Writes the cocos2d property-list descriptor, format 2, that TexturePackerParser reads: used by
// the build-time sheet baker and by the run-time packers. Every number is rounded down to a whole
// number first (the offset's y after it is negated), so whole-number frames read back unchanged.
class AtlasDescriptorWriter {
public:
    static std::string write(std::span<const DescriptorFrame> frames);
};

}  // namespace vexo::materials::texture::parser
