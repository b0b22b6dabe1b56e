/*
 * Stacks five sprites into one button and animates them on mouse messages. The button sprite turns
 * mouse input into four named messages, this entity listens for those names, and onMessage picks
 * the animation; a click also sends the message that toggles the code's rotation. build must run
 * first, because the handlers use the sprites it makes.
 */
#include "game/entities/center_button_entity.hpp"

#include "game/dorvel_message.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "platform/tween/tweener.hpp"

namespace game::entities {

using platform::tween::PropertyValue;
using platform::tween::tweener;

namespace {
constexpr const char* TINT = morvo::core::PropertySpriteTint::NAME;

// The node is attached before the frame is played, and the order of calls decides which sprite
// lies on top.
std::shared_ptr<morvo::core::Sprite2DEntity> addSprite(morvo::core::Node2DEntity& owner, const char* frame) {
    auto entity = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>();
    owner.node2D()->addChild(entity->sprite2D());
    entity->sprite2D()->playAnimation(frame);
    return entity;
}
}  // namespace

void CenterButtonEntity::build() {
    if (built_) return;
    built_ = true;
    shadow_ = addSprite(*this, "shadow");
    shadow_->sprite2D()->setAlpha(0);
    shadow_->sprite2D()->setScaleX(1.9);
    shadow_->sprite2D()->setScaleY(1.9);
    tweener().to(shadow_->sprite2D(), 0.5, {{"alpha", 0.8}});
    button_ = addSprite(*this, "centerBtn");
    light_ = addSprite(*this, "centerBtn");
    light_->sprite2D()->setAlpha(0.01);
    arrows_ = addSprite(*this, "doubleArrowBtn");
    arrows_->sprite2D()->setAlpha(2);  // twice full opacity, passed on to the renderer unchanged
    shadowIn_ = addSprite(*this, "centerBtnShadowIn");
    shadowIn_->sprite2D()->setAlpha(0);
    tweener().to(shadowIn_->sprite2D(), 0.5, {{"alpha", 0.1}});

    // Covers -50 to 50 on both axes. Just this sprite is set up for the mouse, though the light,
    // arrows and inner shadow are drawn above it.
    button_->sprite2D()->hitTestBound = {-50, -50, 100, 100};
    button_->autoSendMouseClickMessage = CLICK;
    button_->autoSendMouseOutMessage = OUT;
    button_->autoSendMouseOverMessage = OVER;
    button_->autoSendMouseDownMessage = PRESS;
    button_->requireMouse(true);
    for (const char* name : {CLICK, OUT, OVER, PRESS}) requireMessage(name);
}

void CenterButtonEntity::onOver() {
    const auto& arrows = arrows_->sprite2D();
    // After the turn the rotation jumps from -360 to 0, which looks the same but leaves the next
    // turn a full circle to travel. The alpha ends at 2, the value build gave it.
    tweener()
        .chain(arrows)
        .to(0.7, {{TINT, {0xFFFFFF, 1.5}}, {"rotation", -360}})
        .set({{"rotation", 0}})
        .to(0.3, {{TINT, PropertyValue{}}, {"alpha", 2}});
    tweener().chain(light_->sprite2D()).to(0.4, {{"alpha", 0.6}, {"rotation", 90}}).to(0.7, {{"alpha", 0.01}, {"rotation", 150}});
}

void CenterButtonEntity::onPress() {
    tweener().to(shadow_->sprite2D(), 0.2, {{"scaleX", 1.8}, {"scaleY", 1.8}});
    // Starting from 0 guarantees a whole turn: arrows left at -360 would not move at all, and
    // arrows stopped at -200 would turn by just 160 degrees.
    tweener().chain(arrows_->sprite2D()).set({{"rotation", 0}}).to(0.4, {{"rotation", -360}});
    tweener().to(shadowIn_->sprite2D(), 0.2, {{"alpha", 0.8}});
}

void CenterButtonEntity::onClick() {
    tweener().to(shadowIn_->sprite2D(), 0.1, {{"alpha", 0.01}});
    tweener().chain(arrows_->sprite2D()).set({{"rotation", 0}}).to(0.7, {{"rotation", -360}, {TINT, PropertyValue{}}});
    // Undoes the press, which had shrunk the outer shadow from 1.9 to 1.8.
    tweener().to(shadow_->sprite2D(), 0.2, {{"scaleX", 1.9}, {"scaleY", 1.9}});
    sendMessage(DorvelMessage::TOGGLE_CODE_ROTATION);
}

void CenterButtonEntity::onMessage(const std::string& name, const std::any& data) {
    // Before build the sprite pointers are null, so every message is dropped here, including those
    // the base class would get.
    if (!built_) return;
    if (name == OVER) {
        onOver();
    } else if (name == PRESS) {
        onPress();
    } else if (name == CLICK) {
        onClick();
    } else if (name != OUT) {
        // OUT is swallowed without an animation; names that are not the button's own go on to the
        // base class.
        morvo::core::Node2DEntity::onMessage(name, data);
    }
}

void CenterButtonEntity::clear() {
    for (const auto* s : {&shadow_, &button_, &light_, &arrows_, &shadowIn_}) {
        // The pointers are null if build never ran. Tweens are stopped before the base class
        // clears the entity, so none goes on changing a sprite afterwards.
        if (*s) tweener().killTweensOf(*(*s)->sprite2D());
    }
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities
