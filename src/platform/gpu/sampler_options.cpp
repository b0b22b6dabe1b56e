/*
 * Decodes a packed option value into sampler state, one group of flags after another, and refuses
 * a value that leaves a group out.
 */
#include "platform/gpu/sampler_options.hpp"

#include "platform/base/error.hpp"

namespace platform::gpu {

SamplerState samplerStateFromOptions(unsigned options) {
    SamplerState state;
    // Must come before the group checks, which would reject 0 for having no flags.
    if (options == 0) return state;
    // Any group without a flag clears this: 17 (1 + 16) has no wrap flag and raises. Bits above 64
    // are ignored.
    bool complete = true;
    if (options & 1u) {
        state.mip = MipFilter::None;
    } else if (options & 2u) {
        state.mip = MipFilter::Nearest;
    } else if (options & 4u) {
        state.mip = MipFilter::Linear;
    } else {
        complete = false;
    }
    if (options & 16u) {
        state.filter = Filter::Linear;
    } else if (options & 8u) {
        state.filter = Filter::Nearest;
    } else {
        complete = false;
    }
    if (options & 64u) {
        state.wrap = Wrap::Clamp;
    } else if (options & 32u) {
        state.wrap = Wrap::Repeat;
    } else {
        complete = false;
    }
    if (!complete) {
        throw Error(
            "you need to specify all three texture option components. for example: myOption = "
            "MIPMAP_NEAREST | FILTERING_NEAREST | REPEAT_NORMAL;");
    }
    return state;
}

}  // namespace platform::gpu
