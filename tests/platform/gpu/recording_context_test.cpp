/*
 * Drives the recording context, which stands in for a GPU by keeping uploads, state and draws in
 * memory, and pins down the rules its callers rely on: bad ranges raise Error, a draw keeps its
 * own copy of the state, disposals are counted, and handles end with their device. request()
 * brings the device up; simulateLoss() and restore() then replace it with one of a new generation.
 * State stays in the context between calls, so the order of calls within a test matters, while the
 * fixture gives each of its tests a fresh context.
 */
#include "platform/gpu/recording_context.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/error.hpp"

namespace platform::gpu {
namespace {

using picture::Picture;
using picture::Rgba8;

class RecordingContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handlers go in before request(), so the first device is counted too and readies is 1
        // when a test body starts.
        gpu.setReadyHandler([this] { ++readies; });
        gpu.setLostHandler([this] { ++losses; });
        gpu.request();
    }

    RecordingContext gpu;
    int readies = 0;
    int losses = 0;
};

TEST_F(RecordingContextTest, BuffersKeepWhatWasUploaded) {
    const VertexBufferHandle vb = gpu.createVertexBuffer(3, 2);
    const std::vector<float> all{1, 2, 3, 4, 5, 6};
    gpu.uploadVertexBuffer(vb, all);
    const std::vector<float> last{9, 9};
    // The third argument counts vertices, not floats: at two floats each, vertex 2 starts at float
    // 4, so only the last pair changes.
    gpu.uploadVertexBuffer(vb, last, 2);  // re-upload of part
    EXPECT_EQ(gpu.vertexBuffer(vb).data, (std::vector<float>{1, 2, 3, 4, 9, 9}));
    EXPECT_EQ(gpu.vertexBuffer(vb).uploads, 2u);

    const IndexBufferHandle ib = gpu.createIndexBuffer(6);
    const std::vector<std::uint16_t> quad{0, 1, 2, 0, 2, 3};
    gpu.uploadIndexBuffer(ib, quad);
    EXPECT_EQ(gpu.indexBuffer(ib).data, quad);

    // The buffer holds three vertices, and three more from vertex 1 would end at 4. In the next
    // checks three floats are one and a half vertices, and six indices from index 1 would end at 7
    // of 6.
    EXPECT_THROW(gpu.uploadVertexBuffer(vb, all, 1), Error) << "past the end";
    EXPECT_THROW(gpu.uploadVertexBuffer(vb, std::vector<float>{1, 2, 3}), Error) << "not whole vertices";
    EXPECT_THROW(gpu.uploadIndexBuffer(ib, quad, 1), Error);
    EXPECT_THROW(gpu.createVertexBuffer(0, 4), Error);

    gpu.disposeVertexBuffer(vb);
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    EXPECT_THROW(gpu.uploadVertexBuffer(vb, all), Error) << "used after dispose";
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);
    gpu.disposeVertexBuffer(vb);  // twice: nothing happens, but it is counted
    EXPECT_EQ(gpu.objectsDisposed(), 1u);
    EXPECT_EQ(gpu.repeatedDisposals(), 1u);
}

