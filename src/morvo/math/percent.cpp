#include "morvo/math/percent.hpp"

#include "morvo/utils/number_utils.hpp"

namespace morvo::math {

std::string Percent::toString() const { return utils::NumberUtils::toText(percent_); }

}  // namespace morvo::math
