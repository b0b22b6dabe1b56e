/*
 * Builds and runs a shop product's detail pane: picture, description, price and buy button. The
 * shared base class lays out the sprites and turns the button's messages into a purchase, while
 * the product kinds supply build(), onSale() and purchase(). A tap runs through onMessage() to
 * onClick(), which checks the limit, buys, plays animation and sound, and refreshes the display.
 * Sprites made with createSprite() are remembered, and clear() destroys them.
 */
#include "screens/shop/product_details.hpp"

#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"

namespace screens::shop {

using morvo::core::Sprite2DEntity;
using morvo::media::GlobalSoundManager;
using morvo::media::MorvoSounds;
using platform::tween::tweener;

namespace {
constexpr double LABEL_Y = ProductDetailEntityBase::BUTTON_Y - 27;
// The price on the pane's plate, between the button and the footer band's line.
constexpr double PRICE_X = 8, PRICE_Y = ProductDetailEntityBase::BUTTON_Y + 40;
constexpr double ICON_X = 26, ICON_Y = PRICE_Y + 16;
}  // namespace

// Does nothing by itself; the product kinds override it and call buildCommon() from there.
void ProductDetailEntityBase::build(std::shared_ptr<morvo::net::ProductBase>) {}

// New sprites of a pane should be made here: one created elsewhere would be missing from sprites_,
// and clear() would not destroy it.
ProductDetailEntityBase::Sprite ProductDetailEntityBase::createSprite(const std::string& asset, double x, double y) {
    auto sprite = morvo::core::GameStageBase::require().createEntity<Sprite2DEntity>(asset);
    sprite->sprite2D()->setPosition(x, y);
    node2D()->addChild(sprite->sprite2D());
    sprites_.push_back(sprite);
    return sprite;
}

// Must run before anything touches buyButton_, labelSprite_, price_ or morvoz_, which are all set
// here. The id picks the description frame; picture, label and price are frame names in the "shop"
// atlas.
void ProductDetailEntityBase::buildCommon(const std::string& id, const std::string& picture,
                                          const std::string& label, const std::string& price) {
    auto pict = createSprite("shop." + picture, 0, 0);
    pict->sprite2D()->setScaleX(PICTURE_SCALE);
    pict->sprite2D()->setScaleY(PICTURE_SCALE);
    createSprite("productDesc.desc" + id, 0, DESC_Y);
    buyButton_ = createSprite("shop.UpgradeButtonOut", 0, BUTTON_Y);
    buyButton_->sprite2D()->hitTestBound = {-128, -35, 256, 70};
    // Generated names keep this button's messages apart from those of other buttons, so one pane
    // does not react to a tap meant for another.
    overMessage_ = morvo::core::Messenger::generateUniqMessage();
    outMessage_ = morvo::core::Messenger::generateUniqMessage();
    clickMessage_ = morvo::core::Messenger::generateUniqMessage();
    buyButton_->autoSendMouseOverMessage = overMessage_;
    buyButton_->autoSendMouseOutMessage = outMessage_;
    buyButton_->autoSendMouseClickMessage = clickMessage_;
    buyButton_->requireMouse(true);
    for (const auto* name : {&overMessage_, &outMessage_, &clickMessage_}) requireMessage(*name);
    labelSprite_ = createSprite("shop." + label, 0, LABEL_Y);
    price_ = createSprite("shop." + price, PRICE_X, PRICE_Y);
    morvoz_ = createSprite("shop.Morvoz", ICON_X, ICON_Y);
}

void ProductDetailEntityBase::onMessage(const std::string& name, const std::any&) {
    // Messages that arrive before the pane is built find no button and are ignored.
    if (!buyButton_) return;
    if (name == overMessage_) {
        buyButton_->sprite2D()->playAnimation("UpgradeButtonOver");
    } else if (name == outMessage_) {
        buyButton_->sprite2D()->playAnimation("UpgradeButtonOut");
    } else if (name == clickMessage_) {
        onClick();
    }
}

void ProductDetailEntityBase::onClick() {
    // A tap while the button still answers the last purchase buys again (the button takes no taps
    // only while it is faded out); nothing is sold past the product's limit, whatever it shows.
    if (!onSale()) {
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_ERROR);
        updateDisplay();
        return;
    }
    if (purchase()) {
        animateBuyButton();
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_OK);
    } else {
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_ERROR);
    }
    // Refreshing comes last on purpose. When the purchase used up the last step of an upgradable
    // product, the refresh hides the button and kills the tweens just started; in the reverse
    // order they would run on hidden sprites.
    updateDisplay();
}

void ProductDetailEntityBase::animateBuyButton() {
    const auto& button = buyButton_->sprite2D();
    // A quick second purchase can arrive while the first animation runs. Without this, two chains
    // would pull at the same scale and alpha.
    tweener().killTweensOf(*button);
    tweener()
        .chain(button)
        .to(0.4, {{"scaleX", {1.6, 0.2}}, {"scaleY", {1.6, 0.2}}, {"alpha", {1, 1, 1, 0}}})
        .wait(0.6)
        .to(0.5, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}});
    const auto& label = labelSprite_->sprite2D();
    tweener().killTweensOf(*label);
    tweener().chain(label).to(0.2, {{"alpha", 0}}).wait(1).to(0.2, {{"alpha", 1}});
}

