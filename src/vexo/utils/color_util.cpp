/*
 * Blends two colours channel by channel; black and white at 0.5 give 0x7F7F7F, as 127.5 is cut to
 * 127.
 */
#include "vexo/utils/color_util.hpp"

#include <algorithm>

namespace vexo::utils {

std::uint32_t ColorUtil::mixColors(std::uint32_t color1, std::uint32_t color2, double amount) {
    const double t = std::clamp(amount, 0.0, 1.0);
    const Rgb a = hex2rgb(color1);
    const Rgb b = hex2rgb(color2);
    return rgb2hex(a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t);
}

}  // namespace vexo::utils
