/*
 * Drives particle systems with a hand-set clock and scripted random values, then reads back what
 * they sent to a recording GPU context. A system takes its random values when it is built, so a
 * script has to be in force before the constructor runs. Each frame sets the clock, steps the node
 * and then draws it; the step settles how many particles are born and whether a burst is over, and
 * the draw builds the buffers if they are missing and sets the constants. The last test covers the
 * colour arithmetic on its own.
 */
#include "vexo/display/particle_system_2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"
#include "platform/gpu/recording_context.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/utils/color_util.hpp"
#include "vexo/utils/number_util.hpp"

namespace vexo::display {
namespace {

using materials::ParticleSystemMaterial;
using materials::texture::Texture2D;
using platform::gpu::RecordingContext;
using utils::ParticleSystemPreset;
using utils::ScopedRandomSource;
using utils::ScriptedRandomSource;

std::shared_ptr<Texture2D> texture(int w = 32, int h = 32) {
    return Texture2D::textureFromBitmapData(std::make_shared<platform::picture::Picture>(w, h, 0xFFFFFFFF));
}

// The nine draws of one particle, in their order: angle, speed, start mix, end mix, x, y, start
// size, end size, life.
std::vector<double> draws(double angle, double speed, double startMix, double endMix, double x, double y,
                          double startSize, double endSize, double life) {
    // The order is the contract: a scripted source hands out bare numbers, so a value in the wrong
    // place silently becomes another property. Each is a fraction of its range, as a speed of 0.5
    // between 100 and 200 gives 150.
    return {angle, speed, startMix, endMix, x, y, startSize, endSize, life};
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { gpu.request(); }

    // Steps the system at `ms` on the clock, then draws it.
    void frameAt(ParticleSystem2D& system, std::int64_t ms) {
        // The clock has to move before the step, because the step reads the age of the system from
        // it and the draw then uses that age.
        clock->set(ms);
        system.stepNode(0, 0);
        system.drawNode(gpu, camera, true, stats);
    }
    // The number of triangles of the last draw, or -1 when the last frame drew nothing.
    int lastDrawTriangles(std::size_t drawsBefore) const {
        // The context keeps the draws of earlier frames, so an unchanged count is the sign that
        // this frame drew nothing; back() alone would return an old draw.
        if (gpu.draws().size() == drawsBefore) return -1;
        return static_cast<int>(gpu.draws().back().numTriangles());
    }

    // Systems are built at 1000, not 0, so an age counted from the build differs from the plain
    // clock reading: a frame at 1040 has an age of 40.
    platform::ScopedManualClock clock{1000};
    // With one value in the script, each random property lands in the middle of its range unless a
    // test installs its own source.
    ScriptedRandomSource halves{{0.5}};
    // Declared after the source it installs, so it is destroyed first and the source outlives its
    // use.
    ScopedRandomSource random{halves};
    RecordingContext gpu;
    Camera2D camera{1300, 768};
    utils::StatsObject stats;
};

TEST_F(ParticleSystemTest, ParticlesAreBornOneEverySpawnDelay) {
    ParticleSystem2D system(texture(), 30, ParticleSystemPreset{});
    // The count is 1 straight after building, yet the first step at age 0 brings it to 0, as the
    // first case below shows.
    EXPECT_EQ(system.activeParticles, 1u);
    struct Case {
        std::int64_t ms;  // since the system was built
        unsigned drawn;
    };
    // Births are 10 ms apart and a particle counts once its birth time has passed, so the count is
    // the age divided by 10, rounded up and capped at 30: 10 ms gives 1, 11 ms gives 2, 95 ms
    // gives 10, and 291 ms reaches the full 30.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{95, 10}, Case{290, 29},
                         Case{291, 30}, Case{5000, 30}}) {
        const std::size_t before = gpu.draws().size();
        frameAt(system, 1000 + c.ms);
        EXPECT_EQ(system.activeParticles, c.drawn) << c.ms;
        EXPECT_EQ(system.numTris(), static_cast<int>(2 * c.drawn)) << c.ms;
        EXPECT_EQ(lastDrawTriangles(before), c.drawn ? static_cast<int>(2 * c.drawn) : -1) << c.ms;
    }
}

