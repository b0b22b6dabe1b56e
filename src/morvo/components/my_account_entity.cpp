/*
 * Shows the shop's credit balance as a text with a shadow on a packed panel, and refreshes it when
 * the credits change. The constructor writes the first balance directly; later changes arrive
 * through onMessage, which fades the front text out, rewrites both texts and fades it in again.
 */
#include "morvo/components/my_account_entity.hpp"

#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace morvo::components {

using platform::tween::tweener;

void MyAccountEntity::packAtlas() {
    auto& cache = core::TextureCollector::getInstance();
    if (cache.hasTexture(ATLAS)) return;
    ressources::registerEmbeddedSymbols();
    auto packer = vexo::morvo::MovieClipPacker::buildByDefinition({SYMBOL});
    packer->generate(0, 0, true);
    packer->sendToTextureCollector(ATLAS);
}

std::string MyAccountEntity::balanceLabel() {
    // Without a shop the balance reads as 0 credits, so the widget can be made before one exists.
    const std::uint32_t credits = net::MorvoNet::shop ? net::MorvoNet::shop->getCredits() : 0;
    return lang::Lang::score(credits, false);
}

MyAccountEntity::MyAccountEntity() {
    auto& stage = core::GameStageBase::require();
    packAtlas();

    background_ = stage.createEntity<core::Sprite2DEntity>(std::string(ATLAS) + "." + FRAME);
    node2D()->addChild(background_->sprite2D());

    shadow_ = stage.createEntity<core::TextFieldEntity>(FONT, 10);
    shadow_->enchorPoint("centerRight");
    shadow_->field()->setY(22);
    shadow_->field()->setTint(SHADOW_TINT);
    node2D()->addChild(shadow_->field());

    balance_ = stage.createEntity<core::TextFieldEntity>(FONT, 10);
    balance_->enchorPoint("centerRight");
    balance_->field()->setPosition(-3, 19);
    node2D()->addChild(balance_->field());

    showBalance();
    requireMessage(net::ShopMessage::CREDITS_CHANGED);
}

void MyAccountEntity::showBalance() {
    const std::string label = balanceLabel();
    shadow_->text(label);
    balance_->text(label);
}

void MyAccountEntity::isOverlay(bool value) {
    core::Node2DEntity::isOverlay(value);
    background_->isOverlay(value);
    shadow_->isOverlay(value);
    balance_->isOverlay(value);
    // Subscribing again is what passes the new overlay flag on, and the old subscription has to go
    // first.
    removeMessage(net::ShopMessage::CREDITS_CHANGED);
    requireMessage(net::ShopMessage::CREDITS_CHANGED, value);
}

void MyAccountEntity::onMessage(const std::string& name, const std::any&) {
    if (name != net::ShopMessage::CREDITS_CHANGED) return;
    const auto& field = balance_->field();
    // A second change during a fade replaces the running chain. The new chain also ends at alpha
    // 1, so the text does not stay faded.
    tweener().killTweensOf(*field);
    platform::tween::ChainOptions options;
    options.overlay = isOverlay();
    std::weak_ptr<core::IMessageListener> weak = weak_from_this();
    tweener()
        .chain(field, std::move(options))
        .to(0.3, {{"alpha", 0}})
        .call([this, weak] {
            // The balance is read here and not when the message arrives, so the text shows the
            // credits as they are after the fade-out. The weak pointer is checked before the
            // captured this is used, because the widget may be gone by then.
            if (weak.lock()) showBalance();
        })
        .to(0.5, {{"alpha", 1}});
}

}  // namespace morvo::components
