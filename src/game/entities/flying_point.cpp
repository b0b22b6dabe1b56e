/*
 * Plays a pooled coin's flight as one tween chain on its sprite; build and endUse only hide the
 * coin, and startUse leaves all the setup to fly.
 */
#include "game/entities/flying_point.hpp"

#include "morvo/media/sound/global_sound_manager.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::entities {

using platform::tween::tweener;

FlyingPoint::FlyingPoint() : morvo::core::Sprite2DEntity("money.euro") {}

void FlyingPoint::build() { sprite_->setVisible(false); }

void FlyingPoint::startUse(const std::vector<std::any>&) {}

void FlyingPoint::endUse() { sprite_->setVisible(false); }

void FlyingPoint::destroy() {}

void FlyingPoint::fly(vexo::geom::Point start, vexo::geom::Point target) {
    // Drops the steps of an earlier flight, whose final hide would otherwise cut the new one
    // short.
    tweener().killTweensOf(*sprite_);
    sprite_->setPosition(start.x, start.y);
    sprite_->setVisible(true);
    sprite_->setAlpha(0);
    const double flight = vexo::utils::NumberUtil::rndMinMax(0.6, 1.2);
    // The calls hold the sprite weakly, so the chain's own callbacks do not keep it alive.
    std::weak_ptr<vexo::morvo::SpriteClip> weakSprite = sprite_;
    tweener()
        .chain(sprite_)
        .wait(1)
        .call([weakSprite] {
            if (auto s = weakSprite.lock()) s->setVisible(true);
            morvo::media::GlobalSoundManager::playFX(SOUND);
        })
        .set({{"alpha", 1}, {"scaleX", 0.1}, {"scaleY", 0.1}})
        .to(flight, {{"x", target.x}, {"y", target.y}, {"scaleX", {1.5, 1, 1, 0.1}}, {"scaleY", {1.5, 1, 1, 0.1}}})
        .call([weakSprite] {
            if (auto s = weakSprite.lock()) s->setVisible(false);
        });
}

void FlyingPoint::clear() {
    // No step of a flight may run on the sprite once the base has cleared it.
    tweener().killTweensOf(*sprite_);
    morvo::core::Sprite2DEntity::clear();
}

}  // namespace game::entities
