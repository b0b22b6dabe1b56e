/*
 * Binds the base button to the BROUILLEUR product and, after the base activation has run, sends
 * HACK_POLICE_MESSAGE, on which the rack retires the button.
 */
#include "game/entities/shop/brouilleur_entity.hpp"

#include "game/dorvel_message.hpp"
#include "morvo/net/shop/product_type.hpp"

namespace game::entities::shop {

BrouilleurEntity::BrouilleurEntity() {
    buildProduct(productOf(morvo::net::ProductType::BROUILLEUR));
    setDesc("InGameDescBrouilleur");
}

void BrouilleurEntity::activate() {
    BonusEntityBase::activate();
    sendMessage(DorvelMessage::HACK_POLICE_MESSAGE);
}

}  // namespace game::entities::shop