TEST_F(ParticleSystemTest, WithoutSpawnDelayAllAreBornAtOnceAndResetKeepsThat) {
    ParticleSystemPreset preset;
    preset.spawnDelay = 0;
    ParticleSystem2D system(texture(), 12, preset);
    EXPECT_EQ(system.activeParticles, 12u);
    // Birth times are relative to the build: they are 0 although the clock stands at 1000.
    for (const auto& p : system.particleList()) EXPECT_EQ(p.vertices[0]->startTime, 0);
    frameAt(system, 1000);
    EXPECT_EQ(lastDrawTriangles(0), 24);
    // A reset must not bring the count back to 1 (nor divide by the zero delay at the next step).
    system.reset();
    EXPECT_EQ(system.activeParticles, 12u);
    frameAt(system, 1000);
    EXPECT_EQ(system.activeParticles, 12u);
    EXPECT_EQ(lastDrawTriangles(0), 24);
}

TEST_F(ParticleSystemTest, ABurstCompletesOnceAfterTheLastLife) {
    ParticleSystemPreset preset;
    preset.minLife = 0;
    preset.maxLife = 1000;
    std::vector<double> script;
    // With lives ranging from 0 to 1000 these fractions become 100, 200 and 150 ms. The particle
    // that dies last is the second one, not the last born, so taking the end of the final particle
    // would give 170 instead of 210.
    for (double life : {0.1, 0.2, 0.15}) {
        const auto one = draws(0, 0, 0, 0, 0, 0, 0, 0, life);
        script.insert(script.end(), one.begin(), one.end());
    }
    ScriptedRandomSource lives(script);
    // Replaces the fixture's source for the rest of this test, and must stand before the system
    // that draws from it.
    ScopedRandomSource scope(lives);
    ParticleSystem2D system(texture(), 3, preset, true);
    EXPECT_DOUBLE_EQ(system.lastParticleDeathTime, 210);  // the largest of 100, 10 + 200, 20 + 150

    int completions = 0;
    system.addEventListener(events::NodeEventKind::Complete, [&](const events::NodeEvent& e) {
        ++completions;
        EXPECT_EQ(e.target, &system);
    });
    // Age 210 equals the last death time and still draws all three particles; the burst ends one
    // millisecond later, when the age is past it.
    frameAt(system, 1210);
    EXPECT_FALSE(system.burstDone);
    EXPECT_EQ(lastDrawTriangles(0), 6);
    std::size_t before = gpu.draws().size();
    frameAt(system, 1211);
    EXPECT_TRUE(system.burstDone);
    EXPECT_EQ(lastDrawTriangles(before), -1);
    // A further frame after the end must not send the event again.
    frameAt(system, 1500);
    EXPECT_EQ(completions, 1);

    // The reset takes the clock's present time as the new start, so the second run ends at 2211,
    // again 211 ms in, and reports its own completion.
    clock->set(2000);
    system.reset();
    EXPECT_FALSE(system.burstDone);
    before = gpu.draws().size();
    frameAt(system, 2100);
    EXPECT_EQ(lastDrawTriangles(before), 6);
    frameAt(system, 2211);
    EXPECT_EQ(completions, 2);
}

TEST_F(ParticleSystemTest, RepeatingSystemsNeverComplete) {
    ParticleSystem2D system(texture(), 2, ParticleSystemPreset{});
    int completions = 0;
    system.addEventListener(events::NodeEventKind::Complete, [&](const events::NodeEvent&) { ++completions; });
    // An age of 99 seconds is far past both births, and both particles are still drawn.
    frameAt(system, 100000);
    EXPECT_FALSE(system.burstDone);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(lastDrawTriangles(0), 4);
}

