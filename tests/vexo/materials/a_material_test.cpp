/*
 * Drives the base material through a small subclass against a recording GPU context, then reads
 * back vertex data, index data and draw records. The tests pin what a render call reuses and what
 * it redoes after a loss call, a new device generation or a tint change. Programs come from a
 * process-wide cache, so the fixture empties that after a test. The closing tests check float
 * packing and the geometry types without a device.
 */
#include "vexo/materials/a_material.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/error.hpp"
#include "platform/gpu/recording_context.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/texture/texture_helper.hpp"

namespace vexo::materials {
namespace {

using geom::Face;
using geom::UV;
using geom::Vertex;
using platform::gpu::RecordingContext;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 va0;
void main() { gl_Position = va0; }
)";
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
out vec4 c;
void main() { c = vec4(1.0); }
)";

// A material of position (x, y) and UV (u, v) per vertex, picking a second program when tinted.
class TestMaterial : public AMaterial {
public:
    int clears = 0;

protected:
    void initProgram(platform::gpu::Context& context) override {
        // The program is fetched while shaderData is empty and kept otherwise. The tint test can
        // therefore pass only if shaderData is emptied between the untinted and the tinted draw.
        // The 4 floats per vertex must match the two pairs that addVertex writes.
        if (!shaderData) {
            shaderData = shader::ShaderCache::getInstance().getShader(context, *this, kVertex, kFragment, 4, 0,
                                                                      nodeTinted ? 0 : 1000);
        }
    }
    void addVertex(platform::gpu::Context&, std::vector<float>& buffer, const Vertex& v, const UV* uv,
                   const Face& f) override {
        fillBuffer(buffer, v, uv, f, VERTEX_POSITION, 2);
        fillBuffer(buffer, v, uv, f, VERTEX_UV, 2);
    }
    void clearAfterRender(platform::gpu::Context&) override { ++clears; }
};

// Overrides nothing, so calls land in the base versions. The using lines make those operations
// public for the test.
class Incomplete : public AMaterial {
public:
    using AMaterial::addVertex;
    using AMaterial::clearAfterRender;
    using AMaterial::initProgram;
};

// The 2 x 2 unit quad: corners top-left, top-right, bottom-right, bottom-left.
std::vector<Face> unitQuad() { return texture::TextureHelper::generateQuadFromDimensions(2, 2); }

class AMaterialTest : public ::testing::Test {
protected:
    void SetUp() override { gpu.request(); }
    // The cache outlives the fixture's context. Emptying it here keeps one test's programs from
    // being found by the next.
    void TearDown() override { shader::ShaderCache::getInstance().handleDeviceLoss(); }
    RecordingContext gpu;
};

TEST_F(AMaterialTest, UnitQuadStoresSharedCornersOnce) {
    TestMaterial m;
    auto faces = unitQuad();
    m.render(gpu, faces, 0, 2);
    // Two faces name six corners, but the first and third are shared, so four vertices are stored
    // and the second face reuses 0 and 2.
    EXPECT_EQ(m.indexData(), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.numTris, 2);
    // Four floats per vertex: x, y, u, v. A 2 x 2 quad centred on the origin runs from -1 to 1.
    EXPECT_EQ(m.vertexData(), (std::vector<float>{-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1}));
    EXPECT_EQ(faces[1].v3->bufferIdx, 3);
    ASSERT_EQ(gpu.draws().size(), 1u);
    EXPECT_EQ(gpu.draws()[0].firstIndex, 0u);
    EXPECT_EQ(gpu.draws()[0].numTriangles(), 2u);
    EXPECT_EQ(gpu.vertexBuffer(m.vertexBufferHandle()).info.numVertices, 4u);
    EXPECT_EQ(m.clears, 1);
}

TEST_F(AMaterialTest, AVertexWithTwoUvsIsStoredTwice) {
    auto v = std::make_shared<Vertex>(0, 0), w = std::make_shared<Vertex>(1, 0), x = std::make_shared<Vertex>(0, 1);
    auto u1 = std::make_shared<UV>(0, 0), u2 = std::make_shared<UV>(0.5, 0.5), u3 = std::make_shared<UV>(1, 1);
    // The vertex v carries u1 in the first face and u2 in the second, while w and x keep u3. The
    // first face stores 0, 1, 2; the second reuses 2 and 1 and needs a new entry, 3, for v with
    // u2.
    std::vector<Face> faces = {Face(v, w, x, u1, u3, u3), Face(x, w, v, u3, u3, u2)};
    TestMaterial m;
    m.render(gpu, faces, 0, 2);
    EXPECT_EQ(m.indexData(), (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3}));
    // A vertex remembers one index, the latest it was given, so after the split it holds 3 and no
    // longer 0.
    EXPECT_EQ(v->bufferIdx, 3);
}

