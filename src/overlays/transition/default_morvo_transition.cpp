/*
 * Covers the view with a background and a logo, hands control back through a callback, and later
 * blows both away. Requests arrive through setStatus: "start" runs the covering tweens, whose last
 * step calls the given callback with the next screen, "end" runs the uncovering, and "colorize"
 * tints the two sprites. Both sprites are made once by build() and reused for later changes.
 * covering_ ties the phases together: a start sets it, and the end of the covering or an "end"
 * status clears it.
 */
#include "overlays/transition/default_morvo_transition.hpp"

#include <any>

#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "platform/tween/tweener.hpp"

namespace overlays::transition {

using morvo::core::GameStage;
using morvo::overlay::OverlayStatus;
using platform::tween::tweener;
namespace ease = platform::tween::ease;

namespace {

// The logo, not the background, decides when the callback runs: 0.15 + 0.8 = 0.95 seconds after a
// start, while the background has already closed at 0.2.
constexpr double SOUND_DELAY = 0.1;
constexpr double COVER_SECONDS = 0.2;
constexpr double LOGO_DELAY = 0.15;
constexpr double LOGO_IN_SECONDS = 0.8;
constexpr double UNCOVER_SECONDS = 0.7;
constexpr double LOGO_OUT_SECONDS = 0.5;

platform::tween::TweenOptions eased(platform::tween::Ease curve, std::function<void()> done = {}) {
    platform::tween::TweenOptions options;
    options.ease = std::move(curve);
    options.onComplete = std::move(done);
    return options;
}

}  // namespace

DefaultMorvoTransition::DefaultMorvoTransition() { isOverlay(true); }

std::string DefaultMorvoTransition::getType() const { return morvo::overlay::OverlayType::TRANSITION; }

void DefaultMorvoTransition::build() {
    // setStatus and startTransition both come through here, so a repeated call must not create a
    // second pair of sprites.
    if (built_) return;
    built_ = true;
    auto& stage = morvo::core::GameStageBase::require();
    cloud_ = stage.createEntity<morvo::core::Sprite2dCloudEntity>("transition");
    cloud_->isOverlay(true);
    node2D()->addChild(cloud_->cloud());
    auto sprite = [&](const char* frame) {
        auto entity = stage.createEntity<morvo::core::Sprite2DEntity>();
        entity->isOverlay(true);
        cloud_->cloud()->addChild(entity->sprite2D());  // takes a copy of the cloud's sheet
        entity->sprite2D()->playAnimation(frame);
        entity->sprite2D()->setPosition(CENTER_X, CENTER_Y);
        // Invisible until a start raises the alpha, so a "colorize" that arrives first can build
        // the sprites without showing them.
        entity->sprite2D()->setAlpha(0);
        return entity;
    };
    background_ = sprite("Background");
    logo_ = sprite("Logo");
}

bool DefaultMorvoTransition::hidesView() const {
    // This test has to come first: background_ is null until build() has run.
    if (!built_ || !node2D()->visible()) return false;
    const auto& bg = *background_->sprite2D();
    // Opaque: a full alpha is kept as 0.9999.
    if (!bg.visible() || bg.alpha() < 0.999) return false;
    // Its rounded corners are left out: at the scales it takes while opaque they lie off the view.
    const auto& view = GameStage::SCREEN_RECT;
    // x and y are the middle of the sprite, so half its size each way gives the edges: x 650 with
    // a width of 1400 spans -50 to 1350.
    const double halfWidth = bg.width() / 2, halfHeight = bg.height() / 2;
    return bg.x() - halfWidth <= view.x && bg.x() + halfWidth >= view.x + view.width && bg.y() - halfHeight <= view.y &&
           bg.y() + halfHeight >= view.y + view.height;
}

void DefaultMorvoTransition::setStatus(const OverlayStatus& status) {
    build();
    if (status.statusID == "start") {
        startTransition(status.property<OverlayStatus::TransitionCallback>("callBack"),
                        status.property<std::shared_ptr<morvo::core::GameLogic>>("nextGameLogic"));
    } else if (status.statusID == "end") {
        endTransition();
    } else if (status.statusID == "colorize") {
        colorize(status.property<std::uint32_t>("outerColor"), status.property<std::uint32_t>("innerColor"));
    }
}

void DefaultMorvoTransition::startTransition(const OverlayStatus::TransitionCallback& callBack,
                                             std::shared_ptr<morvo::core::GameLogic> nextGameLogic) {
    build();
    // A second change asked while the view is still being covered (a double tap on a button that
    // changes the screen) is dropped: one screen change, one callback.
    if (covering_) return;
    covering_ = true;
    morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::TRANSITION, true, 0, SOUND_DELAY);
    node2D()->setVisible(true);

