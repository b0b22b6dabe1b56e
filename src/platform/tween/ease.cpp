/*
 * Each curve is a pure function of time progress, so many tweens can share one. The in and out
 * forms mirror each other about the middle, and the in-out forms pass through 0.5 halfway.
 */
#include "platform/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace platform::tween::ease {

namespace {
constexpr double kBack = 1.70158;
constexpr double kTwoPi = 2 * std::numbers::pi;
}  // namespace

double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return t * (2 - t); }
double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }

double backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double backOut(double t) {
    double u = t - 1;
    return 1 + u * u * ((kBack + 1) * u + kBack);
}
double backInOut(double t) {
    const double s = kBack * 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

// Amplitude 1, period 0.4: 1 + 2^(-10 t) sin((t - 0.1) 2 pi / 0.4) for the ease-out.
double elasticOut(double t) {
    if (t <= 0) return 0;
    // Returned exactly, because the formula misses its end slightly: at t = 1 it gives 1 + 2^-10,
    // about 1.001.
    if (t >= 1) return 1;
    return std::pow(2.0, -10 * t) * std::sin((t - 0.1) * kTwoPi / 0.4) + 1;
}
double elasticIn(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double u = t - 1;
    return -(std::pow(2.0, 10 * u) * std::sin((u - 0.1) * kTwoPi / 0.4));
}
double elasticInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = 0.45;
    const double s = p / 4;
    double u = t * 2 - 1;
    if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * std::sin((u - s) * kTwoPi / p);
    return 0.5 * std::pow(2.0, -10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
}

// Four parabolas of equal curvature, the later ones centred on their low points and lifted so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1 and the second 0.25 +
// 0.75 = 1.
double bounceOut(double t) {
    const double n = 7.5625;
    const double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) { return t < 0.5 ? bounceIn(t * 2) * 0.5 : bounceOut(t * 2 - 1) * 0.5 + 0.5; }

}  // namespace platform::tween::ease
