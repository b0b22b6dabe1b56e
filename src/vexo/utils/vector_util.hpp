#pragma once

#include <cmath>
#include <numbers>

namespace vexo::utils {

// Angle conversions in degrees and radians.
class VectorUtil {
public:
    static constexpr double RAD_2_DEG = 180.0 / std::numbers::pi;
    static constexpr double DEG_2_RAD = std::numbers::pi / 180.0;

    static double deg2rad(double degrees) { return degrees * DEG_2_RAD; }
    static double rad2deg(double radians) { return radians * RAD_2_DEG; }
    // Degrees from -180 to 180; positive is clockwise on screen since y points down.
    static double rotationFromVector(double x, double y) { return std::atan2(y, x) * RAD_2_DEG; }
    // Distance of two nodes in the plane, z ignored. Templated so this header needs no node type.
    template <class A, class B>
    static double distance(const A& a, const B& b) {
        const double dx = a.x() - b.x();
        const double dy = a.y() - b.y();
        return std::sqrt(dx * dx + dy * dy);
    }
};

}  // namespace vexo::utils
