/*
 * Builds a shop button for one product and carries a tap through payment to the spent state.
 * `buildProduct` must come first, since it creates the sprites and the button's private mouse
 * messages, and `onMessage` ignores everything until a product is set. A tap has to pass both
 * `takesTaps_`, which the swap messages switch, and `used_`, which `activate` sets; then
 * `tryToBuy` uses an owned article or buys one. The sliding description runs beside this on its
 * own tween chain, with `descOpned_` telling `toggleDesc` which way to go.
 */
#include "game/entities/shop/bonus_entity_base.hpp"

#include "game/dorvel_message.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/base/error.hpp"
#include "platform/tween/tweener.hpp"

namespace game::entities::shop {

using morvo::core::PropertySpriteTint;
using morvo::media::GlobalSoundManager;
using morvo::media::MorvoSounds;
using platform::tween::PropertyValue;
using platform::tween::tweener;

BonusEntityBase::BonusEntityBase() {
    // The description's chains tween the tint by name, so the property has to be registered before
    // they run.
    PropertySpriteTint::registerProperty();
    requireMessage(DorvelMessage::SWAP_ANIMATION_START);
    requireMessage(DorvelMessage::SWAP_ANIMATION_COMPLETE);
    requireMessage(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE);
}

// No shop, an unknown id and a product of another type all end in the same error, so the caller
// never receives null.
std::shared_ptr<morvo::net::SimpleProduct> BonusEntityBase::productOf(const std::string& id) {
    auto product = morvo::net::MorvoNet::shop
                       ? std::dynamic_pointer_cast<morvo::net::SimpleProduct>(morvo::net::MorvoNet::shop->getProductByID(id))
                       : nullptr;
    if (!product) throw platform::Error("BonusEntityBase: no product " + id);
    return product;
}

void BonusEntityBase::buildProduct(std::shared_ptr<morvo::net::SimpleProduct> product) {
    product_ = std::move(product);
    auto& stage = morvo::core::GameStageBase::require();
    const std::string sheet = std::string(SHEET) + ".";

    background_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + "ButtonBonusItem");
    // A fixed 60 by 60 area centred on the button's origin, whatever the size of the picture.
    background_->sprite2D()->hitTestBound = {-30, -30, 60, 60};
    // Names unique to this button keep several buttons from answering each other's mouse messages.
    overMessage_ = morvo::core::Messenger::generateUniqMessage();
    outMessage_ = morvo::core::Messenger::generateUniqMessage();
    clickMessage_ = morvo::core::Messenger::generateUniqMessage();
    background_->autoSendMouseOverMessage = overMessage_;
    background_->autoSendMouseOutMessage = outMessage_;
    background_->autoSendMouseClickMessage = clickMessage_;
    background_->requireMouse(true);
    node2D()->addChild(background_->sprite2D());

    picto_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + "pict" + product_->productID());
    // The frame name ends in the product's id, so the sheet needs a "pict" frame for each product
    // sold this way.
    node2D()->addChild(picto_->sprite2D());

    overActivatedEffect_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + "OverBonusButton");
    overActivatedEffect_->sprite2D()->setVisible(false);
    node2D()->addChild(overActivatedEffect_->sprite2D());

    backgroundCount_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + "BackgroundItemCount");
    backgroundCount_->sprite2D()->setPosition(45, -20);
    node2D()->addChild(backgroundCount_->sprite2D());

    priceField_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoSmall", 5);
    priceField_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    priceField_->field()->setY(60);
    priceField_->text(morvo::lang::Lang::score(product_->price, false));
    node2D()->addChild(priceField_->field());

    morvoz_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + "Morvoz");
    morvoz_->sprite2D()->setY(70);
    node2D()->addChild(morvoz_->sprite2D());

    // The text and position given to the price above are only a start; this call settles them by
    // whether an article is owned.
    updatePriceDisplay();
    requireMessage(overMessage_);
    requireMessage(outMessage_);
    requireMessage(clickMessage_);
}

// Shows the number of owned articles in the badge, or the price when there are none. Each branch
// sets visibility, anchor, text, position and tint anew, so the display can switch in both
// directions.
void BonusEntityBase::updatePriceDisplay() {
    const auto& field = priceField_->field();
    if (product_->hasArticle()) {
        backgroundCount_->sprite2D()->setVisible(true);
        priceField_->enchorPoint(morvo::core::EnchorPoint::CENTER);
        priceField_->text(std::to_string(product_->articleCount()));
        field->setPosition(45, -23);
        field->setTint(0xFFFFFF);
        morvoz_->sprite2D()->setVisible(false);
    } else {
        backgroundCount_->sprite2D()->setVisible(false);
        // Anchored at its right edge, a longer price grows to the left, away from the sprite at x
        // 30.
        priceField_->enchorPoint(morvo::core::EnchorPoint::CENTER_RIGHT);
        priceField_->text(morvo::lang::Lang::score(product_->price, false));
        field->setTint(0xFFFAB5);
        field->setPosition(10, 67);
        morvoz_->sprite2D()->setVisible(true);
        morvoz_->sprite2D()->setX(30);
    }
}