TEST_F(ParticleSystemTest, VertexRecordsHoldEachParticlesStartValues) {
    ParticleSystemPreset preset;
    preset.startColor = 0xFFFFFF;
    preset.startColorVariance = 0xFFFF00;
    preset.endColor = 0x000000;
    preset.endColorVariance = 0x0000FF;
    preset.minStartPosition = {-10, 4};
    preset.maxStartPosition = {10, 8};
    preset.minStartSize = 1;
    preset.maxStartSize = 3;
    preset.minEndSize = 4;
    preset.maxEndSize = 8;
    preset.minSpeed = 100;
    preset.maxSpeed = 200;
    preset.minEmitAngle = 0;
    preset.maxEmitAngle = 180;
    preset.minLife = 100;
    preset.maxLife = 300;
    // Particle 0 points straight down, particle 1 along +x.
    std::vector<double> script = draws(0, 0.5, 0.5, 1, 0.25, 0.5, 0.5, 0.25, 0.5);
    // Angle 0.5 of 180 is 90 degrees, and the speed is a hair under its maximum of 200, within the
    // tolerance used below.
    const auto second = draws(0.5, 1 - 1e-12, 0, 0, 0, 0, 0, 0, 0);
    script.insert(script.end(), second.begin(), second.end());
    ScriptedRandomSource values(script);
    ScopedRandomSource scope(values);
    ParticleSystem2D system(texture(32, 32), 2, preset);
    frameAt(system, 1015);

    const auto& data = system.material->vertexData();
    // Two particles, four corners each, 20 floats per corner. Apart from the corner offset and
    // texture coordinates in floats 0 to 3, the four corners of a particle repeat the same values.
    ASSERT_EQ(data.size(), 2u * 4 * 20);
    EXPECT_EQ(system.material->indexData(), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    const float corners[4][4] = {{-16, -16, 0, 0}, {16, -16, 1, 0}, {16, 16, 1, 1}, {-16, 16, 0, 1}};
    for (int c = 0; c < 4; ++c) {
        const float* v = &data[c * 20];
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(v[k], corners[c][k]) << "corner " << c << " float " << k;
        // birth 0, life 200, sizes 2 and 5, velocity (0, 150), start (-5, 6)
        const float rest[16] = {0, 200, 2, 5, 0, 150, -5, 6, 1, 1, 127 / 255.0f, 1, 0, 0, 1, 0};
        // Floats 4 to 19 are birth, life, start size, end size, velocity, start position, start
        // colour and end colour, the colours with alpha last. The stream offsets checked in the
        // constants test cut the record at these same places.
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(v[4 + k], rest[k], 1e-5) << "corner " << c << " float " << 4 + k;
    }
    const float* p1 = &data[4 * 20];
    EXPECT_FLOAT_EQ(p1[4], 10);  // born one spawn delay later
    EXPECT_NEAR(p1[8], 200, 1e-3);  // along +x
    EXPECT_NEAR(p1[9], 0, 1e-3);
}

TEST_F(ParticleSystemTest, EachFrameSetsOnlyTheConstants) {
    ParticleSystem2D system(texture(), 4, ParticleSystemPreset{});
    system.setPosition(100, 50);
    // Gravity changes between the two frames without touching the vertex data, so the second draw
    // must carry the new value while the buffers keep their single upload.
    system.gravity = {3, -7};
    frameAt(system, 1040);
    system.gravity = {0, 9};
    frameAt(system, 1500);
    ASSERT_EQ(gpu.draws().size(), 2u);
    const auto& last = gpu.draws().back();
    // The age in milliseconds, 1500 - 1000, is repeated in all four components.
    EXPECT_EQ(last.vc(4), (std::array<float, 4>{500, 500, 500, 500}));
    EXPECT_EQ(last.vc(5), (std::array<float, 4>{0, 9, 0, 1}));
    // Registers 0-3: the node's world matrix followed by the camera's perspective product.
    float rows[16];
    geom::Matrix4::product(system.worldModelMatrix, camera.getViewProjectionMatrix(false)).copyRowsTo(rows);
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(last.vc(r)[k], rows[r * 4 + k]);
    EXPECT_EQ(gpu.vertexBuffer(system.material->vertexBufferHandle()).uploads, 1u);
    EXPECT_EQ(gpu.indexBuffer(system.material->indexBufferHandle()).uploads, 1u);
    // Six streams of the 20-float record, the texture on unit 0, and all unbound after the draw.
    const unsigned offsets[6] = {0, 2, 4, 8, 12, 16};
    // These streams are read from the state stored with the draw; the current state further down
    // shows what is left bound afterwards.
    for (unsigned s = 0; s < 6; ++s) EXPECT_EQ(last.state.streams[s].floatOffset, offsets[s]) << s;
    EXPECT_TRUE(last.state.textures[0].texture);
    EXPECT_FALSE(gpu.currentState().streams[5].buffer);
    EXPECT_FALSE(gpu.currentState().textures[0].texture);
}

TEST_F(ParticleSystemTest, NodeColourDoesNotReachTheParticles) {
    ParticleSystem2D plain(texture(), 4, ParticleSystemPreset{});
    ParticleSystem2D tinted(texture(), 4, ParticleSystemPreset{});
    tinted.setTint(0x00FF00);
    tinted.setAlpha(0.5);
    frameAt(plain, 1100);
    frameAt(tinted, 1100);
    const auto& a = gpu.draws()[0];
    const auto& b = gpu.draws()[1];
    // Both systems were built at the same clock time and stand at the same place, so tint and
    // alpha are the one difference that could show in the registers or the vertices.
    EXPECT_EQ(a.state.vc, b.state.vc);
    EXPECT_EQ(a.state.fc, b.state.fc);
    EXPECT_EQ(a.state.program, b.state.program);
    EXPECT_EQ(plain.material->vertexData(), tinted.material->vertexData());
}

TEST_F(ParticleSystemTest, FourProgramsByModeAndAlphaKind) {
    auto straight = texture();
    // Set before the system first draws, since the program is chosen by the alpha kind of the
    // texture.
    straight->hasPremultipliedAlpha = false;
    ParticleSystem2D repeating(texture(), 1, ParticleSystemPreset{});
    ParticleSystem2D burst(texture(), 1, ParticleSystemPreset{}, true);
    ParticleSystem2D repeatingStraight(straight, 1, ParticleSystemPreset{});
    ParticleSystem2D again(texture(), 1, ParticleSystemPreset{});
    for (auto* s : {&repeating, &burst, &repeatingStraight, &again}) frameAt(*s, 1100);
    const auto& d = gpu.draws();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_NE(d[0].state.program, d[1].state.program);
    EXPECT_NE(d[0].state.program, d[2].state.program);
    // Same mode and same alpha kind share one program, even between separate systems.
    EXPECT_EQ(d[0].state.program, d[3].state.program);
    // The wrap to the start of a life is done by fract in the vertex program; a burst program must
    // lack it, or finished particles would start again.
    EXPECT_NE(gpu.program(d[0].state.program).vertexSource.find("fract"), std::string::npos);
    EXPECT_EQ(gpu.program(d[1].state.program).vertexSource.find("fract"), std::string::npos);
    // The colour's alpha component appears in the fragment program for premultiplied textures but
    // not for straight ones.
    EXPECT_NE(gpu.program(d[0].state.program).fragmentSource.find("v0.a"), std::string::npos);
    EXPECT_EQ(gpu.program(d[2].state.program).fragmentSource.find("v0.a"), std::string::npos);
}

TEST_F(ParticleSystemTest, DeviceLossRebuildsAndDisposeFreesTheTexture) {
    auto tex = texture();
    ParticleSystem2D system(tex, 3, ParticleSystemPreset{});
    frameAt(system, 1100);
    const auto firstData = system.material->vertexData();
    gpu.simulateLoss();
    gpu.restore();
    // The shader cache is told before the system, so the next draw does not pick up a program from
    // the lost device.
    materials::shader::ShaderCache::getInstance().handleDeviceLoss();  // as the world does
    system.handleDeviceLoss();
    EXPECT_TRUE(system.material->vertexData().empty());
    EXPECT_FALSE(tex->texture);
    frameAt(system, 1200);
    // The particles keep their start values through a loss; drawing new ones would make the effect
    // jump.
    EXPECT_EQ(system.material->vertexData(), firstData);  // the same random values, built again
    EXPECT_EQ(gpu.liveVertexBuffers(), 1u);
    ASSERT_TRUE(tex->texture);

    // Disposing releases the GPU texture even though the test still holds the texture object.
    system.dispose();
    EXPECT_FALSE(tex->texture);
    EXPECT_EQ(gpu.liveTextures(), 0u);
    EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    EXPECT_EQ(gpu.liveIndexBuffers(), 0u);
}

TEST_F(ParticleSystemTest, ALossCallOnALiveDeviceReleasesInsteadOfLeaking) {
    // The stage makes this call at every change of game size, while the device lives.
    ParticleSystem2D system(texture(), 3, ParticleSystemPreset{});
    // Each frame uploads again what the previous round released, so a handle forgotten without
    // being released would push the live counts to 2 in the second round.
    for (int i = 0; i < 3; ++i) {
        frameAt(system, 1100 + i);
        EXPECT_EQ(gpu.liveTextures(), 1u);
        EXPECT_EQ(gpu.liveVertexBuffers(), 1u);
        system.handleDeviceLoss();
        EXPECT_EQ(gpu.liveTextures(), 0u);
        EXPECT_EQ(gpu.liveVertexBuffers(), 0u);
    }
}

TEST_F(ParticleSystemTest, CapacityIsBoundedBySixteenBitIndices) {
    try {
        ParticleSystem2D tooMany(texture(), ParticleSystem2D::MAX_CAPACITY + 1, ParticleSystemPreset{});
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), ParticleSystem2D::CAPACITY_ERROR);
    }
    ParticleSystemPreset preset;
    preset.spawnDelay = 0;
    ParticleSystem2D most(texture(), ParticleSystem2D::MAX_CAPACITY, preset);
    frameAt(most, 1100);
    EXPECT_EQ(lastDrawTriangles(0), static_cast<int>(2 * ParticleSystem2D::MAX_CAPACITY));
    // The last corner of particle i has index 4i + 3, so 65535 belongs to particle 16383: 16384
    // particles use up the whole 16-bit range, and one more would wrap round to index 0.
    EXPECT_EQ(most.material->indexData().back(), 65535);

    // Zero capacity is valid: the system builds and steps but issues no draw.
    ParticleSystem2D none(texture(), 0, preset);
    const std::size_t before = gpu.draws().size();
    frameAt(none, 1100);
    EXPECT_EQ(lastDrawTriangles(before), -1);
    EXPECT_EQ(none.numTris(), 0);
}

