#pragma once

#include <array>
#include <cstdint>

namespace morvo::utils {

// Rescaling, clamping with wrap-around, rounding and trigonometry in degrees.
class MathUtils {
public:
    struct Point {
        double x;
        double y;
    };

    static double rescale(double value, std::array<double, 2> from, std::array<double, 2> to, bool clampIt = false);
    // With wrap, a value outside [min, max] re-enters from the other side; an empty range gives min.
    static double clamp(double value, double min, double max, bool wrap = false);
    static double round(double value, double places);
    static std::int32_t sign(double v);
    static double percent(double part, double whole, bool roundIt = false);
    static std::int32_t random(std::int32_t min, std::int32_t max);
    static double sinD(double deg);
    static double cosD(double deg);
    static double acosD(double x);
    static double atanD(double x);
    static double atan2D(double x, double y);
    static Point getPointOnCircle(double deg, double radius);
    static double loopValueInRange(double value, std::array<double, 2> range);
};

}  // namespace morvo::utils