TEST_F(AMaterialTest, BuffersAreBuiltOnceUntilADeviceLossCall) {
    TestMaterial m;
    auto faces = unitQuad();
    m.render(gpu, faces, 0, 2);
    // Drawing starts at face 1 here. With three indices per face that is index 3, taken from the
    // same buffers without a second upload.
    m.render(gpu, faces, 1, 1);
    EXPECT_EQ(gpu.vertexBuffer(m.vertexBufferHandle()).uploads, 1u);
    EXPECT_EQ(gpu.draws()[1].firstIndex, 3u);
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u);

    // On a live device (a change of game size) the forgotten buffers are released, not leaked.
    const auto oldBuffer = m.vertexBufferHandle();
    m.handleDeviceLoss();
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    EXPECT_EQ(gpu.liveIndexBuffers(), 0u);
    m.render(gpu, faces, 0, 2);
    EXPECT_NE(m.vertexBufferHandle(), oldBuffer);
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u);
}

TEST_F(AMaterialTest, AfterALossNothingOfTheOldDeviceIsReleasedOrUsed) {
    TestMaterial m;
    auto faces = unitQuad();
    m.render(gpu, faces, 0, 2);
    // Handles of a lost device must be dropped without a dispose call. Comparing this count after
    // the loss calls shows that none was made.
    const unsigned disposedBefore = gpu.objectsDisposed();
    gpu.simulateLoss();
    gpu.restore();
    shader::ShaderCache::getInstance().handleDeviceLoss();
    m.handleDeviceLoss();
    EXPECT_EQ(gpu.objectsDisposed(), disposedBefore);
    m.render(gpu, faces, 0, 2);
    // A handle carries the generation of the device that made it, so this tells a rebuilt buffer
    // from one left over from before the loss.
    EXPECT_TRUE(gpu.isCurrent(m.vertexBufferHandle().generation));
    EXPECT_TRUE(gpu.isCurrent(gpu.draws().back().state.program.generation));

    // A material that missed the loss call (its node was off the scene) rebuilds too.
    TestMaterial missed;
    missed.render(gpu, faces, 0, 2);
    gpu.simulateLoss();
    gpu.restore();
    shader::ShaderCache::getInstance().handleDeviceLoss();
    // No loss call reaches this material, so render itself has to notice that its handles are of
    // an older generation.
    missed.render(gpu, faces, 0, 2);
    EXPECT_TRUE(gpu.isCurrent(missed.vertexBufferHandle().generation));
}

TEST_F(AMaterialTest, TintChangePicksTheOtherProgramAtTheNextDraw) {
    TestMaterial m;
    auto faces = unitQuad();
    m.render(gpu, faces, 0, 2);
    const auto plain = gpu.draws().back().state.program;
    m.nodeTinted = true;
    m.render(gpu, faces, 0, 2);
    const auto tinted = gpu.draws().back().state.program;
    EXPECT_NE(plain, tinted);
    // With the tint unchanged the program must stay put, so the switch happens on a change and not
    // on each tinted draw.
    m.render(gpu, faces, 0, 2);
    EXPECT_EQ(gpu.draws().back().state.program, tinted);
    m.nodeTinted = false;
    m.render(gpu, faces, 0, 2);
    EXPECT_EQ(gpu.draws().back().state.program, plain);
    // Four draws switch programs twice but create two: going back to untinted finds the first
    // program in the cache under its own key.
    EXPECT_EQ(gpu.programsCreated(), 2u);
}

TEST_F(AMaterialTest, BlendFactorsComeFromTheNode) {
    TestMaterial m;
    auto faces = unitQuad();
    m.render(gpu, faces, 0, 2);
    // These are the factors for colour already multiplied by alpha: the result is source +
    // destination * (1 - source alpha). Nothing here sets a blend mode, so this is the default.
    EXPECT_EQ(gpu.draws().back().state.blendSource, platform::gpu::BlendFactor::One);
    EXPECT_EQ(gpu.draws().back().state.blendDestination, platform::gpu::BlendFactor::OneMinusSourceAlpha);
}

