/*
 * Answers pointer states with tweens of the button's own sprite, and derives the sprite's hit
 * rectangle from its size.
 */
#include "morvo/core/entities/button_entity.hpp"

#include "morvo/core/message/mouse_message.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::core {

void ButtonEntity::onMouse(const std::string& state) {
    Sprite2DEntity::onMouse(state);
    const std::optional<Properties>* chosen = nullptr;
    if (state == MouseMessage::CLICK) chosen = &clickEaze;
    if (state == MouseMessage::DOWN) chosen = &downEaze;
    if (state == MouseMessage::OUT) chosen = &outEaze;
    if (state == MouseMessage::OVER) chosen = &overEaze;
    // A state without properties starts no tween. On touch platforms a press never reaches this
    // hook, so `downEaze` plays for mouse input only.
    if (chosen && *chosen) platform::tween::tweener().to(sprite_, durationEaze, **chosen);
}

void ButtonEntity::autoSetBound() {
    if (const auto& sheet = sprite_->spriteSheet()) sheet->update(1);
    const double w = sprite_->width();
    const double h = sprite_->height();
    const auto pivot = sprite_->pivot();
    sprite_->hitTestBound = {pivot.x - w / 2, pivot.y - h / 2, w, h};
}

}  // namespace morvo::core
