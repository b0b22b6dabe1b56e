/*
 * Checks how a bit mask of texture options becomes a sampler state: which flag wins when a group
 * has several, and which masks raise.
 */
#include "platform/gpu/sampler_options.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"

namespace platform::gpu {
namespace {

struct Case {
    unsigned options;
    SamplerState expected;
};

TEST(SamplerOptions, FirstFlagOfEachGroupWins) {
    // As the cases show, 1, 2 and 4 choose the mip filter, 8 and 16 the filter, 32 and 64 the
    // wrap; 41 is 1 + 8 + 32. When both flags of a pair are set, linear beats nearest and clamp
    // beats repeat.
    const Case cases[] = {
        {41, {MipFilter::None, Filter::Nearest, Wrap::Repeat}},
        {49, {MipFilter::None, Filter::Linear, Wrap::Repeat}},
        {50, {MipFilter::Nearest, Filter::Linear, Wrap::Repeat}},
        {52, {MipFilter::Linear, Filter::Linear, Wrap::Repeat}},
        {53, {MipFilter::None, Filter::Linear, Wrap::Repeat}},    // disable beats linear
        {54, {MipFilter::Nearest, Filter::Linear, Wrap::Repeat}}, // nearest beats linear
        {1 + 8 + 16 + 32 + 64, {MipFilter::None, Filter::Linear, Wrap::Clamp}},
        {0, {MipFilter::None, Filter::Nearest, Wrap::Clamp}},     // the layer's defaults
    };
    for (const Case& c : cases) EXPECT_EQ(samplerStateFromOptions(c.options), c.expected) << c.options;
}

TEST(SamplerOptions, AMissingGroupRaisesTheFixedText) {
    // Unlike 0, which gives the defaults, these masks set something but leave a group empty: 5 is
    // 1 + 4, two mip flags with no filter or wrap.
    for (unsigned options : {16u, 5u, 1u + 16u, 16u + 32u, 1u + 32u, 128u}) {
        try {
            samplerStateFromOptions(options);
            ADD_FAILURE() << options << " was accepted";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(),
                         "you need to specify all three texture option components. for example: myOption = "
                         "MIPMAP_NEAREST | FILTERING_NEAREST | REPEAT_NORMAL;");
        }
    }
}

}  // namespace
}  // namespace platform::gpu