TEST(ColorUtil, ChannelsAndMixes) {
    using utils::ColorUtil;
    // Channels are cut, not rounded: halfway from 255 to 0 is 127.5, which becomes 0x7F. Ratios
    // outside 0 to 1 are clamped, as the next two lines show.
    EXPECT_EQ(ColorUtil::mixColors(0xFFFFFF, 0xFFFF00, 0.5), 0xFFFF7Fu);
    EXPECT_EQ(ColorUtil::mixColors(0xFFFFFF, 0xFFFF00, 2), 0xFFFF00u);
    EXPECT_EQ(ColorUtil::mixColors(0xFFFFFF, 0xFFFF00, -1), 0xFFFFFFu);
    // Each channel moves by itself: 0x10 rises a quarter of 0x20 to 0x18, 0x20 stays, and 0x30
    // falls to 0x28.
    EXPECT_EQ(ColorUtil::mixColors(0x102030, 0x302010, 0.25), 0x182028u);
    EXPECT_EQ(ColorUtil::hex2rgb(0xD60612), (ColorUtil::Rgb{0xD6, 0x06, 0x12}));
    EXPECT_EQ(ColorUtil::rgb2hex(255.9, 1.5, 0.99), 0xFF0100u);
    EXPECT_DOUBLE_EQ(ColorUtil::r(0xFF0000), 1);
    EXPECT_DOUBLE_EQ(ColorUtil::g(0x00FF00), 1);
    // Channels come back as fractions of 255: 0x33 is 51, and 51 / 255 = 0.2.
    EXPECT_DOUBLE_EQ(ColorUtil::b(0x000033), 0.2);
    EXPECT_EQ(ColorUtil::colorWithAlphaFromColor(0x123456, 0.5), 0x7F123456u);
}

}  // namespace
}  // namespace vexo::display
