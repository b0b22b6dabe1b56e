/*
 * Shows an effect layer of light, rays and stars with a marker above it. Two mechanisms share the
 * work: onFrame computes the pulse, the turning and the bobbing from a running clock, while tweens
 * move the stars and scale the layer and the marker. They do not collide, because onFrame leaves
 * the scale of the layer and the marker alone and does not touch the stars.
 */
#include "screens/level_select/unlocked_city_entity.hpp"

#include <cmath>

#include "morvo/core/game_stage_base.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/materials/blend_mode_presets.hpp"
#include "vexo/utils/number_util.hpp"

namespace screens::level_select {

using morvo::core::Sprite2DEntity;
using platform::tween::tweener;
using vexo::utils::NumberUtil;

UnlockedCityEntity::UnlockedCityEntity(const std::string& animatedSprite, std::uint32_t effectTint, double effectAlpha) {
    auto& stage = morvo::core::GameStageBase::require();
    layer_ = stage.createEntity<morvo::core::Sprite2dCloudEntity>("city");
    const auto& layer = layer_->cloud();
    layer->blendMode = &vexo::materials::BlendModePresets::ADD_NO_PREMULTIPLIED_ALPHA;
    layer->setTint(effectTint);
    layer->setAlpha(effectAlpha);
    node2D()->addChild(layer);

    auto part = [&](const char* animation) {
        auto sprite = stage.createEntity<Sprite2DEntity>();
        layer->addChild(sprite->sprite2D());
        sprite->sprite2D()->playAnimation(animation);
        return sprite;
    };
    light_ = part("Light");
    rays_[0] = part("Ray");
    rays_[1] = part("Ray");
    for (unsigned i = 0; i < STAR_COUNT; ++i) {
        auto star = part("Star");
        const double scale = NumberUtil::rndMinMax(0.5, 1);
        star->sprite2D()->setScaleX(scale);
        star->sprite2D()->setScaleY(scale);
        stars_.push_back(star);
        // Spreads the stars around a full circle, as 6.3 is just over two pi: star 15 gets 15 / 30
        // * 6.3 = 3.15, which points left. The conversion to double matters, since whole-number
        // division would give 0 for each star. The path has the same index as its star.
        paths_.push_back({i / double(STAR_COUNT) * 6.3, NumberUtil::rndMinMax(60, 90)});
    }
    marker_ = stage.createEntity<Sprite2DEntity>(animatedSprite);
    node2D()->addChild(marker_->sprite2D());

    // Random delays from 0.1 to 6.1 seconds keep the stars from leaving in one burst.
    for (unsigned i = 0; i < STAR_COUNT; ++i) runStar(i, 0.1 + 6 * NumberUtil::rnd0_1());
    // Sets the first pose without advancing the clock.
    onFrame(0);
    requireFrame = true;
}

// Puts the star back at the centre, unseen, and sends it outward for 3 seconds. Angle and distance
// become a point: 3.15 and 80 give about (-80, -0.7). The alpha list ends at 0, so the star has
// faded when it arrives.
void UnlockedCityEntity::runStar(unsigned i, double delay) {
    const auto& star = stars_[i]->sprite2D();
    tweener().killTweensOf(*star);
    star->setPosition(0, 0);
    star->setAlpha(0);
    platform::tween::TweenOptions options;
    options.delay = delay;
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    options.onComplete = [weak, i] {
        if (auto self = weak.lock()) static_cast<UnlockedCityEntity&>(*self).runStar(i, 0.1);
    };
    const StarPath& path = paths_[i];
    tweener().to(star, 3,
                 {{"x", std::cos(path.angle) * path.distance},
                  {"y", std::sin(path.angle) * path.distance},
                  {"alpha", {1, 1, 1, 1, 0}}},
                 std::move(options));
}

// Each value swings around a middle: the light's scale between 2.1 and 2.9, the marker's y between
// -25 and -5. The rays turn in opposite directions at different speeds.
void UnlockedCityEntity::onFrame(double delta) {
    k_ += delta;
    const auto& light = light_->sprite2D();
    light->setScaleX(2.5 + 0.4 * std::cos(k_ / 30));
    light->setScaleY(light->scaleX());
    const auto& first = rays_[0]->sprite2D();
    first->setRotation(0.8 * k_);
    first->setScaleX(2 + 0.2 * std::cos(k_ / 20));
    first->setScaleY(first->scaleX());
    first->setAlpha(0.8);
    const auto& second = rays_[1]->sprite2D();
    second->setRotation(-1.5 * k_);
    second->setScaleX(1.6 + 0.4 * std::cos(k_ / 20));
    second->setScaleY(second->scaleX());
    second->setAlpha(0.8 + 0.2 * std::cos(k_ / 40));
    marker_->sprite2D()->setY(10 * std::cos(k_ / 60) - 15);
}

void UnlockedCityEntity::open(bool animate) {
    const auto& layer = layer_->cloud();
    const auto& marker = marker_->sprite2D();
    // Stops an opening or closing still under way, which would otherwise go on changing the scales
    // set below.
    tweener().killTweensOf(*layer);
    tweener().killTweensOf(*marker);
    if (!animate) {
        for (auto* node : {static_cast<vexo::display::Node2D*>(layer.get()), static_cast<vexo::display::Node2D*>(marker.get())}) {
            node->setScaleX(1);
            node->setScaleY(1);
        }
        return;
    }
    layer->setScaleX(0.01);
    layer->setScaleY(0.01);
    // The scale overshoots to 2.5 and settles at 1. The marker waits half a second and takes
    // another half, so both finish together after one second.
    tweener().to(layer, 1, {{"scaleX", {2.5, 1}}, {"scaleY", {2.5, 1}}});
    marker->setScaleX(0.01);
    marker->setScaleY(0.01);
    platform::tween::TweenOptions later;
    later.delay = 0.5;
    tweener().to(marker, 0.5, {{"scaleX", {1.6, 1}}, {"scaleY", {1.6, 1}}}, later);
}

// Shrinks both to a hundredth of their size, the marker in half the time. Nothing is hidden or
// removed and the frame calls go on, so open can bring the highlight back.
void UnlockedCityEntity::close() {
    tweener().to(layer_->cloud(), 1, {{"scaleX", {1.2, 0.01}}, {"scaleY", {1.2, 0.01}}});
    tweener().to(marker_->sprite2D(), 0.5, {{"scaleX", {1.6, 0.01}}, {"scaleY", {1.6, 0.01}}});
}

// The tweens are stopped before the base class clears the node, so that none goes on moving its
// sprites.
void UnlockedCityEntity::clear() {
    for (const auto& star : stars_) tweener().killTweensOf(*star->sprite2D());
    tweener().killTweensOf(*layer_->cloud());
    tweener().killTweensOf(*marker_->sprite2D());
    requireFrame = false;
    Node2DEntity::clear();
}

}  // namespace screens::level_select
