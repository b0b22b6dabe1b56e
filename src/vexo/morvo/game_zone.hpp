#pragma once

#include "vexo/geom/rectangle.hpp"

namespace vexo::morvo {

// Where the world learns the game zone: the rectangle of the screen the game uses, in stage pixels.
// The application framework's platform context provides it.
class IGameZone {
public:
    virtual ~IGameZone() = default;
    virtual geom::Rectangle getGameZoneRect() const = 0;
};

}  // namespace vexo::morvo
