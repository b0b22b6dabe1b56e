#pragma once

#include <memory>
#include <string>

#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/property_value.hpp"

namespace morvo::core {

// One layer of a timeline drawing: a sprite of a sheet with its starting properties.
struct AnimatedItem {
    std::string name;
    std::string containerName;
    // An asset name: sheet, a dot, animation.
    std::string textureName;
    platform::tween::Properties initialParam;
    // Null until built.
    std::shared_ptr<Sprite2DEntity> sprite;

    // The text after the first dot, up to a further dot.
    std::string getSpriteName() const;
    // The text before the first dot.
    std::string getAtlasName() const;
};

}  // namespace morvo::core
