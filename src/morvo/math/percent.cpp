#include "morvo/math/percent.hpp"

#include <charconv>

namespace morvo::math {

// Written as NumberUtils::toText writes a number (the shortest text that reads back the same, "0"
// for -0), without reaching up into the utilities, which build on this class.
std::string Percent::toString() const {
    if (percent_ == 0) return "0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, percent_);
    return std::string(buffer, result.ptr);
}

}  // namespace morvo::math
