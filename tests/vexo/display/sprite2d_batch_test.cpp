/*
 * Checks how a batch draws many sprites of one texture with few draw calls. The batch walks its
 * subtree, writes a block of seven vertex constants for each visible sprite and draws up to 18 of
 * them at once from fixed quad geometry; a full block or a change between plain and tinted sprites
 * starts a new draw. The tests read the recorded draws: triangle counts show where runs were cut,
 * and constant registers show the order, frame and colour of the sprites. Others cover joining a
 * batch, nesting, device loss and the geometry shared between batches.
 */
#include "vexo/display/sprite2d_batch.hpp"

#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/sprite2d_batch_material.hpp"
#include "vexo/morvo/batch_clip.hpp"
#include "vexo/support/sprite_fixture.hpp"

namespace vexo::display {
namespace {

using morvo::BatchClip;
using testing::expectNear;

class Sprite2DBatchTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        // Frame "a" is 20 x 30 with an offset of half its size, which brings its top left corner
        // onto the sprite's position. Frame "b" is 16 x 16 with no offset. The different widths
        // let a test tell from the constants which sprite was drawn.
        atlas = sheet(256, 256, {{"a", {0, 0, 20, 30}, {10, 15}, {}}, {"b", {32, 0, 16, 16}, {0, 0}, {}}});
        batch = std::make_shared<BatchClip>(texture(256, 256));
        batch->setSpriteSheet(atlas);
    }

    std::shared_ptr<Sprite2D> add(Node2D& parent) {
        auto s = std::make_shared<Sprite2D>();
        parent.addChild(s);
        return s;
    }

    // Triangles of each draw call.
    std::vector<unsigned> runs() const {
        // Covers all draws since the records were last cleared, so a test that draws a second
        // frame calls clearRecords() first.
        std::vector<unsigned> r;
        for (const auto& d : gpu.draws()) r.push_back(d.numTriangles());
        return r;
    }

    std::string fragmentOf(std::size_t draw) const {
        return gpu.program(gpu.draws()[draw].state.program).fragmentSource;
    }

    std::shared_ptr<materials::texture::TextureAtlas> atlas;
    std::shared_ptr<BatchClip> batch;
};

TEST_F(Sprite2DBatchTest, FortySpritesMakeRunsOf18) {
    for (int i = 0; i < 40; ++i) add(*batch);
    drawFrame(*batch);
    // 40 sprites split into 18 + 18 + 4, at two triangles each. Sprite k of a run owns registers
    // 7k to 7k + 6, so a full run fills 18 * 7 = 126 of them.
    EXPECT_EQ(runs(), (std::vector<unsigned>{36, 36, 8}));
    EXPECT_EQ(stats.totalDrawCalls, 3);
    EXPECT_EQ(stats.totalTris, 80);
    // Registers of the last sprite of a full run end at 125.
    EXPECT_EQ(gpu.draws()[0].vc(7 * 17 + 6), (std::array<float, 4>{0, 0, 20.0f / 256, 30.0f / 256}));
}

TEST_F(Sprite2DBatchTest, AChangeOfTintStateEndsTheRun) {
    std::vector<std::shared_ptr<Sprite2D>> sprites;
    for (int i = 0; i < 11; ++i) sprites.push_back(add(*batch));
    sprites[5]->setTint(0xFF0000);
    drawFrame(*batch);
    // Five plain sprites, the tinted one, then five plain ones. Drawing order has to be kept, so
    // the last five cannot join the first run although they use the same program.
    ASSERT_EQ(runs(), (std::vector<unsigned>{10, 2, 10}));
    EXPECT_EQ(gpu.draws()[0].state.program, gpu.draws()[2].state.program);
    EXPECT_NE(gpu.draws()[0].state.program, gpu.draws()[1].state.program);
    EXPECT_NE(fragmentOf(1).find("t * vMultipliers + vec4(vOffsets.rgb * t.a"), std::string::npos);
    EXPECT_EQ(fragmentOf(0).find("vMultipliers +"), std::string::npos);
    // Register 4 of a sprite's block holds its colour multipliers: tint 0xFF0000 at full alpha
    // gives 1, 0, 0, 1.
    EXPECT_EQ(gpu.draws()[1].vc(4), (std::array<float, 4>{1, 0, 0, 1}));

    // Alpha back at "1" is 0.9999: still tinted.
    sprites[5]->setTint(0xFFFFFF);
    sprites[5]->setAlpha(0.5);
    sprites[5]->setAlpha(1);
    gpu.clearRecords();
    drawFrame(*batch);
    EXPECT_EQ(runs(), (std::vector<unsigned>{10, 2, 10}));

    // Fading the batch tints every sprite: one run, tinted.
    batch->setAlpha(0.5);
    gpu.clearRecords();
    drawFrame(*batch);
    // All 11 sprites are now in the same state, so nothing cuts the run. The first sprite's own
    // alpha is 1, and its multiplier shows the batch's 0.5.
    ASSERT_EQ(runs(), (std::vector<unsigned>{22}));
    EXPECT_NE(fragmentOf(0).find("* vMultipliers"), std::string::npos);
    EXPECT_FLOAT_EQ(gpu.draws()[0].vc(4)[3], 0.5f);
}

