/*
 * Keeps a bonus button disabled until NUMBER_LEFT_CHANGE reports a count within MAX_WRONG_CELLS,
 * and disables it again if the count rises above that. The message drives updateStatus, which
 * switches the art, the taps and the flag read by available(). Once used_ is set, that state is
 * frozen.
 */
#include "game/entities/shop/chalumeau_entity.hpp"

#include "game/dorvel_message.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "platform/tween/tweener.hpp"

namespace game::entities::shop {

using platform::tween::tweener;

ChalumeauEntity::ChalumeauEntity() {
    buildProduct(productOf(morvo::net::ProductType::CHALUMEAU));
    setDesc("InGameDescChalumeau");
    requireMessage(DorvelMessage::NUMBER_LEFT_CHANGE);
    setTakesTaps(false);
    picto_->sprite2D()->setAlpha(0.5);
    background_->sprite2D()->playAnimation("ButtonBonusItemDisabled");
    // activable_ is already false here, so without force the call would return before hiding the
    // count badge, the price and the morvoz.
    updateStatus(false, true);
}

void ChalumeauEntity::onMessage(const std::string& name, const std::any& data) {
    if (name == DorvelMessage::NUMBER_LEFT_CHANGE) {
        updateStatus(morvo::core::payload<unsigned>(name, data) <= MAX_WRONG_CELLS);
        return;
    }
    BonusEntityBase::onMessage(name, data);
}

void ChalumeauEntity::updateStatus(bool enabled, bool force) {
    // Counts that stay on one side of the limit, such as 3 then 2, stop here, so the pop plays on
    // a crossing such as 5 to 4.
    if ((enabled == activable_ && !force) || used_) return;
    activable_ = enabled;
    const auto& p = picto_->sprite2D();
    // A fade to 0.5 still running would otherwise work against the alpha set below.
    tweener().killTweensOf(*p);
    if (enabled) {
        background_->sprite2D()->playAnimation("ButtonBonusItem");
        setTakesTaps(true);
        p->setAlpha(1);
        tweener()
            .chain(p)
            .to(0.3, {{"scaleX", 1.3}, {"scaleY", 1.3}, {"rotation", {3, -3}}})
            .to(0.5, {{"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}});
        updatePriceDisplay();
        priceField_->field()->setVisible(true);
    } else {
        background_->sprite2D()->playAnimation("ButtonBonusItemDisabled");
        setTakesTaps(false);
        backgroundCount_->sprite2D()->setVisible(false);
        priceField_->field()->setVisible(false);
        morvoz_->sprite2D()->setVisible(false);
        tweener().to(p, 0.2, {{"alpha", 0.5}});
    }
}

void ChalumeauEntity::activate() {
    BonusEntityBase::activate();
    sendMessage(DorvelMessage::LAUNCH_CHALUMEAU);
}

}  // namespace game::entities::shop
