/*
 * Checks the quad node against a recording GPU context, which keeps buffers, draw records and
 * object counts instead of producing pixels. A test adds quads to the scene, steps the world to
 * make them draw, then reads what was uploaded or bound. Between steps it changes colours, loses
 * the device or disposes nodes, to pin down when buffers are written, rebuilt and released.
 */
#include "vexo/display/quad2d.hpp"

#include <gtest/gtest.h>

#include "vexo/support/world_fixture.hpp"

namespace vexo::display {
namespace {

using platform::gpu::BlendFactor;
using platform::gpu::StreamFormat;

class Quad2DTest : public testing::WorldFixture {
protected:
    // Needs at least one recorded draw: call it after a step that drew something.
    const platform::gpu::RecordingContext::DrawRecord& lastDraw() { return gpu.draws().back(); }
    // Returns a copy of the vertex data, so a result taken before a later step can be compared
    // with the data after it.
    std::vector<float> uploaded(const Quad2D& q) {
        return gpu.vertexBuffer(q.material()->vertexBufferHandle()).data;
    }
};

TEST_F(Quad2DTest, NewQuadCornersAndColours) {
    auto q = add<Quad2D>(*scene, 650, 384, 100.0, 50.0);
    EXPECT_EQ(q->width(), 100);
    EXPECT_EQ(q->topLeftColor(), 0xFFFF0000u);
    world->step();
    // Each vertex is x, y, r, g, b, a, in the order top left, top right, bottom right, bottom
    // left. Positions are relative to the centre: 100 x 50 gives -50..50 and -25..25.
    EXPECT_EQ(uploaded(*q), (std::vector<float>{-50, -25, 1, 0, 0, 1,  //
                                                50,  -25, 0, 1, 0, 1,  //
                                                50,  25,  0, 0, 1, 1,  //
                                                -50, 25,  1, 1, 0, 1}));
    EXPECT_EQ(gpu.indexBuffer(q->material()->indexBufferHandle()).data,
              (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(world->statsObject.totalDrawCalls, 1);
    EXPECT_EQ(world->statsObject.totalTris, 2);
}

TEST_F(Quad2DTest, DrawStateStreamsConstantsAndBlend) {
    auto q = add<Quad2D>(*scene, 100, 200, 100.0, 50.0);
    world->step();
    ASSERT_EQ(gpu.draws().size(), 1u);
    const auto& d = lastDraw();
    EXPECT_EQ(d.state.blendSource, BlendFactor::SourceAlpha);
    EXPECT_EQ(d.state.blendDestination, BlendFactor::OneMinusSourceAlpha);
    EXPECT_EQ(d.state.streams[0].floatOffset, 0u);
    EXPECT_EQ(d.state.streams[0].format, StreamFormat::Float2);
    EXPECT_EQ(d.state.streams[1].floatOffset, 2u);
    EXPECT_EQ(d.state.streams[1].format, StreamFormat::Float4);
    EXPECT_EQ(d.numTriangles(), 2u);
    // vc0-3 hold the clip matrix by rows: the quad's centre lands where the camera puts (100, 200).
    const float p[4] = {0, 0, 0, 1};
    float clip[4];
    for (unsigned r = 0; r < 4; ++r) {
        const auto row = d.vc(r);
        clip[r] = row[0] * p[0] + row[1] * p[1] + row[2] * p[2] + row[3] * p[3];
    }
    // The design centre (650, 384) maps to clip (0, 0): x is (100 - 650) / 650 = -0.84615, and y,
    // which points up in clip space, is (384 - 200) / 384 = 0.47917.
    EXPECT_NEAR(clip[0] / clip[3], -0.84615, 1e-5);
    EXPECT_NEAR(clip[1] / clip[3], 0.47917, 1e-5);
    // After the draw the streams are unbound again.
    EXPECT_FALSE(gpu.currentState().streams[0].buffer);
    EXPECT_FALSE(gpu.currentState().streams[1].buffer);
}

TEST_F(Quad2DTest, NodeAlphaAndTintDoNotReachTheColours) {
    auto q = add<Quad2D>(*scene, 650, 384, 100.0, 50.0);
    world->step();
    const auto program = lastDraw().state.program;
    const auto colours = uploaded(*q);
    q->setAlpha(0.5);
    q->setTint(0xFF0000);
    world->step();
    EXPECT_EQ(uploaded(*q), colours);
    EXPECT_EQ(lastDraw().state.program, program);
    // Alpha 0 does have an effect: the node is skipped altogether, although 0.5 changed nothing in
    // its colours.
    q->setAlpha(0);
    gpu.clearRecords();
    world->step();
    EXPECT_TRUE(gpu.draws().empty());
}

TEST_F(Quad2DTest, ColourSetAfterTheFirstDrawIsUploadedAtTheNext) {
    auto q = add<Quad2D>(*scene, 650, 384, 100.0, 50.0);
    world->step();
    q->setBottomRightColor(0x80202725);
    // The setter itself sends nothing; the count rises at the next step, and a further step
    // without a change leaves it alone.
    EXPECT_EQ(gpu.vertexBuffer(q->material()->vertexBufferHandle()).uploads, 1u);
    world->step();
    const auto data = uploaded(*q);
    EXPECT_EQ(gpu.vertexBuffer(q->material()->vertexBufferHandle()).uploads, 2u);
    // Vertex 2 is the bottom right corner and six floats make a vertex, so 2 * 6 + 2 is its red
    // and 2 * 6 + 5 its alpha.
    EXPECT_FLOAT_EQ(data[2 * 6 + 2], 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(data[2 * 6 + 5], 0x80 / 255.0f);
    world->step();
    EXPECT_EQ(gpu.vertexBuffer(q->material()->vertexBufferHandle()).uploads, 2u);
}

TEST_F(Quad2DTest, ADeviceLossRebuildsWithTheColoursLastSet) {
    auto q = add<Quad2D>(*scene, 650, 384, 100.0, 50.0);
    world->step();
    const unsigned disposed = gpu.objectsDisposed();
    gpu.simulateLoss();
    // Set while the device is lost, so the rebuild must start from the node's own colours. Red of
    // the top left corner was 1 by default and has to come back as 0.
    q->setTopLeftColor(0xFF000000);
    gpu.restore();
    world->step();  // would raise if anything of the old device were used
    EXPECT_TRUE(gpu.isCurrent(q->material()->vertexBufferHandle().generation));
    EXPECT_FLOAT_EQ(uploaded(*q)[2], 0);
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u);
    EXPECT_EQ(gpu.objectsDisposed(), disposed);  // nothing released on the new device in the old one's name
}

TEST_F(Quad2DTest, ResizingReleasesWhatItForgets) {
    for (int i = 0; i < 3; ++i) add<Quad2D>(*scene, 100.0 * i, 100, 10.0, 10.0);
    world->step();
    const unsigned disposed = gpu.objectsDisposed();
    for (int resize = 0; resize < 4; ++resize) {
        // What the stage does on a change of game size, on a live context.
        scene->handleDeviceLoss();
        world->updateBound();
        world->step();
        EXPECT_EQ(gpu.liveVertexBuffers(), 3u);
        EXPECT_EQ(gpu.liveIndexBuffers(), 3u);
    }
    // Three quads with a vertex and an index buffer each make 6 releases per round, 24 over the
    // four rounds. The shared program is not among them.
    EXPECT_EQ(gpu.objectsDisposed(), disposed + 4 * 6);
    EXPECT_EQ(gpu.livePrograms(), 1u);  // one program serves every quad
}

TEST_F(Quad2DTest, DisposeReleasesTheBuffers) {
    auto q = add<Quad2D>(*scene, 650, 384, 100.0, 50.0);
    world->step();
    // Disposing also takes the node out of its parent, not just its buffers off the device.
    q->dispose();
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    EXPECT_EQ(gpu.liveIndexBuffers(), 0u);
    EXPECT_EQ(scene->numChildren(), 0u);
    EXPECT_EQ(q->drawCalls(), 0);
}

}  // namespace
}  // namespace vexo::display
