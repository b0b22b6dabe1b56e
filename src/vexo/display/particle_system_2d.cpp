/*
 * Builds a fixed pool of textured quads once and then animates them by passing the elapsed time to
 * a material. Construction draws each particle's random values, writes them into its four corner
 * vertices and appends its two triangles in birth order. After that, the step turns the clock into
 * a count of born particles, and the draw submits that many quads from the front of the face list.
 * All times are in milliseconds since the start time, which a reset moves to now.
 */
#include "vexo/display/particle_system_2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/utils/color_util.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/vector_util.hpp"

namespace vexo::display {

using utils::ColorUtil;
using utils::NumberUtil;

// The check runs before anything is allocated, so an oversized system throws without creating a
// material or particles.
ParticleSystem2D::ParticleSystem2D(std::shared_ptr<materials::texture::Texture2D> texture, unsigned capacity,
                                   const utils::ParticleSystemPreset& p, bool isBurst)
    : maxCapacity(capacity), preset(p), burst(isBurst) {
    if (capacity > MAX_CAPACITY) throw platform::Error(CAPACITY_ERROR);
    init(std::move(texture));
}

ParticleSystem2D::~ParticleSystem2D() = default;

// The minimum with the capacity keeps a system of zero particles at zero instead of claiming one
// that has no faces.
unsigned ParticleSystem2D::particlesAtStart() const {
    // Without a delay every particle is born at time 0.
    return preset.spawnDelay > 0 ? std::min(1u, maxCapacity) : maxCapacity;
}

void ParticleSystem2D::init(std::shared_ptr<materials::texture::Texture2D> texture) {
    material = std::make_unique<materials::ParticleSystemMaterial>(std::move(texture), burst);
    // The texture was moved into the material above, so its size has to be read through the
    // material. Half sizes are kept because corners lie either side of the particle's centre.
    texW = material->texture->textureWidth / 2;
    texH = material->texture->textureHeight / 2;
    startTime = static_cast<double>(platform::clock().nowMs());
    currentTime = 0;

    particles.resize(maxCapacity);
    faceList.reserve(2 * static_cast<std::size_t>(maxCapacity));
    for (unsigned i = 0; i < maxCapacity; ++i) {
        Particle& particle = particles[i];
        // Corners run around the quad, and a sign of -1 maps to texture coordinate 0 and +1 to 1,
        // so corner 1 at (1, -1) gets (1, 0).
        static constexpr double kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int c = 0; c < 4; ++c) {
            particle.vertices[c] = std::make_shared<geom::ParticleVertex>(kCorners[c][0], kCorners[c][1]);
            particle.uvs[c] = std::make_shared<geom::UV>(kCorners[c][0] > 0 ? 1 : 0, kCorners[c][1] > 0 ? 1 : 0);
        }
        // The order of the draws is part of the contract: seeded systems look the same everywhere.
        const double angle = utils::VectorUtil::deg2rad(NumberUtil::rndMinMax(preset.minEmitAngle, preset.maxEmitAngle));
        const double speed = NumberUtil::rndMinMax(preset.minSpeed, preset.maxSpeed);
        const std::uint32_t startColor =
            ColorUtil::mixColors(preset.startColor, preset.startColorVariance, NumberUtil::rnd0_1());
        const std::uint32_t endColor = ColorUtil::mixColors(preset.endColor, preset.endColorVariance, NumberUtil::rnd0_1());
        // Each random value is drawn in its own statement because C++ leaves the evaluation order
        // of function arguments unspecified, which would let the sequence vary between compilers.
        geom::Point start;
        start.x = NumberUtil::rndMinMax(preset.minStartPosition.x, preset.maxStartPosition.x);
        start.y = NumberUtil::rndMinMax(preset.minStartPosition.y, preset.maxStartPosition.y);
        const double startSize = NumberUtil::rndMinMax(preset.minStartSize, preset.maxStartSize);
        const double endSize = NumberUtil::rndMinMax(preset.minEndSize, preset.maxEndSize);
        const double life = NumberUtil::rndMinMax(preset.minLife, preset.maxLife);
        initParticle(particle, i, angle, speed, startColor, endColor, start, startSize, endSize, life);

        const auto& v = particle.vertices;
        const auto& uv = particle.uvs;
        // The two triangles share corners 0 and 2. Particle i always owns faces 2i and 2i + 1, and
        // the draw relies on this to pick out the born particles by count alone.
        faceList.emplace_back(v[0], v[1], v[2], uv[0], uv[1], uv[2]);
        faceList.emplace_back(v[0], v[2], v[3], uv[0], uv[2], uv[3]);
    }
    activeParticles = particlesAtStart();
}