TEST_F(Sprite2DBatchTest, WalkOrderAndHiddenSubtrees) {
    auto first = add(*batch);
    auto nested = add(*first);
    nested->setFrameByName("b");
    auto group = std::make_shared<Node2D>();
    batch->addChild(group);
    auto hiddenInGroup = add(*group);
    auto last = add(*batch);
    last->setFrameByName("b");
    drawFrame(*batch);
    ASSERT_EQ(runs(), (std::vector<unsigned>{8}));
    // Parent, its child, the group's sprite, then the next sibling.
    EXPECT_FLOAT_EQ(gpu.draws()[0].vc(6)[2], 20.0f / 256);
    EXPECT_FLOAT_EQ(gpu.draws()[0].vc(13)[2], 16.0f / 256);
    EXPECT_FLOAT_EQ(gpu.draws()[0].vc(20)[2], 20.0f / 256);
    EXPECT_FLOAT_EQ(gpu.draws()[0].vc(27)[2], 16.0f / 256);

    group->setVisible(false);
    gpu.clearRecords();
    drawFrame(*batch);
    // Hiding the group removes its sprite from the constants as well, leaving three sprites and
    // six triangles.
    EXPECT_EQ(runs(), (std::vector<unsigned>{6}));
}

TEST_F(Sprite2DBatchTest, CornersScaleFrameAndOffsetByTheRatio) {
    morvo::VexoConfig::ASSET_DPI_RATIO = 1.625;
    add(*batch);
    drawFrame(*batch);
    const auto& d = gpu.draws()[0];
    expectNear(corner(d, 0, -1, -1), {0, 0});
    // 20 * 1.625 = 32.5 and 30 * 1.625 = 48.75. The offset must be scaled by the same ratio, or
    // the top left corner would leave (0, 0).
    expectNear(corner(d, 0, 1, 1), {32.5, 48.75});

    morvo::VexoConfig::ASSET_DPI_RATIO = 1;
    auto moved = add(*batch);
    moved->setPosition(100, 200);
    gpu.clearRecords();
    drawFrame(*batch);
    // The second argument is the register where the sprite's block starts, so 7 picks the second
    // sprite.
    expectNear(corner(gpu.draws()[0], 7, -1, -1), {100, 200});
    expectNear(corner(gpu.draws()[0], 7, 1, 1), {120, 230});
}

TEST_F(Sprite2DBatchTest, GeometryIs18QuadsOfOwnCorners) {
    add(*batch);
    drawFrame(*batch);
    const auto& vb = gpu.vertexBuffer(gpu.draws()[0].state.streams[2].buffer);
    // 18 quads of six vertices each, with no corner shared between triangles; the indices
    // therefore simply count from 0 to 107.
    ASSERT_EQ(vb.info.numVertices, 108u);
    ASSERT_EQ(vb.info.floatsPerVertex, 8u);
    // Vertex 6 starts copy 1: corner 1 at (-1, -1), uv (0, 0), registers 7, 11, 12, 13.
    const std::vector<float> v6(vb.data.begin() + 48, vb.data.begin() + 56);
    EXPECT_EQ(v6, (std::vector<float>{-1, -1, 0, 0, 7, 11, 12, 13}));
    EXPECT_EQ(gpu.indexBuffer(gpu.draws()[0].indices).data.size(), 108u);
    EXPECT_EQ(gpu.indexBuffer(gpu.draws()[0].indices).data[107], 107);
}

TEST_F(Sprite2DBatchTest, EmptyBatchDrawsNothing) {
    drawFrame(*batch);
    EXPECT_TRUE(gpu.draws().empty());
    EXPECT_EQ(stats.totalDrawCalls, 0);
}

TEST_F(Sprite2DBatchTest, SpritesTakeTheBatchSheetAndTexture) {
    auto s = add(*batch);
    ASSERT_TRUE(s->spriteSheet());
    EXPECT_NE(s->spriteSheet(), atlas);  // a clone of its own
    EXPECT_EQ(s->texture(), batch->texture());

    // Added below a plain node that is already in the batch.
    auto group = std::make_shared<Node2D>();
    batch->addChild(group);
    auto deep = add(*group);
    EXPECT_TRUE(deep->spriteSheet());
    EXPECT_EQ(deep->texture(), batch->texture());
}