void BonusEntityBase::setDesc(const std::string& name) {
    desc_ = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) + "." +
                                                                                           name);
    desc_->sprite2D()->setPosition(DESC_IN_X, -60);
    // Index 0 puts the description beneath the button's other sprites, although it is added after
    // them.
    node2D()->addChildAt(desc_->sprite2D(), 0);
}

void BonusEntityBase::toggleDesc() {
    if (descOpned_) {
        closeDesc();
    } else {
        showDesc();
    }
}

void BonusEntityBase::showDesc() {
    if (!desc_) return;
    // Set at the start of the slide, so a toggle while it is still moving closes it.
    descOpned_ = true;
    const auto& d = desc_->sprite2D();
    // Stops an earlier chain together with its final call, which would otherwise fight over x and
    // clear the flag while the description is open.
    tweener().killTweensOf(*d);
    tweener().set(d, {{PropertySpriteTint::NAME, DESC_TINT}});
    // The final call comes about 11.4 s later (0.5 + 0.2 + 10 + 0.2 + 0.5), when the button may be
    // gone. The weak pointer is checked before `this` is touched.
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    tweener()
        .chain(d)
        .to(0.5, {{"x", DESC_OUT_X}})
        .to(0.2, {{PropertySpriteTint::NAME, PropertyValue()}})
        .wait(10)
        .to(0.2, {{PropertySpriteTint::NAME, DESC_TINT}})
        .to(0.5, {{"x", DESC_IN_X}})
        .call([this, weak] {
            if (weak.lock()) descOpned_ = false;
        });
}

// Cuts short whatever `showDesc` has running, including its 10 s wait, and slides back in 0.7 s
// from the present position. The flag stays set until the slide ends, so a toggle in the meantime
// starts the closing again instead of reopening.
void BonusEntityBase::closeDesc() {
    if (!desc_) return;
    const auto& d = desc_->sprite2D();
    tweener().killTweensOf(*d);
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    tweener()
        .chain(d)
        .to(0.2, {{PropertySpriteTint::NAME, DESC_TINT}})
        .to(0.5, {{"x", DESC_IN_X}})
        .call([this, weak] {
            if (weak.lock()) descOpned_ = false;
        });
}

void BonusEntityBase::onMessage(const std::string& name, const std::any&) {
    // Before `buildProduct` there are no sprites to scale and the mouse message names are not yet
    // generated.
    if (!product_) return;
    if (name == overMessage_) {
        tweener().to(background_->sprite2D(), 0.6, {{"scaleX", {1.2, 1.1}}, {"scaleY", {1.2, 1.1}}});
        tweener().to(picto_->sprite2D(), 0.7, {{"scaleX", {1.3, 1.2}}, {"scaleY", {1.3, 1.2}}});
    } else if (name == outMessage_) {
        tweener().to(background_->sprite2D(), 0.4, {{"scaleX", 1}, {"scaleY", 1}});
        tweener().to(picto_->sprite2D(), 0.4, {{"scaleX", 1}, {"scaleY", 1}});
    } else if (name == clickMessage_) {
        // A spent, disabled or mid-swap button takes no tap, so nothing is debited for nothing.
        if (takesTaps_ && !used_) tryToBuy();
    } else if (name == DorvelMessage::SWAP_ANIMATION_START) {
        takesTaps_ = false;
    } else if (name == DorvelMessage::SWAP_ANIMATION_COMPLETE || name == DorvelMessage::SUP_NUMBER_SWAP_COMPLETE) {
        // The end of a swap asks `available()` again instead of simply allowing taps, because the
        // swap may have changed the answer. A spent button stays closed even if this gives true,
        // as the tap also checks `used_`.
        takesTaps_ = available();
    }
}

// Owned articles go first, so money is spent only when there is none to consume. If the purchase
// fails too, only the error sound plays and the button can be tapped again.
void BonusEntityBase::tryToBuy() {
    if (product_->consume()) {
        activate();
    } else if (product_->buyAndConsume()) {
        activate();
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_OK);
    } else {
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_ERROR);
    }
}

void BonusEntityBase::activate() {
    if (desc_) {
        // Killing the chain also drops the call that would have cleared `descOpned_`, so it is
        // cleared by hand below.
        tweener().killTweensOf(*desc_->sprite2D());
        desc_->sprite2D()->setVisible(false);
        descOpned_ = false;
    }
    priceField_->field()->setVisible(false);
    morvoz_->sprite2D()->setVisible(false);
    backgroundCount_->sprite2D()->setVisible(false);
    takesTaps_ = false;
    used_ = true;
    const auto& p = picto_->sprite2D();
    // A hover tween still running would write the same scales as the chain that follows.
    tweener().killTweensOf(*p);
    tweener().chain(p).to(0.5, {{"scaleX", 1.2}, {"scaleY", 1.2}}).to(0.3, {{"scaleX", 0.8}, {"scaleY", 0.8}});
}

// Stops the tweens of the parts and of the node itself before the base class clears. Parts are
// checked for null because the description is optional and the others exist only after
// `buildProduct`.
void BonusEntityBase::clear() {
    for (const auto* part : {&background_, &picto_, &desc_, &overActivatedEffect_, &backgroundCount_, &morvoz_}) {
        if (*part) tweener().killTweensOf(*(*part)->sprite2D());
    }
    if (priceField_) tweener().killTweensOf(*priceField_->field());
    tweener().killTweensOf(*node2D());
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities::shop