// All four corners receive the same values except for the offset, so the quad moves as one piece.
void ParticleSystem2D::initParticle(Particle& particle, unsigned index, double angle, double speed,
                                    std::uint32_t startColor, std::uint32_t endColor, geom::Point start,
                                    double startSize, double endSize, double life) {
    // Births are evenly spaced by index: with a delay of 100 ms, particle 3 is born at 300 ms, and
    // with a life of 500 ms it ends at 800 ms.
    const double birth = preset.spawnDelay * index;
    for (auto& corner : particle.vertices) {
        geom::ParticleVertex& p = *corner;
        // Only the sign of the old coordinate is used, so it still tells which corner this is
        // after the unit value is replaced by the half size.
        p.x = p.x < 0 ? -texW : texW;
        p.y = p.y < 0 ? -texH : texH;
        // Sine goes to x and cosine to y, so angle 0 points along +y and 90 degrees along +x.
        p.vx = std::sin(angle) * speed;
        p.vy = std::cos(angle) * speed;
        p.startColorR = ColorUtil::r(startColor);
        p.startColorG = ColorUtil::g(startColor);
        p.startColorB = ColorUtil::b(startColor);
        p.startAlpha = preset.startAlpha;
        p.endColorR = ColorUtil::r(endColor);
        p.endColorG = ColorUtil::g(endColor);
        p.endColorB = ColorUtil::b(endColor);
        p.endAlpha = preset.endAlpha;
        p.startX = start.x;
        p.startY = start.y;
        p.startTime = birth;
        p.life = life;
        p.startSize = startSize;
        p.endSize = endSize;
    }
    // Lives are random, so the last particle born need not be the last to die; the maximum over
    // all of them decides when a burst ends.
    lastParticleDeathTime = std::max(lastParticleDeathTime, birth + life);
}

// The last death time stays valid because births and lives are unchanged.
void ParticleSystem2D::reset() {
    startTime = static_cast<double>(platform::clock().nowMs());
    currentTime = 0;
    // As at construction: with no spawn delay every particle is out at once, and the step never
    // divides by the delay.
    activeParticles = particlesAtStart();
    burstDone = false;
}

void ParticleSystem2D::step(double) {
    currentTime = static_cast<double>(platform::clock().nowMs()) - startTime;
    if (activeParticles < maxCapacity && preset.spawnDelay > 0) {
        // Particle i is out exactly when i x spawnDelay < currentTime.
        const double born = std::ceil(std::max(0.0, currentTime) / preset.spawnDelay);
        // The limit is applied while the value is still a double, since converting one too large
        // for unsigned would be undefined.
        activeParticles = static_cast<unsigned>(std::min<double>(maxCapacity, born));
    }
    if (burst && !burstDone && currentTime > lastParticleDeathTime) {
        // Set before the dispatch so that a Complete handler may call reset to replay the burst;
        // set afterwards, it would overwrite the cleared flag.
        burstDone = true;
        events::NodeEvent done;
        done.kind = events::NodeEventKind::Complete;
        dispatchEvent(done);
    }
}

void ParticleSystem2D::draw(platform::gpu::Context& context, Camera2D& camera) {
    if (burstDone || !material || activeParticles == 0) return;
    material->blendMode = blendMode;
    material->modelMatrix = worldModelMatrix;
    material->viewProjectionMatrix = camera.getViewProjectionMatrix(false);
    material->currentTime = currentTime;
    material->gravity = gravity;
    // Two faces per born particle, taken from the front of the list.
    material->render(context, faceList, 0, 2 * activeParticles);
}

void ParticleSystem2D::handleDeviceLoss() {
    if (material) material->handleDeviceLoss();
    Node2D::handleDeviceLoss();
}

// Clearing the pointer makes later draws and device-loss calls skip the material.
void ParticleSystem2D::dispose() {
    if (material) {
        material->dispose();
        material.reset();
    }
    Node2D::dispose();
}

}  // namespace vexo::display
