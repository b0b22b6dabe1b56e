#pragma once

#include <optional>
#include <string_view>

#include "vexo/geom/point.hpp"

namespace morvo::core {

// The nine points of a block (a text, a label, a frame) that can be placed at its position.
struct EnchorPoint {
    static constexpr const char* TOP_LEFT = "topLeft";
    static constexpr const char* TOP_CENTER = "topCenter";
    static constexpr const char* TOP_RIGHT = "topRight";
    static constexpr const char* CENTER_LEFT = "centerLeft";
    static constexpr const char* CENTER = "center";
    static constexpr const char* CENTER_RIGHT = "centerRight";
    static constexpr const char* BOTTOM_LEFT = "bottomLeft";
    static constexpr const char* BOTTOM_CENTER = "bottomCenter";
    static constexpr const char* BOTTOM_RIGHT = "bottomRight";

    // How far a block of width w and height h moves from its position so that the named point
    // lies there; none for a name that is none of the nine.
    static std::optional<vexo::geom::Point> shift(std::string_view anchor, double w, double h);
};

}  // namespace morvo::core
