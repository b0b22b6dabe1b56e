/*
 * Frames a page animation as a piece of film and makes the film flicker. `build` must come first:
 * it creates the page's container, lays the film pieces over it, and then has the animation fill
 * the container. After that `animate` plays the page once, while `onFrame` shifts two of the
 * strips at random.
 */
#include "screens/intro/slide_entity.hpp"

#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/utils/number_util.hpp"

namespace screens::intro {

using vexo::utils::NumberUtil;

SlideEntity::SlideEntity(std::shared_ptr<morvo::core::FlashTimelineAnimationBase> animation,
                         std::uint32_t backgroundColor)
    : animation_(std::move(animation)), backgroundColor_(backgroundColor) {}

// The pieces share one cloud, so `film_` must exist before the first call.
std::shared_ptr<morvo::core::Sprite2DEntity> SlideEntity::addFilmPiece(const char* frame, double x, double y) {
    auto piece = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>();
    film_->cloud()->addChild(piece->sprite2D());
    piece->sprite2D()->playAnimation(frame);
    piece->sprite2D()->setPosition(x, y);
    return piece;
}

void SlideEntity::build() {
    auto& stage = morvo::core::GameStageBase::require();
    morvo::core::PropertySpriteTint::registerProperty();

    animationContainer_ = std::make_shared<vexo::morvo::Node2DClip>();
    node2D()->addChild(animationContainer_);

    film_ = stage.createEntity<morvo::core::Sprite2dCloudEntity>("intro");
    node2D()->addChild(film_->cloud());
    // The bands hide the page beyond the frame's window, in the backdrop's colour.
    for (double y : {-120.0, 643.0}) {
        auto band = addFilmPiece("WhiteSquare", -500, y);
        band->sprite2D()->setWidth(2000);
        band->sprite2D()->setHeight(138);
        platform::tween::tweener().set(band->sprite2D(), {{"spriteTint", static_cast<double>(backgroundColor_)}});
    }
    // Each strip is laid twice in the same place. The kept one is moved and faded by `onFrame`;
    // the other stays put, so the film edge remains visible under the flicker.
    topFilm_ = addFilmPiece("HorizontalFilm", -500, -120);
    addFilmPiece("HorizontalFilm", -500, -120);
    bottomFilm_ = addFilmPiece("HorizontalFilm", -500, 640);
    addFilmPiece("HorizontalFilm", -500, 640);
    addFilmPiece("VerticallFilm", -20, 15);
    addFilmPiece("VerticallFilm", 860, 15);

    animation_->buildNodeEntity(animationContainer_, true);
    // Frames are asked for only once the strips they move exist.
    requireFrame = true;
}

void SlideEntity::animate() { animation_->animate(1, false); }

void SlideEntity::onFrame(double) {
    // Before `build` there is no strip to move.
    if (!topFilm_) return;
    const auto& top = topFilm_->sprite2D();
    top->setX(NumberUtil::rndMinMax(-160, -100));
    top->setAlpha(NumberUtil::rndMinMax(0.3, 0.6));
    const auto& bottom = bottomFilm_->sprite2D();
    // The bottom strip jumps over a far wider range than the top one, 1260 units against 60.
    bottom->setX(NumberUtil::rndMinMax(-1360, -100));
    bottom->setAlpha(NumberUtil::rndMinMax(0.3, 0.6));
}

void SlideEntity::clear() {
    // The page's chains and the slide's moves end with the slide.
    platform::tween::tweener().killTweensOf(*node2D(), true);
    // The base clears last, since the line above still needs the slide's node.
    morvo::core::Node2DEntity::clear();
}

}  // namespace screens::intro
