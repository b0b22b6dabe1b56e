/*
 * Number arithmetic, range mapping, random draws and text formatting without any state of its own.
 * Score text flows from formatScore through getDelim into format, which cuts up the text made by
 * toText. length, divisible and addLeadingZero read that same text, so a change to its form
 * changes their results as well. Whole-number results pass through cutToInt32, and every rounding
 * here goes through rounded.
 */
#include "morvo/utils/number_utils.hpp"

#include <charconv>
#include <cmath>

#include "platform/base/error.hpp"
#include "vexo/utils/number_util.hpp"

namespace morvo::utils {

namespace {

// Halves go up, toward positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
double rounded(double x) { return std::floor(x + 0.5); }

// Drops the fraction toward zero, so -2.7 gives -2. The limits are tested before the cast because
// converting an out-of-range double to an integer is undefined; such values stick at the nearest
// limit, and NaN or infinity gives 0.
std::int32_t cutToInt32(double x) {
    if (!std::isfinite(x)) return 0;
    const double t = std::trunc(x);
    if (t >= 2147483647.0) return 2147483647;
    if (t <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(t);
}

bool usable(const std::optional<double>& v) { return v.has_value() && !std::isnan(*v); }

}  // namespace

std::string NumberUtils::toText(double n) {
    if (n == 0) return "0";  // also -0
    // The shortest text of a double takes at most 24 characters, so 32 suffice and result.ec needs
    // no check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

// Returns the larger or smaller number itself, not an ordering, with its fraction cut off: 2.9 and
// 1 with GREATER_THAN give 2.
std::int32_t NumberUtils::compareNumbers(double a, double b, const std::string& type) {
    if (type == GREATER_THAN) return cutToInt32(a > b ? a : b);
    if (type == LESS_THAN) return cutToInt32(a < b ? a : b);
    throw platform::Error("Not a valid compare type.");
}

std::size_t NumberUtils::length(double n) { return toText(n).size(); }

bool NumberUtils::divisible(double a, double b) { return toText(a / b).find('.') == std::string::npos; }

// The sign of the tolerance does not matter. NaN equals nothing, and neither do two equal
// infinities, since their difference is NaN.
bool NumberUtils::isEqual(double a, double b, double tolerance) { return std::fabs(a - b) <= std::fabs(tolerance); }

double NumberUtils::min(std::optional<double> a, std::optional<double> b) {
    if (!usable(a)) return usable(b) ? *b : NAN;
    if (!usable(b)) return *a;
    return *a < *b ? *a : *b;
}

double NumberUtils::max(std::optional<double> a, std::optional<double> b) {
    if (!usable(a)) return usable(b) ? *b : NAN;
    if (!usable(b)) return *a;
    return *a > *b ? *a : *b;
}

double NumberUtils::randomWithinRange(double low, double high) {
    return low + vexo::utils::NumberUtil::rnd0_1() * (high - low);
}

// Rounding a draw between 1 and 3 gives 1 below 1.5, 2 from 1.5 and 3 from 2.5, so an end value
// covers half the stretch of an inner one.
std::int32_t NumberUtils::randomIntegerWithinRange(double low, double high) {
    return cutToInt32(rounded(randomWithinRange(low, high)));
}

bool NumberUtils::isEven(double n) { return (cutToInt32(n) & 1) == 0; }

// fmod of an infinity is NaN, so infinities and NaN do not count as integers.
bool NumberUtils::isInteger(double n) { return std::fmod(n, 1.0) == 0; }

bool NumberUtils::isPrime(double n) {
    if (n == 1 || n == 2) return true;
    if (isEven(n)) return false;
    // A composite number has a divisor no greater than its root. The bound is inclusive so that
    // squares are caught: 25 falls at d = 5.
    for (double d = 3; d <= std::sqrt(n); ++d) {
        if (std::fmod(n, d) == 0) return false;
    }
    return true;
}

// For 1.25 and one place, 12.5 is rounded to 13 and divided back to 1.3.
double NumberUtils::roundDecimalToPlace(double n, std::uint32_t places) {
    const double p = std::pow(10.0, places);
    return rounded(n * p) / p;
}

std::uint32_t NumberUtils::loopIndex(std::int32_t index, std::uint32_t length) {
    if (length == 0) return 0;
    // Signed 64-bit arithmetic keeps a negative index negative; the added length then lifts the
    // remainder: -1 with length 5 gives -1 + 5 = 4.
    const std::int64_t len = length;
    return static_cast<std::uint32_t>(((index % len) + len) % len);
}

// Both ends count as inside and may come in either order.
bool NumberUtils::isBetween(double v, double a, double b) {
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return !(v < lo) && !(v > hi);
}

double NumberUtils::constrain(double v, double a, double b) {
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

// Only inner points are returned, evenly spaced: 0 to 10 in 4 steps gives 2, 4, 6, 8.
std::vector<double> NumberUtils::createStepsBetween(double begin, double end, std::uint32_t steps) {
    std::vector<double> out;
    out.reserve(steps);
    for (std::uint32_t i = 1; i <= steps; ++i) out.push_back(begin + i * (end - begin) / (steps + 1));
    return out;
}

double NumberUtils::interpolate(const math::Percent& percent, double begin, double end) {
    return begin + (end - begin) * percent.decimalPercentage();
}

math::Percent NumberUtils::normalize(double value, double min, double max) {
    return math::Percent((value - min) / (max - min));
}

// Values outside the first range are extrapolated, not held: 15 from 0..10 to 100..200 gives 250.
// min1 and max1 must differ.
double NumberUtils::map(double value, double min1, double max1, double min2, double max2) {
    return min2 + (max2 - min2) * (value - min1) / (max1 - min1);
}

// Moves value by 1/n of the way to dest: 10 toward 20 with n = 4 gives 12.5.
double NumberUtils::getWeightedAverage(double value, double dest, double n) { return value + (dest - value) / n; }

std::string NumberUtils::format(double value, std::uint32_t minLength, const std::optional<std::string>& delimiter,
                                const std::optional<std::string>& fill) {
    const std::string text = toText(value);
    const std::size_t total = text.size();
    // Sign, whole digits and the rest (fraction or exponent) are kept apart, so groups never
    // swallow a sign or run through a decimal point.
    const std::size_t digitsFrom = (text[0] == '-') ? 1 : 0;
    std::size_t digitsTo = digitsFrom;
    while (digitsTo < text.size() && text[digitsTo] >= '0' && text[digitsTo] <= '9') ++digitsTo;
    const std::string sign = text.substr(0, digitsFrom);
    const std::string digits = text.substr(digitsFrom, digitsTo - digitsFrom);
    const std::string rest = text.substr(digitsTo);

    std::string grouped;
    if (delimiter) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Counts the digits still to come: 1234567 gets a delimiter before i = 1 and i = 4.
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += *delimiter;
            grouped += digits[i];
        }
    } else {
        grouped = digits;
    }
    std::string padding;
    // The length is that of the ungrouped text, sign and fraction included; delimiters come on
    // top. -1234.5 has 7 characters, so minLength 8 with commas gives -01,234.5.
    if (minLength != 0 && total < minLength) {
        const std::string piece = fill ? *fill : std::string("0");
        for (std::size_t i = total; i < minLength; ++i) padding += piece;
    }
    return sign + padding + grouped + rest;
}

std::string NumberUtils::formatScore(double value, const std::string& lang, std::uint32_t minLength,
                                     const std::optional<std::string>& fill) {
    return format(value, minLength, getDelim(lang), fill);
}

std::string NumberUtils::getDelim(const std::string& lang) { return lang == "fr" ? " " : ","; }

std::string NumberUtils::addLeadingZero(double n) { return n < 10 ? "0" + toText(n) : toText(n); }

std::string NumberUtils::getOrdinalSuffix(std::int32_t n) {
    // Tested ahead of the last digit, or 11, 12 and 13 would end in "st", "nd" and "rd".
    if (n >= 10 && n <= 20) return "th";
    if (n == 0) return "";
    switch (n % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

}  // namespace morvo::utils
