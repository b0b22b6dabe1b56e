/*
 * Turns measured seconds into the whole, unsigned values that events carry.
 */
#include "morvo/context/track_type.hpp"

#include <cmath>

namespace morvo::context {

namespace {
std::uint32_t toUnsigned(double seconds) {
    // The negated test also sends NaN to 0; casting NaN, or a number out of range, would be
    // undefined.
    if (!(seconds > 0)) return 0;
    if (seconds >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(seconds);
}
}  // namespace

TrackType TrackType::gameDuration(std::uint32_t level, double seconds) {
    // 12.5 gives floor(13.0) = 13, while 12.4 gives 12.
    return {"gameDuration", levelLabel(level), toUnsigned(std::floor(seconds + 0.5))};
}

TrackType TrackType::readHelp(std::uint32_t page, double seconds) {
    return {"readHelp", "page " + std::to_string(page), toUnsigned(std::floor(seconds))};
}

}  // namespace morvo::context
