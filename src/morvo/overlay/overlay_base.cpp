/*
 * Gives overlays a shared frame: a dimming background, a container for the content and a close
 * button, with fades in and out. The root node stays hidden until show, which sets what a click on
 * the button or background sends and starts the fades. hide takes those clicks away at once but
 * leaves the root visible until the background's fade ends. All fades use overlay tweens, so they
 * also run during a pause.
 */
#include "morvo/overlay/overlay_base.hpp"

#include "morvo/core/game_stage_base.hpp"
#include "platform/base/error.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::overlay {

using platform::tween::tweener;

namespace {
platform::tween::TweenOptions overlayTween(std::function<void()> onComplete = {}) {
    platform::tween::TweenOptions options;
    options.overlay = true;  // the fades run while the game is paused
    options.onComplete = std::move(onComplete);
    return options;
}
}  // namespace

OverlayBase::OverlayBase() {
    auto& stage = core::GameStageBase::require();
    node2D()->setVisible(false);

    background_ = stage.createEntity<core::Sprite2DEntity>(BACKGROUND_ASSET);
    const auto& dim = background_->sprite2D();
    dim->setWidth(BACKGROUND_WIDTH);
    dim->setHeight(BACKGROUND_HEIGHT);
    dim->setAlpha(0);
    dim->setVisible(false);
    background_->isOverlay(true);
    node2D()->addChild(dim);

    container_ = stage.createEntity<core::Node2DEntity>();
    container_->isOverlay(true);
    // Starts transparent, as show fades the container in from 0.
    container_->node2D()->setAlpha(0);
    node2D()->addChild(container_->node2D());

    closeButton_ = stage.createEntity<components::HexagonButton>(components::HexagonButton::PICTO_CLOSE,
                                                                  components::HexagonButton::ANIME_TOP);
    closeButton_->isOverlay(true);
    const auto& rect = core::GameStageBase::SCREEN_RECT;
    closeButton_->button()->setPosition(rect.x + rect.width - 60, 60);
    // The button hangs in the container, not on the root, so it fades together with the content.
    container_->node2D()->addChild(closeButton_->button());
}

// A derived overlay has to override this; the base version always throws.
std::string OverlayBase::getType() const { throw platform::Error(toString() + " overlay has implemented getTypeMethod"); }

void OverlayBase::setStatus(const OverlayStatus&) {}

// May be called while a hide is still fading: the root is made visible again and the content's
// fade starts over from 0. The content takes one second to appear, the background half a second.
void OverlayBase::show(bool withBackground, bool backgroundCloses, bool withCloseButton,
                       const std::string& closeMessage) {
    node2D()->setVisible(true);
    const auto& dim = background_->sprite2D();
    // A hide under way must not hide the view when its background fade ends.
    tweener().killTweensOf(*dim);

    const auto& content = container_->node2D();
    content->setAlpha(0);
    tweener().to(content, 1.0, {{"alpha", 1}}, overlayTween());

    closeButton_->button()->setVisible(withCloseButton);
    closeButton_->autoSendMouseClickMessage = closeMessage;
    // Set only when the background is to close the overlay; hide is what clears it again.
    if (backgroundCloses) background_->autoSendMouseClickMessage = closeMessage;

    if (withBackground) {
        dim->setAlpha(0);  // an alpha of 0 hides a node: made visible after it
        dim->setVisible(true);
        tweener().to(dim, 0.5, {{"alpha", 1}}, overlayTween());
        background_->requireMouse(true);
        // The whole design stage, in the stretched sprite's own units.
        dim->hitTestBound = {0, 0, 1300 / dim->scaleX(), 768 / dim->scaleY()};
    } else if (dim->visible()) {
        // A background an earlier show left up stays for the fade's time, then vanishes.
        std::weak_ptr<vexo::morvo::SpriteClip> weak = dim;
        tweener().to(dim, 0.5, {{"alpha", 1}}, overlayTween([weak] {
                         if (auto d = weak.lock()) {
                             d->setAlpha(0);
                             d->setVisible(false);
                         }
                     }));
    }
}

void OverlayBase::hide() {
    // Mouse input and both click messages go first, so a click during the fade cannot send the
    // close message a second time.
    background_->requireMouse(false);
    background_->autoSendMouseClickMessage.clear();
    closeButton_->autoSendMouseClickMessage.clear();

    tweener().to(container_->node2D(), 0.5, {{"alpha", 0}}, overlayTween());

    const auto& dim = background_->sprite2D();
    dim->setTint(0x000000);
    std::weak_ptr<vexo::display::Node2D> view = node2D();
    // The root is hidden by the background's fade because that is the longer one, 1 second against
    // 0.5 for the content. This fade runs even when no background was shown, since its end is the
    // only thing here that hides the root.
    tweener().to(dim, 1.0, {{"alpha", 0}}, overlayTween([view] {
                     if (auto v = view.lock()) v->setVisible(false);
                 }));
}

}  // namespace morvo::overlay