    const auto& bg = background_->sprite2D();
    // An uncovering may still be running. Left alive, its completion would set the alpha to 0 and
    // hide the root node in the middle of this covering.
    tweener().killTweensOf(*bg);
    // build() and a finished uncovering both leave the alpha at 0, so it is raised again here.
    bg->setAlpha(1);
    bg->setScaleX(10);
    bg->setScaleY(10);
    tweener().to(bg, COVER_SECONDS, {{"scaleX", 1}, {"scaleY", 1}}, eased(ease::quadOut));

    const auto& logo = logo_->sprite2D();
    tweener().killTweensOf(*logo);
    // The chain gets a weak pointer, so a pending callback does not keep the overlay alive.
    // shared_from_this() needs the overlay to be owned by a shared_ptr already.
    std::weak_ptr<DefaultMorvoTransition> self =
        std::dynamic_pointer_cast<DefaultMorvoTransition>(shared_from_this());
    // The logo appears at a tenth of its size, grows to 1, overshoots to 1.5 and settles at 1.05.
    // The final step holds its own copies of the callback and the next screen, since it runs long
    // after this call has returned.
    tweener()
        .chain(logo)
        .wait(LOGO_DELAY)
        .set({{"alpha", 1}, {"scaleX", 0.1}, {"scaleY", 0.1}})
        .to(LOGO_IN_SECONDS, {{"scaleX", {1, 1.5, 1.05}}, {"scaleY", {1, 1.5, 1.05}}}, {ease::quadOut})
        .call([self, callBack, nextGameLogic] {
            auto transition = self.lock();
            if (!transition) return;
            // Cleared before the callback, so that a start asked from inside it is not dropped by
            // the covering_ test.
            transition->covering_ = false;
            if (callBack) callBack(nextGameLogic);
        });
}

void DefaultMorvoTransition::endTransition() {
    covering_ = false;
    const auto& bg = background_->sprite2D();
    const auto& logo = logo_->sprite2D();
    std::weak_ptr<vexo::display::Node2D> root = node2D();
    std::weak_ptr<vexo::morvo::SpriteClip> weakBg = bg;
    // This tween lasts longer than the logo's (0.7 against 0.5 seconds), so its completion is the
    // one that hides the root node, and the logo is gone by then.
    tweener().to(bg, UNCOVER_SECONDS, {{"scaleX", 8}, {"scaleY", 8}}, eased(ease::quadIn, [root, weakBg] {
                     if (auto b = weakBg.lock()) b->setAlpha(0);
                     if (auto r = root.lock()) r->setVisible(false);
                 }));
    std::weak_ptr<vexo::morvo::SpriteClip> weakLogo = logo;
    // The logo swells to 2 before shrinking to 0.01; the alpha of 0 at completion removes the
    // speck that is left.
    tweener().to(logo, LOGO_OUT_SECONDS, {{"scaleX", {2, 0.01}}, {"scaleY", {2, 0.01}}},
                 eased(ease::quadIn, [weakLogo] {
                     if (auto l = weakLogo.lock()) l->setAlpha(0);
                 }));
}

void DefaultMorvoTransition::colorize(std::uint32_t outer, std::uint32_t inner) {
    // The tint has to be registered before the tweener is given it by name in the two sets below.
    morvo::core::PropertySpriteTint::registerProperty();
    tweener().set(background_->sprite2D(), {{morvo::core::PropertySpriteTint::NAME, outer}});
    tweener().set(logo_->sprite2D(), {{morvo::core::PropertySpriteTint::NAME, inner}});
}

}  // namespace overlays::transition
