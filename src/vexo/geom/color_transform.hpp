#pragma once

namespace vexo::geom {

// Four multipliers and four offsets (0..255 units): a channel value c becomes c x multiplier + offset.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }

    // `own` applied first and `parent` after it, channel by channel.
    static ColorTransform combine(const ColorTransform& own, const ColorTransform& parent) {
        return {own.redMultiplier * parent.redMultiplier,
                own.greenMultiplier * parent.greenMultiplier,
                own.blueMultiplier * parent.blueMultiplier,
                own.alphaMultiplier * parent.alphaMultiplier,
                own.redOffset * parent.redMultiplier + parent.redOffset,
                own.greenOffset * parent.greenMultiplier + parent.greenOffset,
                own.blueOffset * parent.blueMultiplier + parent.blueOffset,
                own.alphaOffset * parent.alphaMultiplier + parent.alphaOffset};
    }

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace vexo::geom
