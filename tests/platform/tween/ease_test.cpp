#include "platform/tween/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <string>
#include <vector>

namespace platform::tween {
namespace {

TEST(Ease, EveryCurveAtStartMiddleAndEnd) {
    struct Row {
        std::string name;
        double (*curve)(double);
        double mid;
    };
    const std::vector<Row> rows = {
        {"linear", ease::linear, 0.5},
        {"quadIn", ease::quadIn, 0.25},
        {"quadOut", ease::quadOut, 0.75},
        {"quadInOut", ease::quadInOut, 0.5},
        {"backIn", ease::backIn, -0.0876975},
        {"backOut", ease::backOut, 1.0876975},
        {"backInOut", ease::backInOut, 0.5},
        {"elasticIn", ease::elasticIn, 0.0},
        {"elasticOut", ease::elasticOut, 1.0},
        {"elasticInOut", ease::elasticInOut, 0.5},
        {"bounceIn", ease::bounceIn, 0.234375},
        {"bounceOut", ease::bounceOut, 0.765625},
        {"bounceInOut", ease::bounceInOut, 0.5},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(r.curve(0.0), 0.0, 1e-12) << r.name;
        EXPECT_NEAR(r.curve(0.5), r.mid, 1e-6) << r.name;
        EXPECT_NEAR(r.curve(1.0), 1.0, 1e-12) << r.name;
    }
}

TEST(Ease, OvershootingCurvesLeaveTheUnitRange) {
    // Back pulls below 0 on the way in, elastic swings above 1 on the way out.
    EXPECT_LT(ease::backIn(0.2), 0.0);
    EXPECT_GT(ease::backOut(0.8), 1.0);
    EXPECT_GT(ease::elasticOut(0.15), 1.0);
    // The elastic ease-out follows 1 + 2^(-10t) sin((t - 0.1) 2pi / 0.4).
    EXPECT_NEAR(ease::elasticOut(0.2), 1 + std::pow(2.0, -2.0) * std::sin(0.1 * 2 * std::numbers::pi / 0.4), 1e-12);
    // Bounce stays inside and touches down on the floor before the end.
    EXPECT_NEAR(ease::bounceOut(1 / 2.75), 1.0, 1e-12);
}

}  // namespace
}  // namespace platform::tween
