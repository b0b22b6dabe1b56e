// Every kind of drawable through a change of game size, a device loss and the world's disposal:
// each GPU object is released once at most, and nothing of a lost device is used again (the GPU
// layer raises on such a use).

#include <gtest/gtest.h>

#include "platform/picture/picture.hpp"
#include "vexo/display/particle_system_2d.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/display/sprite2d_cloud.hpp"
#include "vexo/morvo/batch_clip.hpp"
#include "vexo/morvo/sprite_clip.hpp"
#include "vexo/support/world_fixture.hpp"

namespace vexo::display {
namespace {

using materials::texture::Texture2D;

std::shared_ptr<Texture2D> picture(int w, int h) {
    return Texture2D::textureFromBitmapData(std::make_shared<const platform::picture::Picture>(w, h, 0xFFFFFFFF, true));
}

class GpuLifetime : public testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        add<Quad2D>(*scene, 100, 100, 50.0, 20.0);

        // One texture shared by a lone sprite, a batch and a cloud, as the texture cache shares it.
        auto shared = picture(32, 32);
        add<Sprite2D>(*scene, 200, 100, shared);
        auto batch = add<morvo::BatchClip>(*scene, 300, 100, shared);
        add<morvo::SpriteClip>(*batch, 0, 0);
        add<morvo::SpriteClip>(*batch, 40, 0)->setAlpha(0.5);
        auto cloud = add<Sprite2DCloud>(*scene, 400, 100, 4u, shared);
        add<morvo::SpriteClip>(*cloud, 0, 0);
        add<morvo::SpriteClip>(*cloud, 40, 0);

        auto masked = add<Sprite2D>(*scene, 500, 100, picture(16, 16));
        masked->setMask(std::make_shared<Sprite2D>(picture(16, 16)));
        utils::ParticleSystemPreset preset;
        add<ParticleSystem2D>(*scene, 600, 100, picture(8, 8), 5u, preset);
    }
};

TEST_F(GpuLifetime, EachObjectIsReleasedOnceAtMost) {
    world->step();
    const std::size_t textures = gpu.liveTextures();
    const std::size_t vertexBuffers = gpu.liveVertexBuffers();
    const std::size_t indexBuffers = gpu.liveIndexBuffers();
    ASSERT_GT(textures, 0u);

    // A change of game size: the stage drops every GPU object while the device lives, and what it
    // drops is released, not leaked (the next frame makes it again).
    for (int resize = 0; resize < 3; ++resize) {
        scene->handleDeviceLoss();
        world->updateBound();
        world->step();
    }
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);
    EXPECT_EQ(gpu.liveTextures(), textures);
    EXPECT_EQ(gpu.liveVertexBuffers(), vertexBuffers);
    EXPECT_EQ(gpu.liveIndexBuffers(), indexBuffers);

    // A real loss: the next frame rebuilds everything on the new device.
    gpu.simulateLoss();
    gpu.restore();
    const unsigned drawsBefore = static_cast<unsigned>(gpu.draws().size());
    world->step();
    EXPECT_GT(gpu.draws().size(), drawsBefore);
    world->step();
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);

    world->dispose();
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    EXPECT_EQ(gpu.liveIndexBuffers(), 0u);
    EXPECT_EQ(gpu.livePrograms(), 0u);
}

}  // namespace
}  // namespace vexo::display
