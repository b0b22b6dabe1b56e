// The particle programs on a real GPU: where the vertex program puts a particle, how big and in
// what colour, checked in the pixels of a headless frame (design units are pixels here).

#include <gtest/gtest.h>

#include "platform/base/clock.hpp"
#include "support/frames.hpp"
#include "support/headless_gl.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/particle_system_2d.hpp"
#include "vexo/utils/number_util.hpp"

namespace vexo::display {
namespace {

using materials::texture::Texture2D;
using platform::picture::Picture;
using platform::picture::Rgba8;
using utils::ParticleSystemPreset;

// The lit pixels of one row: their first and one past their last x (0, 0 when none).
std::pair<int, int> litSpan(const Picture& frame, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < frame.width(); ++x) {
        if (frame.at(x, y).r > 100 || frame.at(x, y).b > 100) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

double spanCentre(const std::pair<int, int>& span) { return (span.first + span.second) / 2.0; }

class ParticlePixelsTest : public testsupport::GlTest {
protected:
    // Two particles born at 0 moving along +x at 100 units per life: particle 0 lives 100 ms on the
    // row y = 34, particle 1 lives 400 ms on the row y = 94. The node stands at (50, 64).
    static ParticleSystemPreset twoLives() {
        ParticleSystemPreset p;
        p.spawnDelay = 0;
        p.minSpeed = p.maxSpeed = 100;
        p.minEmitAngle = p.maxEmitAngle = 90;
        p.startColor = p.startColorVariance = p.endColor = p.endColorVariance = 0xFFFFFF;
        p.startAlpha = p.endAlpha = 1;
        p.minStartSize = p.maxStartSize = p.minEndSize = p.maxEndSize = 1;
        p.minStartPosition = {0, -30};
        p.maxStartPosition = {0, 30};
        p.minLife = 100;
        p.maxLife = 400;
        return p;
    }

    std::unique_ptr<ParticleSystem2D> make(const ParticleSystemPreset& preset, bool burst, std::vector<double> script) {
        utils::ScriptedRandomSource values(std::move(script));
        utils::ScopedRandomSource scope(values);
        auto texture = Texture2D::textureFromBitmapData(std::make_shared<Picture>(8, 8, 0xFFFFFFFF));
        auto system = std::make_unique<ParticleSystem2D>(texture, 2, preset, burst);
        system->setPosition(50, 64);
        return system;
    }

    Picture frameAt(ParticleSystem2D& system, std::int64_t ms, const std::string& name) {
        clock->set(ms);
        system.stepNode(0, 0);
        gpu().clear(0, 0, 0, 1);
        system.drawNode(gpu(), camera, true, stats);
        Picture frame = gpu().readFrame();
        testsupport::saveFrame(frame, name);
        return frame;
    }

    // Per particle: angle, speed, start mix, end mix, x, y, start size, end size, life.
    static std::vector<double> shortThenLong() {
        return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 - 1e-9, 0, 0, 1 - 1e-9};
    }

    platform::ScopedManualClock clock{0};
    Camera2D camera{256, 128};
    utils::StatsObject stats;
};

TEST_F(ParticlePixelsTest, RepeatingParticlesWrapToTheirStart) {
    auto system = make(twoLives(), false, shortThenLong());
    {
        const Picture frame = frameAt(*system, 25, "particles_repeat_25ms");
        testsupport::SaveFrameOnFailure keep(frame);
        EXPECT_NEAR(spanCentre(litSpan(frame, 34)), 50 + 25, 0.6);   // a quarter of the short life
        EXPECT_NEAR(spanCentre(litSpan(frame, 94)), 50 + 6.25, 0.6);  // 25 of 400 ms
        EXPECT_EQ(litSpan(frame, 34).second - litSpan(frame, 34).first, 8);  // 8 x 8 texture, size 1
    }
    {
        // Three and a quarter short lives: the fractional part brings it back to a quarter.
        const Picture frame = frameAt(*system, 325, "particles_repeat_325ms");
        testsupport::SaveFrameOnFailure keep(frame);
        EXPECT_NEAR(spanCentre(litSpan(frame, 34)), 50 + 25, 0.6);
        EXPECT_NEAR(spanCentre(litSpan(frame, 94)), 50 + 81.25, 0.6);
    }
}

TEST_F(ParticlePixelsTest, BurstParticlesStayAtTheirEndUntilTheBurstIsOver) {
    auto system = make(twoLives(), true, shortThenLong());
    const Picture frame = frameAt(*system, 325, "particles_burst_325ms");
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_NEAR(spanCentre(litSpan(frame, 34)), 50 + 100, 0.6);  // clamped at the end of its life
    EXPECT_NEAR(spanCentre(litSpan(frame, 94)), 50 + 81.25, 0.6);
    const Picture after = frameAt(*system, 401, "particles_burst_401ms");
    EXPECT_EQ(litSpan(after, 34), (std::pair{0, 0}));
    EXPECT_EQ(litSpan(after, 94), (std::pair{0, 0}));
}

TEST_F(ParticlePixelsTest, SizeColourAndGravityFollowTheAge) {
    ParticleSystemPreset p = twoLives();
    p.minLife = p.maxLife = 400;
    p.startColor = p.startColorVariance = 0xFF0000;
    p.endColor = p.endColorVariance = 0x0000FF;
    p.minStartSize = p.maxStartSize = 1;
    p.minEndSize = p.maxEndSize = 3;
    p.minEmitAngle = p.maxEmitAngle = 0;  // straight down the screen
    p.minSpeed = p.maxSpeed = 0;
    p.minStartPosition = p.maxStartPosition = {0, -30};
    auto system = make(p, false, {0.5});
    system->gravity = {0, 40};
    const Picture frame = frameAt(*system, 200, "particles_half_life");
    testsupport::SaveFrameOnFailure keep(frame);
    // Half its life: size 2 (16 pixels), halfway from red to blue, fallen (40 x 0.5) x 0.5 = 10.
    const int row = 64 - 30 + 10;
    const auto span = litSpan(frame, row);
    EXPECT_EQ(span.second - span.first, 16);
    EXPECT_NEAR(spanCentre(span), 50, 0.6);
    EXPECT_TRUE(testsupport::pixelNear(frame, 50, row, Rgba8{128, 0, 128, 255}, 3));
    EXPECT_EQ(litSpan(frame, row - 9), (std::pair{0, 0}));
    EXPECT_NE(litSpan(frame, row - 7), (std::pair{0, 0}));
    EXPECT_EQ(litSpan(frame, row + 9), (std::pair{0, 0}));
}

}  // namespace
}  // namespace vexo::display
