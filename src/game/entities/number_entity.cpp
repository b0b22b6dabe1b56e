/*
 * Draws a number and, for a ring of 1 or more, three cell sprites behind it, and recolours them by
 * status, selection and pointer. status_ and selected_ hold the lasting look: rollOver and select
 * paint over it, and rollOut and unselect return to it through setStatus. build must run before
 * the methods that change the look, since they use number_ without a test.
 */
#include "game/entities/number_entity.hpp"

#include <cstdlib>

#include "game/dorvel_message.hpp"
#include "game/model/bonus_type.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::entities {

using platform::tween::PropertyValue;
using platform::tween::tweener;

namespace {
constexpr const char* TINT = morvo::core::PropertySpriteTint::NAME;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t SELECTED = 0xA7E00F;
constexpr std::uint32_t GOOD = 0x506C08;
constexpr std::uint32_t OVER_FROM = 0x3B0B21;
constexpr std::uint32_t OVER_TO = 0xDA0069;
}  // namespace

NumberEntity::NumberEntity(std::string type, unsigned ring, unsigned cells)
    : type_(std::move(type)), level_(ring), subdivision_(cells) {}

std::string NumberEntity::frameNameFor(const model::NumberData& data) {
    // The bonus is tested first, so a myst or x2 number does not show its value.
    if (data.getBonus() == model::BonusType::MYST_NUMBER) return "myst";
    if (data.getBonus() == model::BonusType::X2_NUMBER) return "x2";
    const std::int32_t v = data.getValue();
    // Widened to 64 bits before the sign is flipped, since the lowest 32-bit value has no positive
    // counterpart. A value of -3 gives "m3", and 0 gives "p0".
    return v >= 0 ? "p" + std::to_string(v) : "m" + std::to_string(-static_cast<std::int64_t>(v));
}

std::string NumberEntity::cellFrameName(std::string_view part, std::string_view type, unsigned ring, unsigned cells) {
    // For example, "light", "A", 2 and 12 give "lightTypeALV2p12".
    return std::string(part) + "Type" + std::string(type) + "LV" + std::to_string(ring) + "p" + std::to_string(cells);
}

std::shared_ptr<morvo::core::Sprite2DEntity> NumberEntity::addSprite(const std::string& frame, bool beneath) {
    auto entity = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>();
    if (beneath) {
        node2D()->addChildAt(entity->sprite2D(), 0);
    } else {
        node2D()->addChild(entity->sprite2D());
    }
    entity->sprite2D()->playAnimation(frame);
    return entity;
}

void NumberEntity::build() {
    if (level_ >= 1) {
        bonusPoint_ = true;
        background_ = addSprite(cellFrameName("background", type_, level_, subdivision_));
        background_->sprite2D()->setTint(WHITE);
        background_->sprite2D()->setAlpha(bonusPointBackgroundAlpha());
        light_ = addSprite(cellFrameName("light", type_, level_, subdivision_));
        light_->sprite2D()->setAlpha(0);
        reflect_ = addSprite(cellFrameName("reflect", type_, level_, subdivision_));
        reflect_->sprite2D()->setAlpha(0);
    }
    // Added last, so it lies above the cell sprites. Those three are made together or not at all,
    // which is why the other methods test only background_ before using any of them.
    number_ = addSprite("p0");
    number_->sprite2D()->setY(NUMBER_Y);
    spriteName_ = "p0";
}

// A null pointer keeps the data already held. The pointer is stored without ownership, so the data
// must outlive its use here. Before build only the pointer is taken, and it needs another call
// afterwards to be drawn.
void NumberEntity::setNumberData(model::NumberData* data) {
    if (data) data_ = data;
    if (!number_) return;
    if (data_) {
        std::string name = frameNameFor(*data_);
        if (name != spriteName_) {
            spriteName_ = std::move(name);
            number_->sprite2D()->playAnimation(spriteName_);
        }
    }
    tweener().set(number_->sprite2D(), {{TINT, PropertyValue{}}});
}