TEST_F(RecordingContextTest, ADrawKeepsTheStateItUsed) {
    const ProgramHandle a = gpu.createProgram("vertex a", "fragment a");
    const ProgramHandle b = gpu.createProgram("vertex b", "fragment b");
    EXPECT_EQ(gpu.program(b).fragmentSource, "fragment b");
    const VertexBufferHandle vb = gpu.createVertexBuffer(4, 6);
    const IndexBufferHandle ib = gpu.createIndexBuffer(6);
    const TextureHandle tex = gpu.createTexture(4, 4);

    gpu.setProgram(a);
    gpu.setVertexStream(0, vb, 0, StreamFormat::Float2);
    gpu.setVertexStream(1, vb, 2, StreamFormat::Float4);
    const float m[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight floats fill registers 4 and 5, four floats each, which is why vc(5) later reads 5, 6,
    // 7, 8.
    gpu.setVertexConstants(4, m);
    gpu.setFragmentConstants(0, std::span(m, 4));
    gpu.setTextureAt(0, tex, SamplerState{MipFilter::Linear, Filter::Linear, Wrap::Repeat});
    gpu.setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    // The second argument counts triangles: starting at triangle 1 is recorded as first index 1 x
    // 3 = 3.
    gpu.drawTriangles(ib, 1, 1);

    gpu.setProgram(b);  // constants are context state: they carry over to the next program
    const float v[4] = {9, 9, 9, 9};
    gpu.setVertexConstants(127, v);
    gpu.clearVertexStream(1);
    gpu.drawTriangles(ib, 0, 2);
    gpu.drawTriangles(ib, 0, 0);  // nothing to draw: no draw call

    ASSERT_EQ(gpu.draws().size(), 2u);
    // Read only after program b was set, register 127 written and stream 1 cleared. The record
    // still shows program a, zeros and buffer vb, so later changes do not reach a draw already
    // made.
    const auto& first = gpu.draws()[0];
    EXPECT_EQ(first.state.program, a);
    EXPECT_EQ(first.firstIndex, 3u);
    EXPECT_EQ(first.numTriangles(), 1u);
    EXPECT_EQ(first.vc(5), (std::array<float, 4>{5, 6, 7, 8}));
    EXPECT_EQ(first.vc(127), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(first.fc(0), (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(first.state.streams[1].buffer, vb);
    EXPECT_EQ(first.state.streams[1].floatOffset, 2u);
    EXPECT_EQ(first.state.textures[0].texture, tex);
    EXPECT_EQ(first.state.textures[0].sampler.mip, MipFilter::Linear);
    EXPECT_EQ(first.state.blendDestination, BlendFactor::OneMinusSourceAlpha);

    const auto& second = gpu.draws()[1];
    EXPECT_EQ(second.state.program, b);
    EXPECT_EQ(second.vc(4), (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(second.vc(127), (std::array<float, 4>{9, 9, 9, 9}));
    EXPECT_FALSE(second.state.streams[1].buffer);
}

// A draw its maker holds back: it goes out, with the state it was held with, before the first verb
// that could change what the device does, or as the holding scope ends; a loss forgets it.
TEST_F(RecordingContextTest, AHeldDrawGoesOutBeforeTheNextVerbOrAtTheScopesEnd) {
    const ProgramHandle a = gpu.createProgram("vertex a", "fragment a");
    const ProgramHandle b = gpu.createProgram("vertex b", "fragment b");
    const IndexBufferHandle ib = gpu.createIndexBuffer(6);
    // A minimal maker of held draws. The context calls drawHeld when the draw goes out, and
    // triangles is read only then, so the object must stay alive and keep its values while it is
    // held.
    struct Run : HeldDraw {
        IndexBufferHandle ib;
        unsigned triangles = 1;
        void drawHeld(Context& context) override { context.drawTriangles(ib, 0, triangles); }
    } run;
    run.ib = ib;
    EXPECT_FALSE(gpu.holdingAllowed());
    {
        const Context::HoldingScope scope(gpu);
        {
            // Scopes nest: the end of the inner one does not end holding, which lasts until the
            // outer one closes.
            const Context::HoldingScope inner(gpu);
            EXPECT_TRUE(gpu.holdingAllowed());
        }
        EXPECT_TRUE(gpu.holdingAllowed());
        gpu.setProgram(a);
        gpu.holdDraw(run);
        EXPECT_TRUE(gpu.draws().empty());
        // Its maker takes it back to add to it, and holds it again.
        EXPECT_TRUE(gpu.resumeHeldDraw(run));
        // The first resume already took the draw back, so there is nothing left to resume. With
        // triangles raised to 2 before it is held again, both triangles go out as a single draw.
        EXPECT_FALSE(gpu.resumeHeldDraw(run));
        run.triangles = 2;
        gpu.holdDraw(run);
        gpu.setProgram(b);  // the verb comes after the held draw, which keeps program a
        ASSERT_EQ(gpu.draws().size(), 1u);
        EXPECT_EQ(gpu.draws()[0].state.program, a);
        EXPECT_EQ(gpu.draws()[0].numTriangles(), 2u);
        EXPECT_TRUE(gpu.draws()[0].held);
        // Held under program b now, with no verb after it, so the close of the scope sends it out
        // and the count goes from 1 to 2.
        gpu.holdDraw(run);
        EXPECT_EQ(gpu.draws().size(), 1u);
    }
    ASSERT_EQ(gpu.draws().size(), 2u);
    EXPECT_EQ(gpu.draws()[1].state.program, b);
    EXPECT_FALSE(gpu.holdingAllowed());

    // The loss drops this draw. Neither restore() nor an explicit release brings it back, so the
    // count stays at 2.
    gpu.holdDraw(run);
    gpu.simulateLoss();
    EXPECT_EQ(gpu.heldDraw(), nullptr);
    gpu.restore();
    gpu.releaseHeldDraw();
    EXPECT_EQ(gpu.draws().size(), 2u);
}

TEST_F(RecordingContextTest, MisuseRaises) {
    const ProgramHandle p = gpu.createProgram("v", "f");
    const VertexBufferHandle vb = gpu.createVertexBuffer(4, 4);
    const IndexBufferHandle ib = gpu.createIndexBuffer(6);
    const float one[4] = {};
    EXPECT_THROW(gpu.drawTriangles(ib, 0, 2), Error) << "no program";
    // Set before the range checks because EXPECT_THROW sees only the type of the error: without a
    // program the draws below would raise for that reason alone.
    gpu.setProgram(p);
    // Triangles 1 and 2 would need indices 3 to 8, but the buffer has only 0 to 5.
    EXPECT_THROW(gpu.drawTriangles(ib, 1, 2), Error) << "past the index buffer";
    EXPECT_THROW(gpu.drawTriangles(IndexBufferHandle{}, 0, 1), Error);
    EXPECT_THROW(gpu.setVertexConstants(128, one), Error);
    EXPECT_THROW(gpu.setFragmentConstants(28, one), Error);
    EXPECT_THROW(gpu.setVertexConstants(0, std::span(one, 3)), Error);
    EXPECT_THROW(gpu.setVertexStream(8, vb, 0, StreamFormat::Float2), Error);
    // Four floats from offset 2 would be floats 2 to 5 of a vertex that has only 0 to 3.
    EXPECT_THROW(gpu.setVertexStream(0, vb, 2, StreamFormat::Float4), Error) << "reads past the vertex";
    EXPECT_THROW(gpu.setTextureAt(8, gpu.createTexture(2, 2), {}), Error);

    // Disposed objects drop out of the state, so no draw reads them.
    gpu.setVertexStream(3, vb, 0, StreamFormat::Float4);
    gpu.disposeVertexBuffer(vb);
    EXPECT_FALSE(gpu.currentState().streams[3].buffer);
    gpu.disposeProgram(p);
    EXPECT_THROW(gpu.drawTriangles(ib, 0, 2), Error);
    EXPECT_TRUE(gpu.draws().empty());
}

TEST_F(RecordingContextTest, TexturesCheckSizeAtCreationAndKeepEachLevel) {
    gpu.setMaxTextureSize(2048);
    try {
        gpu.createTexture(4096, 16);
        ADD_FAILURE() << "a texture above the limit was made";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "texture of 4096 x 16 pixels exceeds the GPU maximum of 2048 pixels");
    }
    EXPECT_NO_THROW(gpu.createTexture(2048, 2048));

    const TextureHandle tex = gpu.createTexture(8, 4);
    // Green all over but for one red pixel at the top left. Level 3 comes back red, so an upload
    // cuts the level's size out of the picture's corner and does not scale the picture down.
    Picture work(8, 4, 0xFF00FF00);
    work.set(0, 0, Rgba8{255, 0, 0, 255});
    gpu.uploadTexture(tex, work, 0);
    gpu.uploadTexture(tex, work, 3);  // the top-left 1 x 1 of the work picture
    const auto& record = gpu.texture(tex);
    // The chain goes on until both sides are 1: 8 x 4, 4 x 2, 2 x 1, 1 x 1. That makes levels 0 to
    // 3, so level 4 is refused below.
    EXPECT_EQ(record.info.levels, 4u);
    EXPECT_EQ(record.levels.at(0).width(), 8);
    EXPECT_EQ(record.levels.at(3).width(), 1);
    EXPECT_EQ(record.levels.at(3).height(), 1);
    EXPECT_EQ(record.levels.at(3).at(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_THROW(gpu.uploadTexture(tex, work, 4), Error) << "no such level";
    EXPECT_THROW(gpu.uploadTexture(tex, Picture(4, 4), 0), Error) << "picture too small";
    EXPECT_THROW(gpu.createTexture(0, 4), Error);
}

TEST_F(RecordingContextTest, CompressedUploadChecksSupportAndSize) {
    const TextureHandle tex = gpu.createTexture(8, 8, TextureFormat::CompressedAlpha);
    EXPECT_THROW(gpu.uploadTexture(tex, Picture(8, 8), 0), Error);
    // 8 x 8 pixels are 2 x 2 blocks, which at 16 bytes each take 64 bytes; 32 is half of that.
    EXPECT_THROW(gpu.uploadCompressedTexture(tex, 0, std::vector<std::uint8_t>(32)), Error) << "4 blocks of 16";
    gpu.uploadCompressedTexture(tex, 0, std::vector<std::uint8_t>(64));
    gpu.uploadCompressedTexture(tex, 3, std::vector<std::uint8_t>(16));  // 1 x 1 still takes a block
    EXPECT_EQ(gpu.texture(tex).compressedLevels.size(), 2u);

    gpu.setCompressedSupport(false);
    EXPECT_FALSE(gpu.supportsCompressedFormat(TextureFormat::CompressedNoAlpha));
    // The same upload passed above, so support is checked at each upload and not just when the
    // texture is made.
    EXPECT_THROW(gpu.uploadCompressedTexture(tex, 0, std::vector<std::uint8_t>(64)), Error);
    EXPECT_THROW(gpu.uploadCompressedTexture(gpu.createTexture(4, 4), 0, std::vector<std::uint8_t>(8)), Error);
}

TEST_F(RecordingContextTest, ALossKillsEveryHandleAndNeverTouchesTheNewDevice) {
    const VertexBufferHandle oldBuffer = gpu.createVertexBuffer(4, 4);
    const ProgramHandle oldProgram = gpu.createProgram("v", "f");
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(oldBuffer.generation, gpu.generation());

    gpu.simulateLoss();
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(gpu.isLost());
    EXPECT_FALSE(gpu.isReady());
    EXPECT_THROW(gpu.createVertexBuffer(4, 4), Error) << "verbs raise while lost";
    EXPECT_THROW(gpu.clear(0, 0, 0), Error);
    gpu.disposeVertexBuffer(oldBuffer);  // allowed, does nothing

    gpu.restore();
    EXPECT_EQ(readies, 2);
    EXPECT_EQ(gpu.devicesCreated(), 2u);
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u) << "objects went with the device";
    const VertexBufferHandle newBuffer = gpu.createVertexBuffer(4, 4);
    EXPECT_NE(newBuffer.generation, oldBuffer.generation);

    // Disposing of a stale handle is quiet, so an owner may release its objects after a loss
    // without asking whether the device changed. Using one raises, as the last two checks show.
    gpu.disposeVertexBuffer(oldBuffer);
    gpu.disposeProgram(oldProgram);
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u) << "a stale handle released nothing";
    EXPECT_EQ(gpu.objectsDisposed(), 0u);
    EXPECT_EQ(gpu.repeatedDisposals(), 0u) << "a handle of a lost device is no second disposal";
    EXPECT_THROW(gpu.setProgram(oldProgram), Error);
    EXPECT_THROW(gpu.uploadVertexBuffer(oldBuffer, std::vector<float>(4)), Error);
}

TEST_F(RecordingContextTest, BackBufferAndPlaceSurviveALoss) {
    gpu.configureBackBuffer(819, 484);
    gpu.setSurfacePosition(-7.64, -2);
    gpu.simulateLoss();
    gpu.restore();
    EXPECT_EQ(gpu.backBufferWidth(), 819);
    // The place is kept as given, fraction included, with no rounding to whole pixels.
    EXPECT_DOUBLE_EQ(gpu.surfaceX(), -7.64);
    EXPECT_THROW(gpu.configureBackBuffer(0, 10), Error);
}

TEST(RecordingContext, AFailedRequestReportsOrRaises) {
    RecordingContext gpu;
    gpu.failNextRequest("no GPU here");
    EXPECT_THROW(gpu.request(), Error);
    EXPECT_FALSE(gpu.isReady());

    std::string reported;
    // With an error handler set, the failure goes to it and request() returns; without one it
    // raises, as above. Each failNextRequest covers one request, so the third succeeds.
    gpu.setErrorHandler([&](const std::string& why) { reported = why; });
    gpu.failNextRequest("still none");
    gpu.request();
    EXPECT_EQ(reported, "still none");
    gpu.request();
    EXPECT_TRUE(gpu.isReady());
}

TEST(RecordingContext, CountsDrawCallsPerFrameAndRecordsFrames) {
    RecordingContext gpu;
    gpu.request();
    const ProgramHandle p = gpu.createProgram("v", "f");
    const IndexBufferHandle ib = gpu.createIndexBuffer(3);
    gpu.setProgram(p);
    gpu.clear(0.25f, 0.5f, 1.0f);
    // The index buffer was never filled; a draw needs only a range that fits its size.
    gpu.drawTriangles(ib, 0, 1);
    gpu.drawTriangles(ib, 0, 1);
    gpu.present();
    EXPECT_EQ(gpu.drawCallsLastFrame(), 2u);
    // present() takes the count and starts again at zero, so a frame without draws reports 0. The
    // list of clears is not emptied and still holds its one entry after two frames.
    gpu.present();
    EXPECT_EQ(gpu.drawCallsLastFrame(), 0u);
    EXPECT_EQ(gpu.presents(), 2u);
    ASSERT_EQ(gpu.clears().size(), 1u);
    EXPECT_FLOAT_EQ(gpu.clears()[0].g, 0.5f);
    EXPECT_THROW(gpu.readFrame(), Error);
}

}  // namespace
}  // namespace platform::gpu
