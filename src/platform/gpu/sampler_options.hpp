#pragma once

#include "platform/gpu/types.hpp"

namespace platform::gpu {

// Turns a texture option value into sampler state. The value holds one flag of each group: mip
// (1 disable, 2 nearest, 4 linear; the first of 1, 2, 4 present wins), filter (16 linear before
// 8 nearest) and wrap (64 clamp before 32 repeat). 0 gives the default SamplerState. A value above
// 0 with a group missing raises platform::Error with the text
// "you need to specify all three texture option components. for example: myOption = MIPMAP_NEAREST | FILTERING_NEAREST | REPEAT_NORMAL;".
// So 49 = (none, linear, repeat), 50 = (nearest mip, linear, repeat), 52 = (linear mip, linear,
// repeat), 41 = (none, nearest, repeat), 53 = (none, linear, repeat).
SamplerState samplerStateFromOptions(unsigned options);

}  // namespace platform::gpu
