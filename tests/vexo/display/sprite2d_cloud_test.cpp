/*
 * Checks a sprite container of fixed capacity that draws all its children with a single call.
 * Unlike a batch, it computes the corners of each child itself and writes them to a vertex buffer,
 * four vertices per child slot, uploading again when something has changed. The tests draw frames
 * on the recording context, read the slots back from the buffer and turn them into design
 * positions with the matrix of the last draw. They also count uploads and GPU objects, and check
 * what the cloud refuses.
 */
#include "vexo/display/sprite2d_cloud.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/morvo/sprite_clip.hpp"
#include "vexo/support/sprite_fixture.hpp"

namespace vexo::display {
namespace {

using testing::expectNear;

class Sprite2DCloudTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        atlas = sheet(256, 256,
                      {{"a", {0, 0, 20, 30}, {10, 15}, {}}, {"I", {32, 0, 8, 30}, {4, 15}, {}},
                       {"W", {48, 0, 40, 30}, {20, 15}, {}}, {"odd", {96, 0, 21, 21}, {0, 0}, {}}});
        cloud = std::make_shared<Sprite2DCloud>(10, texture(256, 256));
        cloud->setSpriteSheet(atlas);
    }

    std::shared_ptr<morvo::SpriteClip> add(const char* frame = "a") {
        auto s = std::make_shared<morvo::SpriteClip>();
        // The child gets its sheet from the cloud on joining, and setFrameByName does nothing on a
        // sprite without a sheet, so the frame has to be set after this.
        cloud->addChild(s);
        s->setFrameByName(frame);
        return s;
    }

    // The design position of corner `c` (0 top left .. 3 bottom left) of slot `k` in the last
    // uploaded vertex data, through the cloud's matrix of the last draw.
    geom::Point slotCorner(unsigned k, unsigned c) const {
        // Needs a recorded draw. A stored vertex is flat, so z counts as 0 and w as 1: the third
        // column drops out and row[3] is the translation. The division by out[3] gives clip
        // coordinates for toDesign.
        const auto& d = gpu.draws().back();
        const auto& data = gpu.vertexBuffer(d.state.streams[0].buffer).data;
        const float* v = data.data() + (k * 4 + c) * Sprite2DCloud::numFloatsPerVertex;
        double out[4];
        for (unsigned i = 0; i < 4; ++i) {
            const auto row = d.vc(i);
            out[i] = row[0] * v[0] + row[1] * v[1] + row[3];
        }
        return toDesign(out[0] / out[3], out[1] / out[3]);
    }

    const float* slotColor(unsigned k) const {
        const auto& data = gpu.vertexBuffer(gpu.draws().back().state.streams[0].buffer).data;
        // Points at the colour of the slot's first corner: floats 0 to 3 are x, y, u, v, and the
        // eight after them are the colour values. The pointer looks into the buffer's data, so
        // read it before the next draw.
        return data.data() + k * 4 * Sprite2DCloud::numFloatsPerVertex + 4;
    }

    unsigned uploads() const { return gpu.vertexBuffer(gpu.draws().back().state.streams[0].buffer).uploads; }

    std::shared_ptr<materials::texture::TextureAtlas> atlas;
    std::shared_ptr<Sprite2DCloud> cloud;
};

TEST_F(Sprite2DCloudTest, CornersAtTheRatioWithTheFrameOffset) {
    morvo::VexoConfig::ASSET_DPI_RATIO = 1.625;
    auto glyph = add();
    glyph->setPosition(100, 50);
    auto odd = add("odd");
    drawFrame(*cloud);
    ASSERT_EQ(gpu.draws().size(), 1u);
    EXPECT_EQ(gpu.draws()[0].numTriangles(), 4u);
    expectNear(slotCorner(0, 0), {100, 50});
    // The position itself is not scaled by the ratio, the frame is: 100 + 20 * 1.625 = 132.5 and
    // 50 + 30 * 1.625 = 98.75.
    expectNear(slotCorner(0, 2), {132.5, 98.75});
    expectNear(slotCorner(1, 2), {10 * 1.625, 10 * 1.625});  // 21 px: half extent 10

    // Rotation and scale turn the offset with the quad: the frame's registration point (its
    // top left corner here) stays on the sprite's position.
    morvo::VexoConfig::ASSET_DPI_RATIO = 1;
    glyph->setRotation(90);
    glyph->setScaleX(2);
    drawFrame(*cloud);
    expectNear(slotCorner(0, 0), {100, 50});
    // The far corner (20, 30) becomes (40, 30) by the scale, and a quarter turn with y pointing
    // down makes it (-30, 40).
    expectNear(slotCorner(0, 2), {100 - 30, 50 + 40});
}

TEST_F(Sprite2DCloudTest, ANewFrameRewritesTheCornersToo) {
    auto glyph = add("W");
    drawFrame(*cloud);
    expectNear(slotCorner(0, 2), {40, 30});
    glyph->setFrameByName("I");  // same position: only the frame changed
    drawFrame(*cloud);
    expectNear(slotCorner(0, 0), {0, 0});
    // Frame "I" is 8 wide and "W" 40. Had the cloud rewritten corners on movement alone, the new
    // glyph would be stretched over the old width.
    expectNear(slotCorner(0, 2), {8, 30});
}