TEST_F(Sprite2DBatchTest, ASpriteThatJoinedWithoutASheetShowsTheWholeTexture) {
    // Placed below a group before the group joined the batch: it has neither sheet nor texture.
    auto group = std::make_shared<Node2D>();
    auto s = add(*group);
    batch->addChild(group);
    // Joining through a parent hands nothing down to sprites already below it, unlike adding a
    // sprite to a node that is in the batch.
    EXPECT_FALSE(s->spriteSheet());
    drawFrame(*batch);
    ASSERT_EQ(runs(), (std::vector<unsigned>{2}));
    EXPECT_EQ(gpu.draws()[0].vc(6), (std::array<float, 4>{0, 0, 1, 1}));
    // Without a frame the quad is centred on the position at full texture size, so its bottom
    // right corner is at 256 / 2 = 128 both ways.
    expectNear(corner(gpu.draws()[0], 0, 1, 1), {128, 128});
}

TEST_F(Sprite2DBatchTest, NoBatchAnywhereBelowABatch) {
    const auto refused = [](const std::function<void()>& f) {
        try {
            f();
            // A call that does not throw yields this text, which then fails the comparison with
            // the expected message.
            return std::string("no error");
        } catch (const platform::Error& e) {
            return std::string(e.what());
        }
    };
    auto inner = std::make_shared<BatchClip>(texture(4, 4));
    EXPECT_EQ(refused([&] { batch->addChild(inner); }), "You can't nest Sprite2DBatches");

    auto group = std::make_shared<Node2D>();
    batch->addChild(group);
    EXPECT_EQ(refused([&] { group->addChild(inner); }), "You can't nest Sprite2DBatches");
    // The refusal comes before anything is linked, so the tree is unchanged and inner can be used
    // again below.
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_EQ(inner->parent(), nullptr);

    auto holder = std::make_shared<Node2D>();
    holder->addChild(inner);
    // The check looks through the whole subtree that joins: holder is a plain node, but it carries
    // a batch.
    EXPECT_EQ(refused([&] { group->addChild(holder); }), "You can't nest Sprite2DBatches");
    EXPECT_EQ(holder->parent(), nullptr);

    EXPECT_EQ(refused([&] { batch->material().render(gpu, batch->faceList(), 0, 2); }),
              "please call renderBatch for this material");
}

TEST_F(Sprite2DBatchTest, DeviceLossRebuildsGeometryAndPrograms) {
    add(*batch);
    drawFrame(*batch);
    loseDevice();
    // The batch has to let go of its old handles; the next draw then makes new ones, and each must
    // belong to the current device generation.
    batch->handleDeviceLoss();
    gpu.clearRecords();
    drawFrame(*batch);
    ASSERT_EQ(runs(), (std::vector<unsigned>{2}));
    const auto& d = gpu.draws()[0];
    EXPECT_TRUE(gpu.isCurrent(d.state.program.generation));
    EXPECT_TRUE(gpu.isCurrent(d.state.textures[0].texture.generation));
    EXPECT_TRUE(gpu.isCurrent(d.indices.generation));
}

// Every batch draws the same quads: the batches of one device draw from one copy of them, which
// goes back to the device with the last batch, and a new device gets a copy of its own.
TEST_F(Sprite2DBatchTest, BatchesOfOneDeviceShareTheirQuads) {
    const std::size_t buffersBefore = gpu.liveVertexBuffers();
    auto other = std::make_shared<BatchClip>(texture(64, 64));
    other->setSpriteSheet(atlas);
    add(*batch);
    add(*other);
    drawFrame(*batch);
    drawFrame(*other);
    ASSERT_EQ(gpu.draws().size(), 2u);
    EXPECT_EQ(gpu.draws()[0].state.streams[0].buffer, gpu.draws()[1].state.streams[0].buffer);
    EXPECT_EQ(gpu.draws()[0].indices, gpu.draws()[1].indices);
    // Two batches have drawn, but a single vertex buffer was added.
    EXPECT_EQ(gpu.liveVertexBuffers(), buffersBefore + 1);

    loseDevice();
    other->handleDeviceLoss();  // the batch missed the loss: it finds out at its next draw
    gpu.clearRecords();
    drawFrame(*other);
    // The batch still refers to quads of the lost device here. It must notice that and take the
    // copy that other has just made, not create a second one.
    drawFrame(*batch);
    ASSERT_EQ(gpu.draws().size(), 2u);
    EXPECT_TRUE(gpu.isCurrent(gpu.draws()[0].state.streams[0].buffer.generation));
    EXPECT_EQ(gpu.draws()[0].state.streams[0].buffer, gpu.draws()[1].state.streams[0].buffer);

    const std::size_t buffersNow = gpu.liveVertexBuffers();
    other->dispose();
    EXPECT_EQ(gpu.liveVertexBuffers(), buffersNow);  // the batch still draws from it
    batch->dispose();
    // The last user releases the buffer, exactly once, as the count of repeated disposals
    // confirms.
    EXPECT_EQ(gpu.liveVertexBuffers(), buffersNow - 1);
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);
}

}  // namespace
}  // namespace vexo::display
