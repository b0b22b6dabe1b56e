/*
 * Checks how texture options become sampler state and how the cache decides that two requests mean
 * the same program. A request is matched by context, by the owner's most derived class and by a
 * numeric key, not by its sources. The cache is one object for the whole process, so the fixture
 * empties it on both sides of a test to make the size checks start from 0.
 */
#include "vexo/materials/shader/shader_cache.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "platform/gpu/recording_context.hpp"

namespace vexo::materials::shader {
namespace {

using platform::gpu::Filter;
using platform::gpu::MipFilter;
using platform::gpu::RecordingContext;
using platform::gpu::Wrap;

constexpr const char* kVertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
// The sampling mark follows the coordinates with no comma, so the text put in its place must bring
// its own comma or be empty.
constexpr const char* kFragment =
    "#version 300 es\nprecision highp float;\nuniform sampler2D fs0;\nout vec4 c;\n"
    "void main() { c = texture(fs0, vec2(0.5)TEXTURE_SAMPLING_OPTIONS); }\n";
constexpr const char* kSamplerError =
    "you need to specify all three texture option components. for example: myOption = MIPMAP_NEAREST | "
    "FILTERING_NEAREST | REPEAT_NORMAL;";

// The virtual destructor makes the type polymorphic, which lets the run-time type of an OwnerB be
// seen through an OwnerA reference.
struct OwnerA {
    virtual ~OwnerA() = default;
};
struct OwnerB : OwnerA {};

class ShaderCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        gpu.request();
        ShaderCache::getInstance().handleDeviceLoss();
    }
    void TearDown() override { ShaderCache::getInstance().handleDeviceLoss(); }
    RecordingContext gpu;
};

TEST_F(ShaderCacheTest, OptionValueToSamplerTable) {
    struct Case {
        unsigned options;
        MipFilter mip;
        Filter filter;
        Wrap wrap;
    };
    // The values are sums of one flag from each of three groups: mip 1, 2 or 4, filter 8 (nearest)
    // or 16 (linear), wrap 32 (repeat) or 64 (clamp). So 52 = 4 + 16 + 32, and 53 has both 1 and 4
    // set, where 1 wins.
    const Case cases[] = {
        {49, MipFilter::None, Filter::Linear, Wrap::Repeat},
        {50, MipFilter::Nearest, Filter::Linear, Wrap::Repeat},
        {52, MipFilter::Linear, Filter::Linear, Wrap::Repeat},
        {53, MipFilter::None, Filter::Linear, Wrap::Repeat},  // the first flag of a group wins
        {41, MipFilter::None, Filter::Nearest, Wrap::Repeat},
        {81, MipFilter::None, Filter::Linear, Wrap::Clamp},
    };
    for (const auto& c : cases) {
        Shader2D s(gpu, kVertex, kFragment, 4, c.options);
        EXPECT_EQ(s.samplerState, (platform::gpu::SamplerState{c.mip, c.filter, c.wrap})) << c.options;
    }
    // Zero is not an incomplete value: it raises nothing and leaves the default sampler state.
    Shader2D none(gpu, kVertex, kFragment, 4, 0);
    EXPECT_EQ(none.samplerState, platform::gpu::SamplerState{});
}

TEST_F(ShaderCacheTest, IncompleteOptionValueRaisesAndStoresNothing) {
    const auto programsBefore = gpu.programsCreated();
    // 16 is a filter alone, 48 lacks a mip flag, 3 holds two mip flags and nothing else, and 96
    // holds both wrap flags without mip or filter.
    for (unsigned bad : {16u, 48u, 3u, 96u}) {
        try {
            ShaderCache::getInstance().getShader(gpu, OwnerA{}, kVertex, kFragment, 4, bad);
            FAIL() << bad;
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), kSamplerError);
        }
    }
    EXPECT_EQ(ShaderCache::getInstance().size(), 0u);
    // The options must be refused before a program is created on the device, or a failed request
    // would leave one behind.
    EXPECT_EQ(gpu.programsCreated(), programsBefore);
}