// Switches everything that belongs to buying at once; picture and description stay. Hiding also
// ends running tweens, showing leaves them alone.
void ProductDetailEntityBase::showSale(bool on) {
    for (const Sprite* sprite : {&buyButton_, &labelSprite_, &price_, &morvoz_}) {
        const auto& node = (*sprite)->sprite2D();
        if (!on) tweener().killTweensOf(*node);
        node->setVisible(on);
    }
}

void ProductDetailEntityBase::clear() {
    // Tweens are stopped first, while the node and its sprites still exist; the base class is
    // cleared last.
    tweener().killTweensOf(*node2D(), true);
    auto& collector = morvo::core::GameStageBase::require().getCollector();
    for (const auto& sprite : sprites_) collector.destroyEntity(sprite);
    sprites_.clear();
    morvo::core::Node2DEntity::clear();
}

// ---- Simple and pack ----------------------------------------------------------------------------

template <class Product>
void OneBuyDetail<Product>::build(std::shared_ptr<morvo::net::ProductBase> product) {
    // The cast gives null if the product is of another kind. The pane is still drawn from the
    // product's id, but onSale() and purchase() then return false. The product passed in must not
    // be null, as its id is read directly.
    product_ = std::dynamic_pointer_cast<Product>(product);
    const std::string& id = product->productID();
    buildCommon(id, "pict" + id, "Buy", "price" + id);
    updateDisplay();
}

template <class Product>
bool OneBuyDetail<Product>::purchase() {
    return product_ && product_->buy();
}

// The template's member bodies live in this source file, so each product type used with it needs
// an explicit instantiation here, or other files fail to link.
template class OneBuyDetail<morvo::net::SimpleProduct>;
template class OneBuyDetail<morvo::net::SimpleProductPack>;

// With a maxCount of 3, counts 0 to 2 can still buy and 3 cannot.
bool SimpleProductDetail::onSale() const { return product_ && product_->articleCount() < product_->maxCount; }

bool SimpleProductPackDetail::onSale() const { return product_ && product_->canBuyMore(); }

// ---- Upgradable --------------------------------------------------------------------------------

void UpgradeProductDetail::build(std::shared_ptr<morvo::net::ProductBase> product) {
    product_ = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(product);
    const std::string& id = product->productID();
    buildCommon(id, "pictDefault" + id, "Upgrade", "priceStep0" + id);
    const std::size_t n = product_ ? product_->stepCount() : 0;
    for (std::size_t k = 0; k < n; ++k) {
        // Centres the steps around x = 0: three steps lie at -1, 0 and 1 times STEP_SPACING, four
        // at -1.5, -0.5, 0.5 and 1.5.
        const double x = STEP_SPACING * (static_cast<double>(k) - (static_cast<double>(n) - 1) / 2);
        const std::string step = std::to_string(k);
        stepItems_.emplace_back(createSprite("shop.pictStep" + step + id, x, STEP_PICTURE_Y),
                                createSprite("productDesc.descStep" + step + id, x, STEP_TEXT_Y));
    }
    updateDisplay();
}

bool UpgradeProductDetail::purchase() { return product_ && product_->buyStep(); }

bool UpgradeProductDetail::onSale() const {
    // A product without steps has nothing to sell. Without this check it would count as on sale as
    // long as no article is owned.
    if (!product_ || product_->stepCount() == 0) return false;
    // getUpgrade() counts from 0, so the next step is that value plus 1. With three steps,
    // upgrades 0 and 1 can go on, while 2 gives 3 < 3 and ends the sale.
    return !product_->article || product_->article->getUpgrade() + 1 < product_->stepCount();
}

void UpgradeProductDetail::updateDisplay() {
    if (!product_) return;
    const std::string& id = product_->productID();
    const std::size_t n = product_->stepCount();
    // All steps are dimmed first, then only the next one to buy is lit: step 0 without an article,
    // step 2 at upgrade 1. At the last upgrade none is lit.
    for (const auto& item : stepItems_) item.first->sprite2D()->setAlpha(0.4);
    if (!product_->article) {
        buttonLabel_->sprite2D()->playAnimation("Buy");
        price_->sprite2D()->playAnimation("priceStep0" + id);
        if (!stepItems_.empty()) stepItems_[0].first->sprite2D()->setAlpha(1);
    } else {
        const std::size_t u = product_->article->getUpgrade();
        buttonLabel_->sprite2D()->playAnimation("Upgrade");
        if (u + 1 < n) {
            price_->sprite2D()->playAnimation("priceStep" + std::to_string(u + 1) + id);
            if (u + 1 < stepItems_.size()) stepItems_[u + 1].first->sprite2D()->setAlpha(1);
        }
    }
    buyButton_->sprite2D()->playAnimation("UpgradeButtonOut");
    // Only ever hides: with steps left, the sprites keep the visibility they have.
    if (!onSale()) showSale(false);
}

}  // namespace screens::shop
