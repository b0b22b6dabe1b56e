#pragma once

#include <memory>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/accessors.hpp"
#include "vexo/display/particle_system_2d.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/utils/particle_system_preset.hpp"

namespace game::entities {

// The blowtorch's burn: the screen darkens, a blue flame with a plume of fire runs once around the
// safe in 5 s, a white flash goes off over the opened safe, and "codeCompleted" is sent once.
class ChalumeauAnimationEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* SHEET = "exploser";
    static constexpr const char* FIRE_SYMBOL = "asset.FireParticle";
    static constexpr double RADIUS = 350;
    static constexpr double BURN_SECONDS = 5;
    static constexpr unsigned CAPACITY = 30;

    ChalumeauAnimationEntity();

    void startAnimation();
    double partPosition() const { return partPosition_; }
    void partPosition(double angle);
    void clear() override;

    static vexo::utils::ParticleSystemPreset preset();

    bool started() const { return started_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& arc() const { return arc_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& explosed() const { return explosed_; }
    const std::shared_ptr<vexo::display::ParticleSystem2D>& particles() const { return particles_; }

private:
    void explode();
    void releaseParticles();

    double partPosition_ = 0;
    bool started_ = false;
    bool exploded_ = false;
    std::shared_ptr<vexo::display::ParticleSystem2D> particles_;
    std::shared_ptr<morvo::core::Sprite2DEntity> background_;
    std::shared_ptr<morvo::core::Sprite2DEntity> arc_;
    std::shared_ptr<morvo::core::Sprite2DEntity> explosed_;
    std::shared_ptr<vexo::materials::texture::Texture2D> texture_;
    // What the burn tween moves; it holds the entity weakly.
    std::shared_ptr<platform::tween::Accessors> mover_;
};

}  // namespace game::entities
