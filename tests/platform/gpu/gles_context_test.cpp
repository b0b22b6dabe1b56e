/*
 * Draws through a real GL context and judges the drawing by single pixels of the frame read back.
 * Several tests build the shared test scene, which yields handles to programs, buffers and a
 * texture, then set state on gpu() and draw. expectScene holds the expected pixels of the whole
 * scene and serves again after a device loss. State set on the context stays until it is changed,
 * so a draw may lean on calls made well before it. The per-frame counters are read after
 * present(), which closes the frame they describe.
 */
#include "platform/gpu/gles_context.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/error.hpp"
#include "platform/picture/picture.hpp"
#include "support/frames.hpp"
#include "support/headless_gl.hpp"
#include "test_scene.hpp"

namespace platform::gpu {
namespace {

using picture::Picture;
using picture::Rgba8;
using testsupport::pixelNear;

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};

class GlesContextTest : public testsupport::GlTest {
protected:
    int width() const override { return testscene::kWidth; }
    int height() const override { return testscene::kHeight; }
};

void expectScene(const Picture& frame) {
    testsupport::SaveFrameOnFailure keep(frame);
    // Triangles: red alone, the half blue over red, the half blue over black.
    EXPECT_TRUE(pixelNear(frame, 15, 15, kRed));
    // Premultiplied blue at half alpha is (0, 0, 0.5, 0.5). Blending with One and
    // OneMinusSourceAlpha keeps half of what lies beneath, so red falls from 255 to about 128 and
    // blue adds about 128; alpha returns to 0.5 + 1 x 0.5 = 1.
    EXPECT_TRUE(pixelNear(frame, 40, 40, Rgba8{128, 0, 128, 255}));
    EXPECT_TRUE(pixelNear(frame, 100, 35, Rgba8{0, 0, 128, 255}));
    EXPECT_TRUE(pixelNear(frame, 120, 120, kBlack));
    // Textured quad: the top row of the texture is the top of the quad.
    EXPECT_TRUE(pixelNear(frame, 160, 20, kRed));
    // Four different corners catch a flip: upside down, red would trade places with blue;
    // mirrored, red would trade with green.
    EXPECT_TRUE(pixelNear(frame, 205, 20, Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(frame, 160, 65, Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(frame, 205, 65, Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(frame, 220, 40, kBlack));
    // Matrices taken from vc[int(attribute)]: each quad where its own registers put it.
    EXPECT_TRUE(pixelNear(frame, 160, 100, kYellow));
    EXPECT_TRUE(pixelNear(frame, 175, 100, kBlack));
    // Were one matrix used for both quads, either this pixel or the one at x = 160 would stay
    // black.
    EXPECT_TRUE(pixelNear(frame, 205, 100, kYellow));
    EXPECT_TRUE(pixelNear(frame, 225, 100, kYellow)) << "the second matrix stretches x by 1.5";
    EXPECT_TRUE(pixelNear(frame, 235, 100, kBlack));
}

TEST_F(GlesContextTest, DrawsBlendedTrianglesATexturedQuadAndIndexedMatrices) {
    const testscene::Scene scene = testscene::build(gpu());
    testscene::draw(gpu(), scene);
    const Picture frame = gpu().readFrame();
    ASSERT_EQ(frame.width(), testscene::kWidth);
    ASSERT_EQ(frame.height(), testscene::kHeight);
    testsupport::saveFrame(frame, "gles_scene");  // for looking at
    expectScene(frame);
    gpu().present();
    // The triangles, the textured quad and both indexed quads need one call each: the two matrices
    // are picked per vertex, so the indexed quads share a draw.
    EXPECT_EQ(gpu().drawCallsLastFrame(), 3u);
}

TEST_F(GlesContextTest, SurfaceMayStartOutsideTheWindowAndTheClearCoversTheWindow) {
    gpu().setStageColor(0x0000FF);
    gpu().configureBackBuffer(128, 64);
    // The place is rounded to whole pixels. From x = -8, 128 - 8 = 120 columns stay in view, 0 to
    // 119; from y = 10 the surface covers rows 10 to 73. The checks sit on both sides of these
    // edges, so an error of one pixel shows.
    gpu().setSurfacePosition(-7.6, 10.2);  // drawn at (-8, 10)
    gpu().clear(0, 1, 0, 1);
    const Picture frame = gpu().readFrame();
    testsupport::SaveFrameOnFailure keep(frame);
    const Rgba8 green{0, 255, 0, 255};
    const Rgba8 stage{0, 0, 255, 255};
    EXPECT_TRUE(pixelNear(frame, 0, 10, green, 0));
    EXPECT_TRUE(pixelNear(frame, 119, 73, green, 0));
    EXPECT_TRUE(pixelNear(frame, 120, 40, stage, 0));
    EXPECT_TRUE(pixelNear(frame, 50, 9, stage, 0));
    EXPECT_TRUE(pixelNear(frame, 50, 74, stage, 0));
    EXPECT_TRUE(pixelNear(frame, 255, 127, stage, 0));
}

TEST_F(GlesContextTest, AProgramThatDoesNotCompileOrLinkRaisesWithItsLog) {
    const char* fragment = "#version 300 es\nprecision highp float;\nout vec4 r;\nvoid main() { r = vec4(1); }\n";
    try {
        // The missing semicolon after vec4(1) is the error that must be reported.
        gpu().createProgram("#version 300 es\nvoid main() { gl_Position = vec4(1) }\n", fragment);
        ADD_FAILURE() << "a broken vertex program compiled";
    } catch (const Error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("vertex program does not compile: "), std::string::npos) << text;
        // The text must run more than five characters past the fixed prefix, so a message without
        // the driver's log fails.
        EXPECT_GT(text.size(), std::string("vertex program does not compile: ").size() + 5) << "the log is missing";
    }
    try {
        // The fragment program reads a value the vertex program never writes.
        gpu().createProgram("#version 300 es\nvoid main() { gl_Position = vec4(0); }\n",
                            "#version 300 es\nprecision highp float;\nin vec4 missing;\nout vec4 r;\n"
                            "void main() { r = missing; }\n");
        ADD_FAILURE() << "mismatched programs linked";
    } catch (const Error& e) {
        // Each shader compiles by itself; only linking sees that the fragment input has no
        // matching vertex output, which GLSL ES 3.00 makes an error when the input is read.
        EXPECT_NE(std::string(e.what()).find("does not link"), std::string::npos) << e.what();
    }
}

TEST_F(GlesContextTest, ATextureAboveTheGpuMaximumRaisesAtCreation) {
    const int limit = gpu().maxTextureSize();
    // OpenGL ES 3.0 guarantees at least 2048, so a smaller value would mean the limit was read
    // wrongly.
    ASSERT_GE(limit, 2048);
    EXPECT_THROW(gpu().createTexture(limit * 2, 2), Error);
    try {
        gpu().createTexture(2, limit * 2);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("exceeds the GPU maximum of " + std::to_string(limit)),
                  std::string::npos);
    }
}

TEST_F(GlesContextTest, ATextureWithoutItsChainStillSamplesWithAMipFilter) {
    const testscene::Scene scene = testscene::build(gpu());
    gpu().clear(0, 0, 0, 1);
    gpu().setVertexConstants(0, testscene::pixelToClip());
    gpu().setBlendFactors(BlendFactor::One, BlendFactor::Zero);
    gpu().setProgram(scene.textureProgram);
    gpu().setVertexStream(0, scene.quad, 0, StreamFormat::Float2);
    gpu().setVertexStream(1, scene.quad, 2, StreamFormat::Float2);
    // In OpenGL ES a texture whose minifying filter reads mip levels is incomplete while levels
    // are missing, and sampling it gives black. This texture lacks its chain, yet asking for
    // MipFilter::Linear must still show its red.
    gpu().setTextureAt(0, scene.texture, SamplerState{MipFilter::Linear, Filter::Linear, Wrap::Repeat});
    gpu().drawTriangles(scene.quadIndices, 0, 2);
    const Picture frame = gpu().readFrame();
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_TRUE(pixelNear(frame, 165, 25, kRed, 2)) << "an incomplete texture samples black";
}

TEST_F(GlesContextTest, ADrawSendsOnlyTheConstantRegistersChangedSinceItsProgramLastTookThem) {
    const testscene::Scene scene = testscene::build(gpu());
    testscene::draw(gpu(), scene);
    gpu().present();
    const unsigned first = gpu().constantRegistersUploadedLastFrame();
    EXPECT_GT(first, 0u);

    // One matrix of the indexed program moves: only its four registers go, and the quad follows.
    gpu().clear(0, 0, 0, 1);
    gpu().setProgram(scene.indexedProgram);
    gpu().setVertexStream(0, scene.indexedQuads, 0, StreamFormat::Float2);
    gpu().setVertexStream(1, scene.indexedQuads, 2, StreamFormat::Float2);
    // Sixteen floats fill registers 4 to 7, the first quad's matrix. Registers 8 to 11 still hold
    // the second matrix from the scene, so they need not be sent and the count below is 4.
    gpu().setVertexConstants(4, testscene::movedQuad(10, 10, 1));
    gpu().drawTriangles(scene.indexedIndices, 0, 4);
    const Picture frame = gpu().readFrame();
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_TRUE(pixelNear(frame, 20, 20, kYellow));
    EXPECT_TRUE(pixelNear(frame, 160, 100, kBlack)) << "the old place of the moved quad";
    EXPECT_TRUE(pixelNear(frame, 225, 100, kYellow)) << "the other matrix is kept";
    gpu().present();
    EXPECT_EQ(gpu().constantRegistersUploadedLastFrame(), 4u);

    // Nothing changed: nothing goes.
    gpu().clear(0, 0, 0, 1);
    // Program, streams and constants are those of the frame before: present() does not reset them.
    gpu().drawTriangles(scene.indexedIndices, 0, 4);
    gpu().present();
    EXPECT_EQ(gpu().constantRegistersUploadedLastFrame(), 0u);
}

// A draw sets again only the vertex layout and index binding that differ from the last draw's: a
// buffer made where a disposed one was (the driver hands out its name again) and an index upload
// between two draws (it binds other indices) must still be read as they now are.
TEST_F(GlesContextTest, ADrawReadsTheBuffersAsTheyAreNowAfterDisposalsAndUploads) {
    testscene::Scene scene = testscene::build(gpu());
    testscene::draw(gpu(), scene);
    gpu().disposeVertexBuffer(scene.quad);
    scene.quad = gpu().createVertexBuffer(4, 4);
    // Four vertices of x, y, u, v make a 64 x 64 square from (150, 50) to (214, 114). It starts
    // below the pixel checked at y = 20, which is therefore black unless the old vertices are
    // still read.
    gpu().uploadVertexBuffer(scene.quad,
                             std::vector<float>{150, 50, 0, 0, 214, 50, 1, 0, 214, 114, 1, 1, 150, 114, 0, 1});
    const auto drawQuad = [&] {
        gpu().setProgram(scene.textureProgram);
        gpu().setVertexStream(0, scene.quad, 0, StreamFormat::Float2);
        gpu().setVertexStream(1, scene.quad, 2, StreamFormat::Float2);
        gpu().setTextureAt(0, scene.texture, SamplerState{MipFilter::None, Filter::Nearest, Wrap::Clamp});
        gpu().drawTriangles(scene.quadIndices, 0, 2);
    };
    gpu().clear(0, 0, 0, 1);
    drawQuad();
    // Other indices bound by an upload, then the quad's again.
    gpu().uploadIndexBuffer(scene.triangleIndices, std::vector<std::uint16_t>{2, 1, 0});
    drawQuad();
    const Picture frame = gpu().readFrame();
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_TRUE(pixelNear(frame, 160, 20, kBlack)) << "where the disposed buffer put the quad";
    EXPECT_TRUE(pixelNear(frame, 160, 60, kRed));
    EXPECT_TRUE(pixelNear(frame, 205, 105, Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(frame, 15, 15, kBlack)) << "the triangles' indices drew nothing";
}

// Samples the texture at the mip level that fc[0].x names, whatever the quad's size on screen.
constexpr const char* kLevelFragment = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
uniform vec4 fc[1];
in vec2 uv;
out vec4 result;
void main() { result = textureLod(fs0, uv, fc[0].x); }
)";

TEST_F(GlesContextTest, UploadsEveryMipLevelAndCompressedDataWhenSupported) {
    // Each of the nine levels of a 256 x 64 texture gets its own colour; drawing each level on its
    // own reads back that colour, so every upload reached its own level.
    const TextureHandle tex = gpu().createTexture(256, 64);
    std::vector<Rgba8> colours;
    for (unsigned level = 0; level < 9; ++level) {
        // 256 x 64 halves down to 1 x 1 in nine levels, the height staying at 1 from level 6 on.
        // At level 8 red is 224 and green 31, so both fit a byte; neighbouring levels differ by 28
        // in each, far above the tolerance of 2 used below.
        const Rgba8 c{static_cast<std::uint8_t>(level * 28), static_cast<std::uint8_t>(255 - level * 28),
                      static_cast<std::uint8_t>(level % 2 ? 200 : 40), 255};
        colours.push_back(c);
        gpu().uploadTexture(tex, Picture(256, 64, 0xFF000000u | c.r << 16 | c.g << 8 | c.b), level);
    }
    const testscene::Scene scene = testscene::build(gpu());
    const ProgramHandle levelProgram = gpu().createProgram(testscene::kTextureVertex, kLevelFragment);
    gpu().setProgram(levelProgram);
    gpu().setBlendFactors(BlendFactor::One, BlendFactor::Zero);
    gpu().setVertexStream(0, scene.quad, 0, StreamFormat::Float2);
    gpu().setVertexStream(1, scene.quad, 2, StreamFormat::Float2);
    // textureLod needs a mip filter to leave the base level; without one, level 0 would be sampled
    // in each draw.
    gpu().setTextureAt(0, tex, SamplerState{MipFilter::Nearest, Filter::Nearest, Wrap::Clamp});
    gpu().setVertexConstants(0, testscene::pixelToClip());
    for (unsigned level = 0; level < 9; ++level) {
        gpu().clear(0, 0, 0, 1);
        const float lod[4] = {static_cast<float>(level), 0, 0, 0};
        gpu().setFragmentConstants(0, lod);
        gpu().drawTriangles(scene.quadIndices, 0, 2);
        const Picture frame = gpu().readFrame();
        testsupport::SaveFrameOnFailure keep(frame);
        EXPECT_TRUE(pixelNear(frame, 180, 40, colours[level], 2)) << "level " << level;
    }
    // Support depends on the GPU, so this part runs only where the format exists. 8 x 8 pixels are
    // four blocks of 4 x 4, at 8 bytes each 32 bytes. Only the upload is tried; nothing is drawn
    // from it.
    if (gpu().supportsCompressedFormat(TextureFormat::CompressedNoAlpha)) {
        const TextureHandle etc = gpu().createTexture(8, 8, TextureFormat::CompressedNoAlpha);
        gpu().uploadCompressedTexture(etc, 0, std::vector<std::uint8_t>(32));
    }
}

TEST_F(GlesContextTest, ALostDeviceComesBackAndOldHandlesTouchNothing) {
    int readies = 0;
    int losses = 0;
    // Set when the fixture's device is already up, so the counts cover just the loss and restore
    // of this test.
    gpu().setReadyHandler([&] { ++readies; });
    gpu().setLostHandler([&] { ++losses; });
    const testscene::Scene before = testscene::build(gpu());

    gpu().simulateLoss();
    EXPECT_EQ(losses, 1);
    EXPECT_THROW(testscene::draw(gpu(), before), Error);
    gpu().restore();
    EXPECT_EQ(readies, 1);

    // Objects do not survive a loss, so the scene is built again on the new device before the old
    // handles are released; in the other order a release that hit a new object would go unseen.
    const testscene::Scene after = testscene::build(gpu());
    // Releasing the dead objects must not release the new ones, whatever names GL reused.
    gpu().disposeVertexBuffer(before.triangles);
    gpu().disposeVertexBuffer(before.quad);
    gpu().disposeIndexBuffer(before.quadIndices);
    gpu().disposeTexture(before.texture);
    gpu().disposeProgram(before.textureProgram);
    testscene::draw(gpu(), after);
    expectScene(gpu().readFrame());
}

}  // namespace
}  // namespace platform::gpu
