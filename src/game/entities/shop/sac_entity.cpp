/*
 * Adds a limited time of use to a bonus button, counted down on a badge by a tween chain. The
 * chain ends in endWindow, which disables the button, unless activate kills it first. available()
 * already holds before startCountDown, since windowOpen_ starts true.
 */
#include "game/entities/shop/sac_entity.hpp"

#include <string>

#include "game/dorvel_message.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "platform/tween/tweener.hpp"

namespace game::entities::shop {

using platform::tween::tweener;

SacEntity::SacEntity() {
    buildProduct(productOf(morvo::net::ProductType::SAC));
    auto& stage = morvo::core::GameStageBase::require();
    backgroundCountDown_ = stage.createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) + ".BackgroundCountDownSac");
    backgroundCountDown_->sprite2D()->setPosition(-23, 29);
    node2D()->addChild(backgroundCountDown_->sprite2D());
    countDown_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoSmall", 2);
    countDown_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    countDown_->text(std::to_string(TIME_TO_USE));
    countDown_->field()->setPosition(-25, 25);
    node2D()->addChild(countDown_->field());
    setDesc("InGameDescSac");
}

// Each step lasts 0.8 + 0.1 + 0.1 = 1 s and changes the number while the text is shrunk: step 1
// shows 19, step 20 shows 0. Calling it again drops the running chain and starts a new one.
void SacEntity::startCountDown() {
    const auto& field = countDown_->field();
    tweener().killTweensOf(*field);
    // The callbacks hold a weak pointer, so a pending chain does not keep the entity alive and
    // does nothing once it is gone. weak_from_this needs an owning shared_ptr, so this cannot be
    // started from the constructor.
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    auto chain = tweener().chain(field);
    for (int k = 1; k <= TIME_TO_USE; ++k) {
        chain.wait(0.8)
            .to(0.1, {{"scaleX", 0.8}, {"scaleY", 0.8}})
            .call([this, weak, k] {
                if (weak.lock()) countDown_->text(std::to_string(TIME_TO_USE - k));
            })
            .to(0.1, {{"scaleX", 1}, {"scaleY", 1}});
    }
    chain.call([this, weak] {
        if (weak.lock()) endWindow();
    });
}

void SacEntity::endWindow() {
    // The state changes before the message goes out, so listeners already see the bonus as
    // expired.
    windowOpen_ = false;
    expired_ = true;
    setTakesTaps(false);
    sendMessage(DorvelMessage::SAC_BONUS_TIME_COMPLETE);
    tweener()
        .chain(countDown_->field())
        .wait(0.3)
        .to(0.4, {{"scaleX", 1.4}, {"scaleY", 1.4}})
        .to(0.3, {{"scaleX", 0.5}, {"scaleY", 0.5}, {"alpha", 0}});
    backgroundCountDown_->sprite2D()->setVisible(false);
    updateStatus(false);
}

void SacEntity::updateStatus(bool enabled) {
    // This method only disables; a used bonus keeps its look.
    if (enabled || used_) return;
    backgroundCount_->sprite2D()->setVisible(false);
    priceField_->field()->setVisible(false);
    morvoz_->sprite2D()->setVisible(false);
    background_->sprite2D()->playAnimation("ButtonBonusItemDisabled");
    setTakesTaps(false);
    const auto& p = picto_->sprite2D();
    tweener().killTweensOf(*p);
    tweener().to(p, 0.2, {{"alpha", 0.5}});
}

void SacEntity::activate() {
    BonusEntityBase::activate();
    activated_ = true;
    // Killing the chain also cancels its final call, so endWindow does not run later and expired_
    // stays false.
    tweener().killTweensOf(*countDown_->field());
    countDown_->field()->setVisible(false);
    backgroundCountDown_->sprite2D()->setVisible(false);
    sendMessage(DorvelMessage::ACTIVATE_SAC_BONUS);
}

void SacEntity::clear() {
    if (countDown_) tweener().killTweensOf(*countDown_->field());
    if (backgroundCountDown_) tweener().killTweensOf(*backgroundCountDown_->sprite2D());
    BonusEntityBase::clear();
}

}  // namespace game::entities::shop
