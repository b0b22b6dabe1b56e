#pragma once

#include <array>
#include <memory>
#include <vector>

#include "vexo/display/node2d.hpp"
#include "vexo/geom/face.hpp"
#include "vexo/geom/particle_vertex.hpp"
#include "vexo/geom/point.hpp"
#include "vexo/materials/particle_system_material.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/utils/particle_system_preset.hpp"

namespace vexo::display {

// A node of a fixed number of textured particles whose motion, growth and colour are computed on
// the GPU from the time alone. Each particle gets its random start values once, when the system is
// built; per frame the CPU only reads the clock and counts the particles born so far.
//
// Repeating mode: particles are born one every `spawnDelay` ms and each is reborn after every
// life, for ever. Burst mode: each particle lives once, ends in its end state, and the system
// dispatches a Complete event once when the last life is over and then draws nothing until
// `reset`. Time is the platform's millisecond clock, not the world's frame time, so particles run
// on while the game is paused. Node colour, tint and alpha do not reach the particles (alpha 0
// still hides the node); its transform and blend mode do. Sizes are the node's units, without the
// density ratio.
class ParticleSystem2D : public Node2D {
public:
    // Four vertices a particle, addressed by 16-bit indices.
    static constexpr unsigned MAX_CAPACITY = 65536 / 4;
    static constexpr const char* CAPACITY_ERROR = "ParticleSystem2D: capacity above 16384 particles";

    // Takes the texture over: disposing the system frees its GPU copy. Raises platform::Error with
    // CAPACITY_ERROR above MAX_CAPACITY.
    ParticleSystem2D(std::shared_ptr<materials::texture::Texture2D> texture, unsigned capacity,
                     const utils::ParticleSystemPreset& preset, bool burst = false);
    ~ParticleSystem2D() override;

    int numTris() const override { return static_cast<int>(2 * activeParticles); }
    int drawCalls() const override { return material ? material->drawCalls : 0; }
    // Starts the clock again; the particles keep their random values.
    void reset();
    void handleDeviceLoss() override;
    void dispose() override;

    const unsigned maxCapacity;
    const utils::ParticleSystemPreset preset;
    const bool burst;
    // Takes effect at the next draw.
    geom::Point gravity;

    unsigned activeParticles = 1;
    double startTime = 0;
    double currentTime = 0;
    double lastParticleDeathTime = 0;
    bool burstDone = false;
    double texW = 0;
    double texH = 0;
    std::unique_ptr<materials::ParticleSystemMaterial> material;

    // Read access for the ones that check the particles' start values.
    struct Particle {
        std::array<std::shared_ptr<geom::ParticleVertex>, 4> vertices;
        std::array<geom::UVPtr, 4> uvs;
    };
    const std::vector<Particle>& particleList() const { return particles; }
    const std::vector<geom::Face>& faces() const { return faceList; }

protected:
    // Builds every particle. Called once by the constructor (as this class's own version).
    virtual void init(std::shared_ptr<materials::texture::Texture2D> texture);
    // Writes one particle's start values into its four corners.
    virtual void initParticle(Particle& particle, unsigned index, double angle, double speed, std::uint32_t startColor,
                              std::uint32_t endColor, geom::Point start, double startSize, double endSize, double life);
    void step(double deltaSeconds) override;
    void draw(platform::gpu::Context& context, Camera2D& camera) override;

    std::vector<Particle> particles;
    std::vector<geom::Face> faceList;

private:
    unsigned particlesAtStart() const;
};

}  // namespace vexo::display