TEST_F(AMaterialTest, AbstractOperationsRaiseTheirTexts) {
    Incomplete m;
    std::vector<float> buffer;
    Vertex v;
    Face f(std::make_shared<Vertex>(), std::make_shared<Vertex>(), std::make_shared<Vertex>());
    try {
        m.initProgram(gpu);
        // FAIL returns from the whole test, so once an operation does not raise, the ones after it
        // are not tried.
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "You have to implement initProgram for your material");
    }
    try {
        m.clearAfterRender(gpu);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "You have to implement clearAfterRender for your material");
    }
    try {
        m.addVertex(gpu, buffer, v, nullptr, f);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "You have to implement addVertex for your material");
    }
}

TEST(FillBuffer, FloatCountsPerKind) {
    struct Probe : AMaterial {
        using AMaterial::fillBuffer;
    } m;
    Vertex v(1, 2, 3);
    // The bytes are alpha, red, green, blue from the top: 0x80, 0xFF, 0x00, 0x33. The buffer takes
    // them as red, green, blue, alpha, hence 1, 0, 0x33 / 255 and then 0x80 / 255.
    v.color = 0x80FF0033;
    UV uv(0.25, 0.75);
    Face f(std::make_shared<Vertex>(), std::make_shared<Vertex>(), std::make_shared<Vertex>());
    struct Case {
        std::string_view kind;
        int count;
        std::vector<float> expected;
    };
    // A count beyond what the kind holds is padded: a position gets 1 as its fourth float, as a
    // point needs under a 4 x 4 matrix, and a UV gets zeros. An unknown kind adds nothing and
    // raises nothing.
    const Case cases[] = {
        {AMaterial::VERTEX_POSITION, 2, {1, 2}},
        {AMaterial::VERTEX_POSITION, 3, {1, 2, 3}},
        {AMaterial::VERTEX_POSITION, 4, {1, 2, 3, 1}},
        {AMaterial::VERTEX_UV, 2, {0.25, 0.75}},
        {AMaterial::VERTEX_UV, 3, {0.25, 0.75, 0}},
        {AMaterial::VERTEX_UV, 4, {0.25, 0.75, 0, 0}},
        {AMaterial::VERTEX_COLOR, 3, {1, 0, 0x33 / 255.0f}},
        {AMaterial::VERTEX_COLOR, 4, {1, 0, 0x33 / 255.0f, 0x80 / 255.0f}},
        {"other", 4, {}},
    };
    for (const auto& c : cases) {
        // fillBuffer appends, as addVertex above relies on, so a case needs an empty vector to
        // compare whole.
        std::vector<float> out;
        m.fillBuffer(out, v, &uv, f, c.kind, c.count);
        EXPECT_EQ(out, c.expected) << c.kind << " " << c.count;
    }
}

TEST(Geometry, NumbersClonesAndTexts) {
    Vertex a(1, 2, 3);
    a.color = 0x11223344;
    auto b = a.clone();
    // A clone copies the colour but takes a fresh, higher uid, and has no buffer index yet, which
    // reads as -1.
    EXPECT_GT(b->uid(), a.uid());
    EXPECT_EQ(b->color, a.color);
    EXPECT_EQ(b->bufferIdx, -1);
    EXPECT_DOUBLE_EQ(a.g(), 0x33 / 255.0);
    UV u(0.5, 0.25);
    EXPECT_EQ(u.toString(), "UV: 0.5 / 0.25");
    Face f(std::make_shared<Vertex>(0, 0), std::make_shared<Vertex>(1, 0), std::make_shared<Vertex>(0, 1),
           std::make_shared<UV>(), nullptr, nullptr);
    f.idx = 4;
    Face g = f.clone();
    // The face's idx is not carried over to the clone, while its vertices are copied as new
    // objects and absent UVs stay null.
    EXPECT_EQ(g.idx, 0u);
    EXPECT_NE(g.v1, f.v1);
    EXPECT_TRUE(g.uv1 && !g.uv2);
    const geom::Vector4 n = f.getNormal();
    // The corners lie in the z = 0 plane, so the normal has unit length along z. The absolute
    // value leaves its direction open.
    EXPECT_DOUBLE_EQ(std::abs(n.z), 1);
}

}  // namespace
}  // namespace vexo::materials