TEST_F(Sprite2DCloudTest, UnchangedFramesUploadNothing) {
    add();
    add();
    drawFrame(*cloud);
    EXPECT_EQ(uploads(), 1u);
    drawFrame(*cloud);
    EXPECT_EQ(uploads(), 1u);
    // The draw records add up over both frames, while the stats count the current frame, hence 2
    // here and 1 below.
    EXPECT_EQ(gpu.draws().size(), 2u);
    EXPECT_EQ(stats.totalDrawCalls, 1);
    EXPECT_EQ(gpu.indexBuffer(gpu.draws()[0].indices).uploads, 1u);
    cloud->getChildAt(1)->setAlpha(0.5);
    drawFrame(*cloud);
    EXPECT_EQ(uploads(), 2u);
    EXPECT_FLOAT_EQ(slotColor(1)[3], 0.5f);
}

TEST_F(Sprite2DCloudTest, CapacityAndSlots) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(add());
    auto extra = std::make_shared<Sprite2D>();
    // A full cloud answers with null instead of raising, and the sprite stays without a parent.
    EXPECT_EQ(cloud->addChild(extra), nullptr);
    EXPECT_EQ(extra->parent(), nullptr);
    auto own = cloud->getChildAt(9);
    // A child that is already inside takes no extra slot, so the move works on a full cloud too.
    EXPECT_EQ(cloud->addChildAt(own, 0), own);  // moving a child of its own
    EXPECT_EQ(cloud->getChildAt(0), own);

    // A hidden child keeps its slot, drawn fully transparent.
    cloud->getChildAt(3)->setPosition(30, 0);
    cloud->getChildAt(4)->setPosition(40, 0);
    cloud->getChildAt(3)->setVisible(false);
    drawFrame(*cloud);
    // All ten slots are still drawn. Keeping the hidden one means that the children after it stay
    // in their slots, as slot 4 shows.
    EXPECT_EQ(gpu.draws().back().numTriangles(), 20u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(slotColor(3)[k], 0.0f);
    EXPECT_EQ(slotColor(4)[0], 1.0f);
    expectNear(slotCorner(4, 0), {40, 0});

    EXPECT_THROW(Sprite2DCloud(Sprite2DCloud::MAX_CAPACITY + 1, texture(4, 4)), platform::Error);
}

TEST_F(Sprite2DCloudTest, OnlyDirectSpriteChildrenAreDrawn) {
    auto glyph = add();
    auto grandchild = std::make_shared<Sprite2D>(texture(4, 4));
    glyph->addChild(grandchild);
    drawFrame(*cloud);
    EXPECT_EQ(gpu.draws().size(), 1u);
    // Two triangles are the glyph alone; the grandchild has its own texture and takes no slot.
    EXPECT_EQ(gpu.draws()[0].numTriangles(), 2u);

    auto nested = std::make_shared<Sprite2DCloud>(2, texture(4, 4));
    try {
        cloud->addChild(nested);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "You can't nest Sprite2DClouds");
    }
}

TEST_F(Sprite2DCloudTest, EmptyCloudMakesNoGpuObject) {
    drawFrame(*cloud);
    EXPECT_TRUE(gpu.draws().empty());
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    EXPECT_EQ(gpu.livePrograms(), 0u);
    // drawCalls() answers 1 even for an empty cloud, so the recorded draws and numTris() are what
    // show that nothing was drawn.
    EXPECT_EQ(cloud->drawCalls(), 1);
    EXPECT_EQ(cloud->numTris(), 0);
}

TEST_F(Sprite2DCloudTest, WithoutSheetsEachQuadShowsTheWholeTexture) {
    morvo::VexoConfig::ASSET_DPI_RATIO = 1.625;
    auto bare = std::make_shared<Sprite2DCloud>(2, texture(64, 32));
    auto s = std::make_shared<Sprite2D>();
    bare->addChild(s);
    s->setScaleX(2);
    drawFrame(*bare);
    const auto& data = gpu.vertexBuffer(gpu.draws()[0].state.streams[0].buffer).data;
    // A vertex has 12 floats, so index 24 is the bottom right corner of the first slot. Half of 64
    // x 32 is 32 and 16: x is 2 * 32 * 1.625 = 104 with the scale, y is 16 * 1.625 = 26.
    EXPECT_FLOAT_EQ(data[24 + 0], 2 * 32 * 1.625f);  // corner 3 x
    EXPECT_FLOAT_EQ(data[24 + 1], 16 * 1.625f);
    EXPECT_FLOAT_EQ(data[24 + 2], 1.0f);  // u
    EXPECT_FLOAT_EQ(data[24 + 3], 1.0f);  // v
}

TEST_F(Sprite2DCloudTest, DeviceLossRewritesEverything) {
    add()->setPosition(5, 6);
    drawFrame(*cloud);
    loseDevice();
    cloud->handleDeviceLoss();
    gpu.clearRecords();
    drawFrame(*cloud);
    ASSERT_EQ(gpu.draws().size(), 1u);
    const auto& d = gpu.draws()[0];
    EXPECT_TRUE(gpu.isCurrent(d.state.program.generation));
    // The sixth index closes the first quad at its corner 0, so the index data was written again
    // as well.
    EXPECT_EQ(gpu.indexBuffer(d.indices).data[5], 0);
    // The count belongs to the new buffer, which starts from zero: one upload filled it.
    EXPECT_EQ(uploads(), 1u);
    expectNear(slotCorner(0, 0), {5, 6});
}

}  // namespace
}  // namespace vexo::display
