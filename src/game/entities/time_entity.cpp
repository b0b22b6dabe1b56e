/*
 * Builds a purchase offer from a question, a button with its label, and a price with an icon, then
 * turns a click on the button into a shop purchase. The constructor packs the button and icon art
 * into a texture sheet first, since the sprites are created by names inside that sheet. Clicks
 * come back through onMessage to buy(), whose result decides between hiding the offer and only
 * playing a sound. The sheet lives until clear() disposes of it.
 */
#include "game/entities/time_entity.hpp"

#include "game/entities/confirm_quit_entity.hpp"
#include "game/dorvel_message.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace game::entities {

using morvo::core::EnchorPoint;
using morvo::media::GlobalSoundManager;
using morvo::media::MorvoSounds;

namespace {
std::shared_ptr<morvo::net::SimpleProduct> moreTimeProduct() {
    // Null means either no shop or a product of another type, and both callers handle it. The
    // product is looked up on each call, not kept, so buy() works with what the shop holds at that
    // moment.
    if (!morvo::net::MorvoNet::shop) return nullptr;
    return std::dynamic_pointer_cast<morvo::net::SimpleProduct>(
        morvo::net::MorvoNet::shop->getProductByID(morvo::net::ProductType::MORE_TIME));
}
}  // namespace

TimeEntity::TimeEntity() {
    auto& stage = morvo::core::GameStageBase::require();
    morvo::ressources::registerEmbeddedSymbols();
    auto packer = vexo::morvo::MovieClipPacker::buildByDefinition(
        {"asset.UpgradeButtonOut", "asset.UpgradeButtonOver", "asset.Morvoz"}, 3);
    packer->generate(0, 0, true);
    packer->sendToTextureCollector(SHEET);
    auto words = morvo::lang::Lang::file("words");

    // The text is fetched before its field is created because the field is given the character
    // count at creation.
    const std::string question = words->word("moreTimeDesc");
    question_ = stage.createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoLarge", characterCount(question));
    question_->textAlign("center");
    question_->enchorPoint(EnchorPoint::TOP_CENTER);
    question_->text(question);
    question_->field()->setPosition(0, -200);
    node2D()->addChild(question_->field());

    button_ = stage.createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) + ".UpgradeButtonOut");
    // Centred on the button's origin: x from -128 to 128, y from -35 to 35.
    button_->sprite2D()->hitTestBound = {-128, -35, 256, 70};
    // Generated names keep this button's events apart from those of other entities. They must
    // exist before they are assigned to the button and required below.
    overMessage_ = morvo::core::Messenger::generateUniqMessage();
    outMessage_ = morvo::core::Messenger::generateUniqMessage();
    clickMessage_ = morvo::core::Messenger::generateUniqMessage();
    button_->autoSendMouseOverMessage = overMessage_;
    button_->autoSendMouseOutMessage = outMessage_;
    button_->autoSendMouseClickMessage = clickMessage_;
    button_->requireMouse(true);
    node2D()->addChild(button_->sprite2D());

    const std::string label = words->word("moreTime");
    label_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoMedium", characterCount(label));
    label_->enchorPoint(EnchorPoint::CENTER);
    label_->text(label);
    label_->field()->setPosition(0, -8);
    node2D()->addChild(label_->field());

    const auto product = moreTimeProduct();
    // Without a product the offer still appears, with a price of 0, and a tap on it ends in the
    // error sound.
    const std::string price = morvo::lang::Lang::score(product ? product->displayPrice() : 0, false);
    price_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoSmall", characterCount(price));
    price_->enchorPoint(EnchorPoint::CENTER);
    price_->text(price);
    price_->field()->setPosition(-15, 70);
    node2D()->addChild(price_->field());

    morvoz_ = stage.createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) + ".Morvoz");
    // The icon's place follows the price's width, so the price text must be set first. A price 60
    // wide puts the icon at x 40, while the text, centred on -15, ends at 15.
    morvoz_->sprite2D()->setPosition(price_->textWidth() / 2 + 10, 72);
    node2D()->addChild(morvoz_->sprite2D());

    requireMessage(overMessage_);
    requireMessage(outMessage_);
    requireMessage(clickMessage_);
}

void TimeEntity::onMessage(const std::string& name, const std::any&) {
    if (name == overMessage_) {
        button_->sprite2D()->playAnimation("UpgradeButtonOver");
    } else if (name == outMessage_) {
        button_->sprite2D()->playAnimation("UpgradeButtonOut");
    } else if (name == clickMessage_) {
        // A hidden offer (bought already, or the popup gone) takes no tap.
        if (node2D()->visible()) buy();
    }
}

void TimeEntity::buy() {
    const auto product = moreTimeProduct();
    if (product && product->buy()) {
        // Hiding the node also blocks a second purchase, since onMessage ignores clicks while it
        // is invisible.
        node2D()->setVisible(false);
        sendMessage(DorvelMessage::PLAY_MORE_TIME);
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_OK);
    } else {
        // A missing product and a refused purchase end here alike; the offer stays visible and can
        // be tapped again.
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_ERROR);
    }
}

void TimeEntity::clear() {
    // The base is cleared before the sheet is disposed of, because the button and icon draw from
    // that texture.
    morvo::core::Node2DEntity::clear();
    morvo::core::TextureCollector::getInstance().disposeTexture(SHEET);
}

}  // namespace game::entities
