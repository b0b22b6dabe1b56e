/*
 * Builds scenes, warms them up, then counts heap allocations over further frames and expects none.
 * The fixture supplies the scene, the world, a clock that moves only when advanced and a GPU whose
 * draws are recorded. A counted frame changes some nodes, advances the clock, steps the world and
 * clears the records, in that order. The counting scope must open after the warm-up, since
 * first-time building may allocate. A draw-call check at the end shows that the scene was really
 * drawn.
 */
#include <gtest/gtest.h>

#include "platform/picture/picture.hpp"
#include "support/allocation_counter.hpp"
#include "vexo/display/particle_system_2d.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/display/sprite2d_cloud.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/batch_clip.hpp"
#include "vexo/morvo/sprite_clip.hpp"
#include "vexo/support/world_fixture.hpp"

namespace vexo::display {
namespace {

class SteadyFrame : public testing::WorldFixture {};

TEST_F(SteadyFrame, StepAndDrawAllocateNothing) {
    std::vector<Node2D::Ptr> groups;
    for (int g = 0; g < 20; ++g) {
        auto group = add<Node2D>(*scene, 10.0 * g, 5.0 * g);
        groups.push_back(group);
        for (int i = 0; i < 20; ++i) {
            if (i % 4 == 0) {
                add<Quad2D>(*group, i, i, 10.0, 10.0);
            } else {
                add<Node2D>(*group, i, i);
            }
        }
    }
    for (int warm = 0; warm < 3; ++warm) {
        world->step();
        // Records are dropped after each step so that they do not pile up and need more room while
        // allocations are counted.
        gpu.clearRecords();
    }
    {
        testsupport::AllocationScope probe;  // the counter sees allocations at all
        auto p = std::make_unique<int>(1);
        // Without this check a counter that missed allocations would make the zero below pass for
        // no reason.
        ASSERT_EQ(probe.count(), 1u);
    }
    testsupport::AllocationScope scope;
    for (int frame = 0; frame < 30; ++frame) {
        // Frame 25, for example, moves group 5 to x 25 and gives group 8 alpha 0.5, so the counted
        // steps handle moved parents, not an idle scene.
        groups[frame % 20]->setX(frame);
        groups[(frame + 3) % 20]->setAlpha(frame % 2 ? 0.5 : 0.75);
        clock->advance(16);
        world->step();
        gpu.clearRecords();
    }
    EXPECT_EQ(scope.count(), 0u);
    // Quads sit at i = 0, 4, 8, 12 and 16, so 20 groups of 5 give 100 draws in the last step; the
    // plain nodes add none.
    EXPECT_EQ(world->statsObject.totalDrawCalls, 100);
}

// Animated sheets alone and side by side, in batches (plain and tinted runs) and in a cloud, and a
// particle system: once built, frames only move numbers.
TEST_F(SteadyFrame, AnimatedSpritesBatchesCloudsAndParticlesAllocateNothing) {
    using namespace materials::texture;
    std::vector<parser::DescriptorFrame> frames;
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back("f" + std::to_string(i));
        // Offset and width differ by frame, so an animation step changes a sprite's placement as
        // well as its texture rectangle: i = 2 starts at x 32, is 16 wide and has offset (2, -2).
        frames.push_back({names.back(), {i * 16.0, 0, 12 + 2.0 * i, 12}, {i * 1.0, -i * 1.0}, {}});
    }
    parser::TexturePackerParser reader;
    auto atlas = std::make_shared<TextureAtlas>(64, 16, parser::AtlasDescriptorWriter::write(frames), reader, 20, true);
    atlas->addAnimation("run", names, true);
    auto texture = Texture2D::textureFromBitmapData(std::make_shared<const platform::picture::Picture>(64, 16, 0xFFFFFFFFu, true));

    auto lone = add<morvo::SpriteClip>(*scene, 50, 50, texture);
    lone->setSpriteSheet(atlas->clone());
    lone->playAnimation("run");
    // Lone sprites side by side, drawn in runs that a hidden or tinted one splits.
    auto row = add<Node2D>(*scene, 0, 400);
    std::vector<std::shared_ptr<morvo::SpriteClip>> side;
    for (int i = 0; i < 6; ++i) {
        side.push_back(add<morvo::SpriteClip>(*row, i * 20.0, 0, texture));
        side.back()->setSpriteSheet(atlas->clone());
        side.back()->playAnimation("run");
    }
    auto batch = add<morvo::BatchClip>(*scene, 100, 100, texture);
    batch->setSpriteSheet(atlas);
    std::vector<std::shared_ptr<morvo::SpriteClip>> inBatch;
    // The run tests fill a draw at 18 sprites, so forty clips need several draws.
    for (int i = 0; i < 40; ++i) {
        inBatch.push_back(add<morvo::SpriteClip>(*batch, i * 20.0, 0));
        inBatch.back()->playAnimation("run");
    }
    auto cloud = add<Sprite2DCloud>(*scene, 100, 300, 10u, texture);
    cloud->setSpriteSheet(atlas);
    std::vector<std::shared_ptr<morvo::SpriteClip>> inCloud;
    for (int i = 0; i < 10; ++i) {
        inCloud.push_back(add<morvo::SpriteClip>(*cloud, i * 20.0, 0));
        inCloud.back()->playAnimation("run");
    }
    utils::ParticleSystemPreset preset;
    add<ParticleSystem2D>(*scene, 600, 400, texture, 30u, preset);

    auto frame = [&](int n) {
        inBatch[n % 40]->setAlpha(n % 2 ? 0.5 : 1);  // tint runs come and go
        inCloud[n % 10]->setX(n);
        inCloud[(n + 5) % 10]->setTint(n % 2 ? 0xFF0000 : 0x00FF00);
        lone->setRotation(n);
        side[n % 6]->setVisible(n % 3 != 0);
        side[(n + 2) % 6]->setTint(n % 2 ? 0xFF0000 : 0xFFFFFF);
        clock->advance(50);  // one frame of the animation each time
        world->step();
        gpu.clearRecords();
    };
    // Warming up builds every program and buffer once (and the fake's records their room).
    for (int n = 0; n < 40; ++n) frame(n);
    testsupport::AllocationScope scope;
    // The indices repeat the warm-up's cycle: n = 41 touches batch clip 1, as n = 1 did.
    for (int n = 40; n < 80; ++n) frame(n);
    EXPECT_EQ(scope.count(), 0u);
    // A lower bound is enough here, because tints and hidden sprites decide how the runs split.
    EXPECT_GE(world->statsObject.totalDrawCalls, 6);
}

}  // namespace
}  // namespace vexo::display
