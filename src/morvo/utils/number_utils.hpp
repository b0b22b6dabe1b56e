#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "morvo/math/percent.hpp"

namespace morvo::utils {

// Number functions; `formatScore` is how every score, price and balance is shown.
// "Rounded" means floor(x + 0.5); remainders take the sign of the dividend.
class NumberUtils {
public:
    static constexpr const char* GREATER_THAN = "greater_than";
    static constexpr const char* LESS_THAN = "less_than";

    // The shortest decimal text of n, without a point when it is whole.
    static std::string toText(double n);

    static std::int32_t compareNumbers(double a, double b, const std::string& type);
    static std::size_t length(double n);
    static bool divisible(double a, double b);
    static bool isEqual(double a, double b, double tolerance = 0);
    // An absent or NaN argument is left aside; NaN when neither is usable.
    static double min(std::optional<double> a, std::optional<double> b);
    static double max(std::optional<double> a, std::optional<double> b);
    static double randomWithinRange(double low, double high);
    static std::int32_t randomIntegerWithinRange(double low, double high);
    static bool isEven(double n);
    static bool isOdd(double n) { return !isEven(n); }
    static bool isInteger(double n);
    static bool isPrime(double n);
    static double roundDecimalToPlace(double n, std::uint32_t places);
    static std::uint32_t loopIndex(std::int32_t index, std::uint32_t length);
    static bool isBetween(double v, double a, double b);
    static double constrain(double v, double a, double b);
    static std::vector<double> createStepsBetween(double begin, double end, std::uint32_t steps);
    static double interpolate(const math::Percent& percent, double begin, double end);
    static math::Percent normalize(double value, double min, double max);
    static double map(double value, double min1, double max1, double min2, double max2);
    static double getWeightedAverage(double value, double dest, double n);
    // The decimal text with `delimiter` between thousands and `fill` ("0" when absent) in front up to
    // `minLength` characters. A sign and a fraction stay outside the groups: -1234.5 gives -1,234.5.
    static std::string format(double value, std::uint32_t minLength = 0,
                              const std::optional<std::string>& delimiter = std::nullopt,
                              const std::optional<std::string>& fill = std::nullopt);
    // `format` with " " for French and "," for every other language.
    static std::string formatScore(double value, const std::string& lang = "en", std::uint32_t minLength = 0,
                                   const std::optional<std::string>& fill = std::nullopt);
    static std::string getDelim(const std::string& lang = "en");
    static std::string addLeadingZero(double n);
    static std::string getOrdinalSuffix(std::int32_t n);
};

}  // namespace morvo::utils
