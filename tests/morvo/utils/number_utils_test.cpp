/*
 * Checks the number helpers by tables and single calls: formatting with padding and digit groups,
 * wrapping and clamping, rounding, random integers and the Percent value. The tests share no
 * state; the random one swaps in a scripted source for as long as its scope lasts. Many cases sit
 * on edges such as negative values, NaN, empty ranges and exact halves, where a helper may differ
 * from the C++ standard function it resembles.
 */
#include "morvo/utils/number_utils.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "morvo/utils/math_utils.hpp"
#include "platform/base/error.hpp"
#include "vexo/utils/number_util.hpp"

namespace morvo::utils {
namespace {

// A delimiter without a value means no grouping, and a fill without a value means padding with
// zeros.
struct FormatCase {
    double value;
    std::uint32_t minLength;
    std::optional<std::string> delimiter;
    std::optional<std::string> fill;
    std::string expected;
};

TEST(NumberUtils, FormatTable) {
    // Padding comes before grouping and does not count the delimiter: 1600 to length 6 is 001600,
    // then 001,600. A minus sign does count, so -5 to length 3 is -05.
    const std::vector<FormatCase> cases = {
        {2147483647, 0, ",", {}, "2,147,483,647"},
        {1600, 0, ",", {}, "1,600"},
        {123, 0, ",", {}, "123"},
        {0, 0, ",", {}, "0"},
        {1600, 6, ",", {}, "001,600"},
        {5, 3, {}, {}, "005"},
        {1600, 3, {}, {}, "1600"},
        {7, 4, {}, std::string("*"), "***7"},
        // A sign and a fraction stay outside the groups.
        {-1234, 0, ",", {}, "-1,234"},
        {-123, 0, ",", {}, "-123"},
        {-123456, 0, " ", {}, "-123 456"},
        {1234.5, 0, ",", {}, "1,234.5"},
        {-5, 3, {}, {}, "-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtils::format(c.value, c.minLength, c.delimiter, c.fill), c.expected) << c.value;
    }
}

TEST(NumberUtils, FormatScoreGroupsByLanguage) {
    EXPECT_EQ(NumberUtils::formatScore(0), "0");
    EXPECT_EQ(NumberUtils::formatScore(1000, "fr"), "1 000");
    EXPECT_EQ(NumberUtils::formatScore(1000, "de"), "1,000");
    EXPECT_EQ(NumberUtils::formatScore(2147483647, "fr"), "2 147 483 647");
    EXPECT_EQ(NumberUtils::formatScore(999, "fr"), "999");
    EXPECT_EQ(NumberUtils::getDelim("fr"), " ");
    EXPECT_EQ(NumberUtils::getDelim(), ",");
}

TEST(NumberUtils, SmallOperations) {
    // Indexes wrap on both sides: -1 of 5 is the last one, 4, and -5 lands back on 0. A length of
    // 0 gives 0.
    EXPECT_EQ(NumberUtils::loopIndex(-1, 5), 4u);
    EXPECT_EQ(NumberUtils::loopIndex(-5, 5), 0u);
    EXPECT_EQ(NumberUtils::loopIndex(7, 5), 2u);
    EXPECT_EQ(NumberUtils::loopIndex(3, 0), 0u);
    // Four steps between the ends make five gaps of 10 / 5 = 2; the ends themselves are left out.
    EXPECT_EQ(NumberUtils::createStepsBetween(0, 10, 4), (std::vector<double>{2, 4, 6, 8}));
    // A missing argument to min, or a NaN one to max, gives way to the other; two NaNs stay NaN.
    EXPECT_EQ(NumberUtils::min(std::nullopt, 3), 3);
    EXPECT_TRUE(std::isnan(NumberUtils::max(NAN, NAN)));
    EXPECT_EQ(NumberUtils::max(NAN, -2), -2);
    // Halves go towards positive infinity, so -2.5 becomes -2, where std::round would give -3.
    EXPECT_EQ(NumberUtils::roundDecimalToPlace(2.5, 0), 3);
    EXPECT_EQ(NumberUtils::roundDecimalToPlace(-2.5, 0), -2);
    EXPECT_EQ(NumberUtils::getOrdinalSuffix(1), "st");
    EXPECT_EQ(NumberUtils::getOrdinalSuffix(11), "th");
    EXPECT_EQ(NumberUtils::getOrdinalSuffix(22), "nd");
    EXPECT_EQ(NumberUtils::getOrdinalSuffix(0), "");
    // Both numbers first lose their fraction towards zero, giving 2 and -3; the compare type then
    // picks the larger or the smaller.
    EXPECT_EQ(NumberUtils::compareNumbers(2.7, -3.9, NumberUtils::GREATER_THAN), 2);
    EXPECT_EQ(NumberUtils::compareNumbers(2.7, -3.9, NumberUtils::LESS_THAN), -3);
    // Counts the characters of the written number, sign and point included.
    EXPECT_EQ(NumberUtils::length(-12.5), 5u);
    EXPECT_TRUE(NumberUtils::divisible(10, 5));
    EXPECT_FALSE(NumberUtils::divisible(10, 4));
    // The high bound may come first, here and in constrain.
    EXPECT_TRUE(NumberUtils::isBetween(5, 10, 0));
    EXPECT_EQ(NumberUtils::constrain(15, 10, 0), 10);
    EXPECT_EQ(NumberUtils::addLeadingZero(7), "07");
    // The fraction is cut before the test, so -4.7 counts as -4.
    EXPECT_TRUE(NumberUtils::isEven(-4.7));
    EXPECT_TRUE(NumberUtils::isPrime(7));
    EXPECT_FALSE(NumberUtils::isPrime(9));
}

TEST(NumberUtils, ABadCompareTypeRaisesTheFixedText) {
    try {
        NumberUtils::compareNumbers(1, 2, "equal");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Not a valid compare type.");
    }
}

TEST(NumberUtils, RandomIntegersGiveTheBoundsHalfWeight) {
    vexo::utils::ScriptedRandomSource draws({0.0, 0.124, 0.126, 0.999});
    // Declared after draws, so the scope ends before the source it was given is destroyed.
    vexo::utils::ScopedRandomSource scope(draws);
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) got.push_back(NumberUtils::randomIntegerWithinRange(0, 4));
    // Each draw is spread over the range and rounded: 0.124 x 4 = 0.496 gives 0, but 0.126 x 4 =
    // 0.504 gives 1. So 0 owns only the draws below 0.125, while 1 owns those up to 0.375.
    EXPECT_EQ(got, (std::vector<int>{0, 0, 1, 4}));
}

TEST(MathUtils, ClampWithAndWithoutWrap) {
    struct Case { double value; bool wrap; double expected; };
    // With wrap the overshoot is counted from the other bound: -3 gives 10 - 3 = 7 and 13 gives 0
    // + 3 = 3. An overshoot of one whole range leaves nothing to add, so -10 ends on 10 and 20 on
    // 0.
    for (const auto& c : std::vector<Case>{{-3, true, 7}, {13, true, 3}, {-10, true, 10}, {20, true, 0},
                                          {5, true, 5}, {13, false, 10}, {-1, false, 0}}) {
        EXPECT_EQ(MathUtils::clamp(c.value, 0, 10, c.wrap), c.expected) << c.value << " wrap " << c.wrap;
    }
    EXPECT_EQ(MathUtils::clamp(4, 2, 2, true), 2) << "an empty range does not divide by zero";
}

TEST(MathUtils, RoundingAndDegrees) {
    EXPECT_DOUBLE_EQ(MathUtils::round(1.2345, 2), 1.23);
    // x comes first, the reverse of std::atan2, so (0, 1) points along the y axis.
    EXPECT_DOUBLE_EQ(MathUtils::atan2D(0, 1), 90);
    const auto p = MathUtils::getPointOnCircle(90, 2);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(p.y, 2);
    // Zero counts as positive.
    EXPECT_EQ(MathUtils::sign(0), 1);
    EXPECT_EQ(MathUtils::sign(-0.5), -1);
    EXPECT_DOUBLE_EQ(MathUtils::rescale(15, {10, 20}, {0, 100}), 50);
    // Without the last flag 30 would map to 200; with it the result stops at the end of the target
    // range.
    EXPECT_DOUBLE_EQ(MathUtils::rescale(30, {10, 20}, {0, 100}, true), 100);
    EXPECT_DOUBLE_EQ(MathUtils::loopValueInRange(-1, {0, 360}), 359);
    EXPECT_DOUBLE_EQ(MathUtils::percent(1, 3, true), 33);
}

TEST(Percent, ReadsAsFractionAndPercentage) {
    // The false marks 50 as a percentage; a Percent made from a single number takes it as the
    // fraction.
    math::Percent half(50, false);
    EXPECT_DOUBLE_EQ(half.decimalPercentage(), 0.5);
    EXPECT_DOUBLE_EQ(half.percentage(), 50);
    EXPECT_TRUE(half.equals(half.clone()));
    EXPECT_EQ(half.toString(), "0.5");
    EXPECT_DOUBLE_EQ(NumberUtils::interpolate(half, 10, 20), 15);
    EXPECT_DOUBLE_EQ(NumberUtils::normalize(15, 10, 20).decimalPercentage(), 0.5);
}

TEST(Percent, WritesItsFractionAsNumbersAreWritten) {
    for (double v : {0.0, -0.0, 1.0, 0.1, -2.5, 1e-7, 1e21, 1.0 / 3}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(math::Percent(v).toString(), NumberUtils::toText(v));
    }
}

}  // namespace
}  // namespace morvo::utils
