#pragma once

namespace vexo::geom {

// An axis-aligned rectangle: top-left corner and size, y downwards.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rectangle&) const = default;
};

}  // namespace vexo::geom