void NumberEntity::select() {
    // While this is set, rollOver and rollOut do nothing, so the pointer cannot disturb the
    // selected look.
    selected_ = true;
    tweener().set(number_->sprite2D(), {{TINT, PropertyValue{}}, {"y", NUMBER_Y}, {"alpha", 1}});
    if (!background_) return;
    tweener().to(background_->sprite2D(), 0.2, {{TINT, SELECTED}, {"alpha", 1}});
    tweener().set(reflect_->sprite2D(), {{"alpha", 1}});
    tweener().set(light_->sprite2D(), {{"alpha", 0.6}});
}

void NumberEntity::unselect() {
    selected_ = false;
    setStatus(status_);
}

void NumberEntity::setStatus(std::string_view status) {
    // Stored even when it is neither free nor good: such a status changes no sprite here, and
    // rollOver then ignores the cell.
    status_ = status;
    if (status == STATUS_FREE) {
        tweener().set(number_->sprite2D(), {{TINT, PropertyValue{}}, {"y", NUMBER_Y}, {"alpha", 1}});
        if (!background_) return;
        // Stops the two-step chain of rollOver, which could otherwise go on to OVER_TO after this
        // fade has begun.
        tweener().killTweensOf(*background_->sprite2D());
        tweener().to(background_->sprite2D(), 0.2, {{TINT, WHITE}, {"alpha", 0}});
        tweener().set(reflect_->sprite2D(), {{"alpha", 0}});
        tweener().set(light_->sprite2D(), {{"alpha", 0}});
    } else if (status == STATUS_GOOD) {
        if (bonusPoint_) {
            // Cleared before sending, so the explosion is announced once, however often the good
            // status is set again, as rollOut does.
            bonusPoint_ = false;
            sendMessage(DorvelMessage::NUMBER_EXPLODE, NumberExplodeData{this});
        }
        tweener().to(number_->sprite2D(), 1, {{TINT, {WHITE, 1, 0.3}}, {"y", NUMBER_Y}, {"alpha", 1}});
        if (!background_) return;
        tweener().set(background_->sprite2D(), {{TINT, GOOD}, {"alpha", 1}});
        tweener().set(reflect_->sprite2D(), {{"alpha", 0.2}});
        tweener().set(light_->sprite2D(), {{"alpha", 0.5}});
    }
}

void NumberEntity::rollOver() {
    if (selected_ || (status_ != STATUS_FREE && status_ != STATUS_GOOD) || !background_) return;
    tweener().chain(background_->sprite2D()).to(0.2, {{TINT, OVER_FROM}, {"alpha", 1}}).to(0.4, {{TINT, OVER_TO}});
    tweener().set(reflect_->sprite2D(), {{TINT, WHITE}, {"alpha", 0}});
    tweener().to(reflect_->sprite2D(), 0.15, {{"alpha", 1}}, {.delay = 0.05});
    tweener().to(light_->sprite2D(), 0.3, {{"alpha", 0.4}});
}

void NumberEntity::rollOut() {
    if (selected_) return;
    setStatus(status_);
}

void NumberEntity::hide() { tweener().set(number_->sprite2D(), {{"alpha", 0}}); }

void NumberEntity::show() { tweener().set(number_->sprite2D(), {{"alpha", bonusPointNumberAlpha()}}); }

void NumberEntity::playRandomAnimation() {
    const auto& number = number_->sprite2D();
    tweener().set(number, {{"alpha", 0}});
    // Each number draws its own wait of 0.1 to 3.1 s, so a group started together fades in at
    // scattered moments.
    const double delay = 0.1 + vexo::utils::NumberUtil::rndMinMax(0, 3);
    tweener().chain(number).wait(delay).to(0.5, {{"alpha", 1}, {TINT, WHITE}}).to(1, {{TINT, PropertyValue{}}, {"alpha", 1}});
    if (!background_) return;
    tweener().killTweensOf(*background_->sprite2D());
    tweener().set(background_->sprite2D(), {{"alpha", 0}, {TINT, WHITE}});
}

void NumberEntity::killTweens() {
    // The cell sprites stay null without a ring, and all four are null before build, so each is
    // tested.
    for (const auto* sprite : {&background_, &light_, &reflect_, &number_}) {
        if (*sprite) tweener().killTweensOf(*(*sprite)->sprite2D());
    }
}

void NumberEntity::clear() {
    killTweens();
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities
