/*
 * Checks the random and angle helpers through draws the tests control. A scripted source fixes
 * single draws to hit rounding edges, while seeded sources give repeatable runs for the
 * distribution and range checks. The source is declared before the scope that installs it, so it
 * outlives that scope.
 */
#include "vexo/utils/number_util.hpp"

#include <gtest/gtest.h>

#include <map>

#include "vexo/utils/vector_util.hpp"

namespace vexo::utils {
namespace {

struct IntCase {
    int min, max;
    double draw;
    int expected;
};

TEST(NumberUtil, RndMinMaxIntRoundsHalvesUpward) {
    const IntCase cases[] = {
        {0, 6, 0.0, 0},         {0, 6, 0.999, 6},       {0, 6, 0.5 / 6, 1},  // exactly min + 0.5 -> min + 1
        {0, 6, 0.49 / 6, 0},    {2, 7, 0.0, 2},         {2, 7, 0.9999, 7},
        {10, 0, 0.0, 10},       {10, 0, 0.96, 0},       {5, 5, 0.7, 5},
        {-3, 3, 0.5, 0},        {-3, 3, 0.0, -3},       {-3, 3, 0.41 / 6, -3},
    };
    for (const auto& c : cases) {
        // A fresh one-draw script per case keeps cases independent. For 10 down to 0, draw 0.96
        // lands on 10 - 9.6 = 0.4, which rounds to 0.
        ScriptedRandomSource script({c.draw});
        ScopedRandomSource scope(script);
        EXPECT_EQ(NumberUtil::rndMinMaxInt(c.min, c.max), c.expected)
            << c.min << ".." << c.max << " draw " << c.draw;
    }
}

TEST(NumberUtil, BoundsComeOutHalfAsOften) {
    SeededRandomSource seeded(42);
    ScopedRandomSource scope(seeded);
    std::map<int, int> counts;
    const int n = 120000;
    for (int i = 0; i < n; ++i) ++counts[NumberUtil::rndMinMaxInt(0, 6)];
    // Checked before the lookups below, because operator[] would insert any missing value.
    ASSERT_EQ(counts.size(), 7u);
    // The span is 6 wide and a bound catches only half a unit: 0.5 / 6 = 1/12, against 1/6 inside.
    EXPECT_NEAR(counts[0] / double(n), 1.0 / 12, 0.005);
    EXPECT_NEAR(counts[6] / double(n), 1.0 / 12, 0.005);
    for (int v = 1; v <= 5; ++v) EXPECT_NEAR(counts[v] / double(n), 1.0 / 6, 0.006);
}

TEST(NumberUtil, RndMinMaxStaysInItsRange) {
    SeededRandomSource seeded(7);
    ScopedRandomSource scope(seeded);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(NumberUtil::rndMinMax(5, 5), 5);
        const double v = NumberUtil::rndMinMax(10, 0);
        EXPECT_GT(v, 0);
        EXPECT_LE(v, 10);
        const double d = NumberUtil::rndMinus1_1();
        EXPECT_GT(d, -1);
        EXPECT_LT(d, 1);
    }
}

TEST(VectorUtil, Angles) {
    EXPECT_DOUBLE_EQ(VectorUtil::deg2rad(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(VectorUtil::rotationFromVector(0, 1), 90);
    EXPECT_DOUBLE_EQ(VectorUtil::rad2deg(std::numbers::pi / 2), 90);
}

}  // namespace
}  // namespace vexo::utils
