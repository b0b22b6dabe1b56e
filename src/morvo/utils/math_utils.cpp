/*
 * Small numeric helpers for ranges, rounding and angles; the trigonometric ones take or return
 * degrees and convert through DEG.
 */
#include "morvo/utils/math_utils.hpp"

#include <cmath>
#include <numbers>

#include "vexo/utils/number_util.hpp"

namespace morvo::utils {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;
// Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
double rounded(double x) { return std::floor(x + 0.5); }
}  // namespace

double MathUtils::rescale(double value, std::array<double, 2> from, std::array<double, 2> to, bool clampIt) {
    if (clampIt) {
        if (value < from[0]) value = from[0];
        if (value > from[1]) value = from[1];
    }
    // A source range of zero length would divide by zero. Otherwise the mapping is linear: 5 from
    // {0, 10} to {100, 200} gives 5 * 100 / 10 + 100 = 150.
    if (from[1] == from[0]) return to[0];
    return (value - from[0]) * (to[1] - to[0]) / (from[1] - from[0]) + to[0];
}

double MathUtils::clamp(double value, double min, double max, bool wrap) {
    if (!wrap) {
        if (value > max) value = max;
        if (value < min) value = min;
        return value;
    }
    const double span = max - min;
    if (span == 0) return min;
    // The overshoot is carried in from the opposite end: in 0 to 360, -10 gives 350 and 370 gives
    // 10. Both limits themselves are returned unchanged.
    if (value < min) return max - std::fmod(min - value, span);
    if (value > max) return min + std::fmod(value - max, span);
    return value;
}

double MathUtils::round(double value, double places) {
    // Fractional places are rounded up, and zero or fewer means whole numbers. With 2 places,
    // 1.234 becomes 123.4, then 123, then 1.23.
    const double f = places <= 0 ? 1.0 : std::pow(10.0, std::ceil(places));
    return rounded(value * f) / f;
}

// Zero counts as positive and gives 1.
std::int32_t MathUtils::sign(double v) { return v < 0 ? -1 : 1; }

double MathUtils::percent(double part, double whole, bool roundIt) {
    const double p = part / whole * 100;
    return roundIt ? rounded(p) : p;
}

std::int32_t MathUtils::random(std::int32_t min, std::int32_t max) {
    const double r = vexo::utils::NumberUtil::rnd0_1();
    // The difference is taken in double, since max - min can overflow 32 bits.
    return static_cast<std::int32_t>(rounded(r * (static_cast<double>(max) - min))) + min;
}

double MathUtils::sinD(double deg) { return std::sin(deg * DEG); }
double MathUtils::cosD(double deg) { return std::cos(deg * DEG); }
double MathUtils::acosD(double x) { return std::acos(x) / DEG; }
double MathUtils::atanD(double x) { return std::atan(x) / DEG; }
// Takes x before y, the reverse of std::atan2: (0, 1) gives 90.
double MathUtils::atan2D(double x, double y) { return std::atan2(y, x) / DEG; }

MathUtils::Point MathUtils::getPointOnCircle(double deg, double radius) {
    return Point{cosD(deg) * radius, sinD(deg) * radius};
}

double MathUtils::loopValueInRange(double value, std::array<double, 2> range) {
    const double r = std::fmod(value, range[1]);
    return r < 0 ? r + range[1] : r;
}

}  // namespace morvo::utils
