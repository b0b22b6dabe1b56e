#pragma once

#include <cstdint>
#include <memory>

#include "morvo/core/animation/flash_timeline_animation_base.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace screens::intro {

// One slide of the intro: a page animation framed like a strip of film, whose two perforated
// strips flicker at every frame.
class SlideEntity : public morvo::core::Node2DEntity {
public:
    SlideEntity(std::shared_ptr<morvo::core::FlashTimelineAnimationBase> animation, std::uint32_t backgroundColor);

    // Builds the animation's container, the film frame above it and the page inside it.
    void build();
    // Plays the page once at normal speed.
    void animate();

    void onFrame(double delta) override;
    void clear() override;

    const std::shared_ptr<morvo::core::FlashTimelineAnimationBase>& animation() const { return animation_; }
    const std::shared_ptr<vexo::morvo::Node2DClip>& animationContainer() const { return animationContainer_; }
    const std::shared_ptr<vexo::morvo::BatchClip>& filmFrame() const { return film_->cloud(); }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& topFilm() const { return topFilm_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& bottomFilm() const { return bottomFilm_; }

private:
    std::shared_ptr<morvo::core::Sprite2DEntity> addFilmPiece(const char* frame, double x, double y);

    std::shared_ptr<morvo::core::FlashTimelineAnimationBase> animation_;
    std::shared_ptr<vexo::morvo::Node2DClip> animationContainer_;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> film_;
    std::shared_ptr<morvo::core::Sprite2DEntity> topFilm_;
    std::shared_ptr<morvo::core::Sprite2DEntity> bottomFilm_;
    std::uint32_t backgroundColor_;
};

}  // namespace screens::intro