TEST_F(ShaderCacheTest, TheSamplingMarkLeavesTheSource) {
    Shader2D s(gpu, kVertex, kFragment, 4, 52);
    EXPECT_EQ(gpu.program(s.shader).fragmentSource.find("TEXTURE_SAMPLING_OPTIONS"), std::string::npos);
}

TEST_F(ShaderCacheTest, TextureOptionsOverrideTheValuePassedButNotTheKey) {
    auto& cache = ShaderCache::getInstance();
    // The last argument, 52, sets the sampler to linear mips, yet the entry is stored under 49. A
    // later request for 49 without that argument gets the same program, linear mips included.
    auto s = cache.getShader(gpu, OwnerA{}, kVertex, kFragment, 4, 49, 0, 52u);
    EXPECT_EQ(s->samplerState.mip, MipFilter::Linear);
    EXPECT_EQ(cache.getShader(gpu, OwnerA{}, kVertex, kFragment, 4, 49), s);
}

TEST_F(ShaderCacheTest, ProgramsPerContextClassAndKey) {
    auto& cache = ShaderCache::getInstance();
    const OwnerA a;
    const OwnerB b;
    const OwnerA& bAsA = b;
    auto first = cache.getShader(gpu, a, kVertex, kFragment, 4, 52);
    // The first request fixes the program, whatever the later sources say.
    EXPECT_EQ(cache.getShader(gpu, a, "other", "sources", 8, 52), first);
    // The key is the sum of the options and the number after them, so 2 + 50 meets 52 + 0. Callers
    // sharing a class have to choose numbers whose sums do not collide.
    EXPECT_EQ(cache.getShader(gpu, a, kVertex, kFragment, 4, 2, 50), first);  // key 52 both ways
    EXPECT_NE(cache.getShader(gpu, a, kVertex, kFragment, 4, 52, 1000), first);
    // The most derived class counts, so a subclass never shares its base's programs.
    auto derived = cache.getShader(gpu, bAsA, kVertex, kFragment, 4, 52);
    EXPECT_NE(derived, first);
    RecordingContext other;
    other.request();
    EXPECT_NE(cache.getShader(other, a, kVertex, kFragment, 4, 52), first);
    // The four entries are OwnerA with 52, OwnerA with 1052, OwnerB with 52, and OwnerA with 52 in
    // the other context.
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(first->numFloatsPerVertex, 4);
}

TEST_F(ShaderCacheTest, ADestroyedContextIsNeverTakenForANewOne) {
    auto& cache = ShaderCache::getInstance();
    std::shared_ptr<Shader2D> old;
    {
        auto dying = std::make_unique<RecordingContext>();
        dying->request();
        old = cache.getShader(*dying, OwnerA{}, kVertex, kFragment, 4, 52);
    }
    // The first context is already destroyed, so this one may get the same heap address. The cache
    // must not tell contexts apart by address alone.
    auto fresh = std::make_unique<RecordingContext>();
    fresh->request();
    auto now = cache.getShader(*fresh, OwnerA{}, kVertex, kFragment, 4, 52);
    EXPECT_NE(now, old);
    EXPECT_TRUE(now->isCurrentIn(*fresh));
    EXPECT_FALSE(old->isCurrentIn(*fresh));
}

TEST_F(ShaderCacheTest, DeviceLossForgetsAndDisposeReleases) {
    auto& cache = ShaderCache::getInstance();
    auto s = cache.getShader(gpu, OwnerA{}, kVertex, kFragment, 4, 52);
    cache.handleDeviceLoss();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(gpu.livePrograms(), 1u);  // still held by whoever took it
    // The cache has already forgotten this program, so dropping the last holder is what frees it
    // on the device.
    s.reset();
    cache.getShader(gpu, OwnerA{}, kVertex, kFragment, 4, 52);
    cache.getShader(gpu, OwnerB{}, kVertex, kFragment, 4, 52);
    // The two pointers returned above were discarded, so the cache is the sole owner and dispose
    // brings the live count to 0.
    cache.dispose();
    EXPECT_EQ(gpu.livePrograms(), 0u);
}

}  // namespace
}  // namespace vexo::materials::shader
