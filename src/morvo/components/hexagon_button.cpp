/*
 * Draws a hexagon and a pictogram in one batch and answers pointer events with tweens, a sound and
 * the owner's messages. Only the hexagon takes pointer input; it reports under four generated
 * names, to which the button subscribes. Over and out events animate the hexagon, while down and
 * click events act on the pictogram, so the two groups can run side by side.
 */
#include "morvo/components/hexagon_button.hpp"

#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::components {

using platform::tween::tweener;

HexagonButton::HexagonButton(const std::string& picto, Animation animation, const std::string& background,
                             const std::string& atlas)
    : core::Sprite2dCloudEntity(atlas), animation_(std::move(animation)) {
    auto& stage = core::GameStageBase::require();

    background_ = stage.createEntity<core::Sprite2DEntity>();
    const auto& hexagon = background_->sprite2D();
    cloud()->addChild(hexagon);  // takes a copy of the batch's sheet
    hexagon->playAnimation(background);
    hexagon->spriteSheet()->update(0);
    background_->requireMouse(true);
    const double w = hexagon->width();
    const double h = hexagon->height();
    // The rectangle is centred on the sprite's origin: a hexagon of 80 by 70 gives {-40, -35, 80,
    // 70}.
    hexagon->hitTestBound = {-w / 2, -h / 2, w, h};
    background_->autoSendMouseOverMessage = core::Messenger::generateUniqMessage();
    background_->autoSendMouseOutMessage = core::Messenger::generateUniqMessage();
    background_->autoSendMouseDownMessage = core::Messenger::generateUniqMessage();
    background_->autoSendMouseClickMessage = core::Messenger::generateUniqMessage();

    pictogram_ = stage.createEntity<core::Sprite2DEntity>();
    cloud()->addChild(pictogram_->sprite2D());
    pictogram_->sprite2D()->playAnimation(picto);

    for (const auto* name : {&background_->autoSendMouseOverMessage, &background_->autoSendMouseOutMessage,
                             &background_->autoSendMouseDownMessage, &background_->autoSendMouseClickMessage})
        requireMessage(*name);
}

void HexagonButton::setPicto(const std::string& name) { pictogram_->sprite2D()->playAnimation(name); }

void HexagonButton::isOverlay(bool value) {
    core::Sprite2dCloudEntity::isOverlay(value);
    background_->isOverlay(value);
    pictogram_->isOverlay(value);
    for (const auto* name : {&background_->autoSendMouseOverMessage, &background_->autoSendMouseOutMessage,
                             &background_->autoSendMouseDownMessage, &background_->autoSendMouseClickMessage}) {
        // The overlay flag is handed over with the subscription, so each one is removed first and
        // then made again with the new value.
        removeMessage(*name);
        requireMessage(*name, value);
    }
}

void HexagonButton::relay(const std::string& message, const std::any& data) {
    if (!message.empty()) sendMessage(message, data);
}

void HexagonButton::onMessage(const std::string& name, const std::any&) {
    const auto& hexagon = background_->sprite2D();
    const auto& picto = pictogram_->sprite2D();
    platform::tween::TweenOptions options;
    // The tweens take the flag at the moment of the event, so a later change of isOverlay affects
    // only the tweens started after it.
    options.overlay = isOverlay();
    if (name == background_->autoSendMouseOverMessage) {
        // Over and out drive the same alpha and scale, so the previous tween is stopped before the
        // new one starts. Over passes through 1.2 and 1 and settles at 1.1; out settles at 1.
        tweener().killTweensOf(*hexagon);
        tweener().to(hexagon, OVER_SECONDS, {{"alpha", {0.5, 1}}, {"scaleX", {1.2, 1, 1.1}}, {"scaleY", {1.2, 1, 1.1}}},
                     options);
        relay(autoSendMouseOverMessage, autoSendMouseOverData);
    } else if (name == background_->autoSendMouseOutMessage) {
        tweener().killTweensOf(*hexagon);
        tweener().to(hexagon, OVER_SECONDS, {{"alpha", 1}, {"scaleX", {1.3, 1, 1}}, {"scaleY", {1.3, 1, 1}}}, options);
        relay(autoSendMouseOutMessage, autoSendMouseOutData);
    } else if (name == background_->autoSendMouseDownMessage) {
        tweener().killTweensOf(*picto);
        tweener().to(picto, PRESS_SECONDS, animation_, options);
        relay(autoSendMouseDownMessage, autoSendMouseDownData);
    } else if (name == background_->autoSendMouseClickMessage) {
        media::GlobalSoundManager::playFX(media::MorvoSounds::CLICK);
        // The click cuts the press animation short, which may leave the pictogram anywhere on its
        // path, for instance turned by ANIME_CLOCKWISE. The lines below put alpha, scale, position
        // and rotation back to rest, so a press animation should keep to these properties.
        tweener().killTweensOf(*picto);
        picto->setAlpha(1);
        picto->setScaleX(1);
        picto->setScaleY(1);
        picto->setPosition(0, 0);
        picto->setRotation(0);
        relay(autoSendMouseClickMessage, autoSendMouseClickData);
    }
}

}  // namespace morvo::components
