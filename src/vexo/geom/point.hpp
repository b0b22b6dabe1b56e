#pragma once

namespace vexo::geom {

// A point or a 2D offset.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace vexo::geom
