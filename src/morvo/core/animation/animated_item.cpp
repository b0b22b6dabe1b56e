/*
 * Derives both names from `textureName` at each call; a missing asset name becomes an empty
 * string.
 */
#include "morvo/core/animation/animated_item.hpp"

#include "morvo/core/texture_collector.hpp"

namespace morvo::core {

std::string AnimatedItem::getSpriteName() const {
    return TextureCollector::getAssetName(textureName).value_or("");
}

std::string AnimatedItem::getAtlasName() const { return TextureCollector::getLibraryName(textureName); }

}  // namespace morvo::core
