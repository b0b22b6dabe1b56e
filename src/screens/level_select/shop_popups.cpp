/*
 * Sells two things for credits through popups: the end of a running wait, and one more article of
 * a product. A shared base packs common symbols and a panel drawn by the subclass into a named
 * sheet, creates the entities from it and turns messages into purchase or close. The base adds
 * just the dimmer and the background to the display tree; each subclass adds the button, label,
 * price, icon and close button in its constructor, after build, which puts them above the panel. A
 * popup starts hidden, fades in through show and vanishes at once on close.
 */
#include "screens/level_select/shop_popups.hpp"

#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace screens::level_select {

using morvo::components::HexagonButton;
using morvo::core::EnchorPoint;
using morvo::lang::Lang;
using morvo::media::GlobalSoundManager;
using morvo::media::MorvoSounds;
using platform::raster::ArtGroup;
using platform::raster::TextField;
using platform::tween::tweener;

namespace {

// Panel coordinates, with the origin at the centre. Wrapped lines start at -348 and are 600 wide,
// so they end at 252, which is 8 short of the close button's edge at 260.
constexpr double TEXT_LEFT = -348;
constexpr double TITLE_TOP = -230;
constexpr double DIMMER_STRETCH = 1.6;
constexpr double TEXT_SIZE = 24;
// The paragraphs wrap before the close button (310, -180), whose hexagon reaches x 260: a long
// city name never pushes a line under it or past the panel.
constexpr double TEXT_WIDTH = 600;

// Makes a text field for drawing into a panel. Callers stack paragraphs by reading textHeight from
// the returned field, so text, format and wrapping are set here before it is handed back. The font
// must already be registered, which build does before it calls panel.
std::shared_ptr<TextField> deviceText(const std::string& text, double size, double x, double y, bool wrap = false) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(platform::raster::whiteBold("Open Sans", size));
    field->setMultiline(true);
    field->setAutoSize(platform::raster::AutoSize::Left);
    field->setEmbedFonts(true);
    field->setAdvancedAntiAlias(true);
    if (wrap) {
        // Wrapped first, so that the auto-size keeps the width.
        field->setWordWrap(true);
        field->setWidth(TEXT_WIDTH);
    }
    field->setText(text);
    field->setX(x);
    field->setY(y);
    return field;
}

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again: a match at 5 replaced by a 4-letter name continues at 9. The placeholder
// must not be empty, because an empty one matches at each position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Call this from the body of the subclass constructor. It calls the pure virtual panel, which
// cannot be reached from the base constructor, and panel may read members that the subclass has
// initialised by then.
void ShopPopupBase::build(const std::string& sheet, const std::string& buyKey, const std::string& closeMessage) {
    auto& stage = morvo::core::GameStageBase::require();
    sheet_ = sheet;
    closeMessage_ = closeMessage;
    morvo::ressources::registerEmbeddedSymbols();
    morvo::ressources::registerEmbeddedFonts();
    auto packer = vexo::morvo::MovieClipPacker::buildByDefinition(
        {"asset.Morvoz", "asset.UpgradeButtonOut", "asset.UpgradeButtonOver", "asset.BlackSquare"}, 3);
    // The panel is drawn during this call, texts included. Whatever panel records about its layout
    // can therefore be used as soon as build returns.
    packer->addClip(panel(), 3, "Background");
    packer->generate(0, 0, true);
    // The entities below name their frames as the sheet, a dot and the clip name, so the sheet is
    // handed to the collector before the first of them is created.
    packer->sendToTextureCollector(sheet);

    const auto& root = node2D();
    dimmer_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + ".BlackSquare");
    const auto& dim = dimmer_->sprite2D();
    dim->spriteSheet()->update(0);
    // Width and height are read before the stretch below changes them. The hit area made from them
    // is centred on the sprite's origin.
    const double w = dim->width();
    const double h = dim->height();
    // Stretched over every screen shape; it takes every tap under the popup and sends nothing.
    // The packed frame carries its packing margin on one side, so the square is stretched well
    // past 1400 x 900 for its dark part to cover the whole view whatever the margin.
    dim->hitTestBound = {-w / 2, -h / 2, w, h};
    dim->setWidth(1400 * DIMMER_STRETCH);
    dim->setHeight(900 * DIMMER_STRETCH);
    dim->setAlpha(0.8);
    dimmer_->requireMouse(true);
    root->addChild(dim);

    background_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + ".Background");
    root->addChild(background_->sprite2D());

    buyButton_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + ".UpgradeButtonOut");
    buyButton_->sprite2D()->setPosition(0, 140);
    buyButton_->sprite2D()->hitTestBound = {-130, -40, 260, 80};
    // Generated names tie these three messages to this one button, so another popup's buy button
    // does not reach the handlers here. The close message and PRODUCT_CHANGED are fixed names that
    // other listeners can share.
    buyButton_->autoSendMouseOverMessage = morvo::core::Messenger::generateUniqMessage();
    buyButton_->autoSendMouseOutMessage = morvo::core::Messenger::generateUniqMessage();
    buyButton_->autoSendMouseClickMessage = morvo::core::Messenger::generateUniqMessage();
    buyButton_->requireMouse(true);

    buyLabel_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoMedium", 9);
    buyLabel_->text(Lang::file("shop")->word(buyKey));
    buyLabel_->enchorPoint(EnchorPoint::CENTER);
    buyLabel_->field()->setPosition(0, 133);

    price_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoSmall", 8);
    price_->enchorPoint(EnchorPoint::CENTER);
    creditIcon_ = stage.createEntity<morvo::core::Sprite2DEntity>(sheet + ".Morvoz");

    closeButton_ = stage.createEntity<HexagonButton>(HexagonButton::PICTO_CLOSE, HexagonButton::ANIME_TOP);
    closeButton_->button()->setPosition(310, -180);
    // The button does not call close itself: its tap travels as a message and comes back through
    // onMessage, so the same message sent from elsewhere closes the popup too.
    closeButton_->autoSendMouseClickMessage = closeMessage;

    requireMessage(buyButton_->autoSendMouseOverMessage);
    requireMessage(buyButton_->autoSendMouseOutMessage);
    requireMessage(buyButton_->autoSendMouseClickMessage);
    requireMessage(morvo::net::ShopMessage::PRODUCT_CHANGED);
    requireMessage(closeMessage);
    // Visibility is also the open state that isOpen reports, so the popup counts as closed until
    // show.
    root->setVisible(false);
}

// The text is set first, because the icon's place depends on its width: a price 60 wide with a gap
// of 22 puts the icon at x 30 + 22 = 52. That x counts from the popup's centre, not from the price
// field, so a shifted field needs its own gap.
void ShopPopupBase::placePrice(std::uint32_t price, double iconGap) {
    price_->text(Lang::score(price, false));
    creditIcon_->sprite2D()->setPosition(price_->textWidth() / 2 + iconGap, 198);
}

// Any earlier fade is stopped first, so reopening starts again from alpha 0 without two tweens on
// one node. The popup is visible from the start of the fade, so isOpen is true and a tap can buy
// before the fade ends.
void ShopPopupBase::show() {
    const auto& root = node2D();
    fade_.kill();
    root->setAlpha(0);
    root->setVisible(true);
    fade_ = tweener().to(root, FADE_SECONDS, {{"alpha", 1}});
}

// There is no fade out. A fade in that is cut short leaves the alpha part way, which show resets.
void ShopPopupBase::close() {
    fade_.kill();
    node2D()->setVisible(false);
}

void ShopPopupBase::onMessage(const std::string& name, const std::any& data) {
    if (name == buyButton_->autoSendMouseOverMessage) {
        buyButton_->sprite2D()->playAnimation("UpgradeButtonOver");
    } else if (name == buyButton_->autoSendMouseOutMessage) {
        buyButton_->sprite2D()->playAnimation("UpgradeButtonOut");
    } else if (name == buyButton_->autoSendMouseClickMessage) {
        // A click message that arrives while the popup is hidden buys nothing.
        if (isOpen()) purchase();
    } else if (name == morvo::net::ShopMessage::PRODUCT_CHANGED) {
        const auto& changed = morvo::core::payload<morvo::net::ProductChanged>(name, data);
        // The message reports changes of other products as well, so the address is compared with
        // this popup's own product. The second test keeps two null pointers from counting as a
        // match.
        if (changed.product.get() == product() && product()) close();
    } else if (name == closeMessage_) {
        close();
    }
}

// The fade is stopped before the node goes. The texture is disposed by its sheet name, so that
// name must not still be in use by another popup.
void ShopPopupBase::clear() {
    fade_.kill();
    morvo::core::TextureCollector::getInstance().disposeTexture(sheet_);
    Node2DEntity::clear();
}

// ---- travel

FlyPopupEntity::FlyPopupEntity(std::shared_ptr<morvo::net::TimerProduct> timerProduct, std::string cityName)
    : timerProduct_(std::move(timerProduct)), cityName_(std::move(cityName)) {
    // The article is looked up once, here. Without a product or an article the popup still builds
    // and shows 00:00:00; without a product the price is 0 as well.
    if (timerProduct_) article_ = timerProduct_->firstArticle();
    // Has to come before the time field is placed: it runs panel, which measures titleHeight_ and
    // desc1Height_. Until then both are 0.
    build(SHEET, "flyShopBuy", CLOSE_MESSAGE);
    auto& stage = morvo::core::GameStageBase::require();
    const auto& root = node2D();
    timeLeft_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoSmall", 9);
    // Stands in the gap of 50 that panel leaves between the paragraphs, 15 below the first. With a
    // title 50 high and a paragraph 64 high, y is -230 + 50 + 64 + 15 = -101, and the second
    // paragraph starts at -66.
    timeLeft_->field()->setPosition(TEXT_LEFT, TITLE_TOP + titleHeight_ + desc1Height_ + 15);
    root->addChild(timeLeft_->field());
    root->addChild(buyButton_->sprite2D());
    root->addChild(buyLabel_->field());
    price_->field()->setPosition(0, 195);
    root->addChild(price_->field());
    placePrice(timerProduct_ ? timerProduct_->consumePrice : 0, 22);
    root->addChild(creditIcon_->sprite2D());
    root->addChild(closeButton_->button());
    // Never a placeholder: the time left shows from the first frame the popup is seen.
    showTimeLeft();
}

std::shared_ptr<const platform::raster::Art> FlyPopupEntity::panel() {
    const auto shop = Lang::file("shop");
    // The city as the player reads it: its localized name, never its id.
    const std::string city = Lang::file("words")->word(cityName_);
    // If the word list gives an empty text, the raw id stands in, so the sentence has no hole
    // where the city belongs.
    desc1_ = replaceAll(shop->word("flyShopDesc1"), "{CITY}", city.empty() ? cityName_ : city);
    auto group = std::make_shared<ArtGroup>();
    group->add(platform::raster::SymbolLibrary::instance().create("asset.FlyPopup"));
    auto title = deviceText(shop->word("flyShopTitle"), 40, TEXT_LEFT, TITLE_TOP);
    auto desc1 = deviceText(desc1_, TEXT_SIZE, TEXT_LEFT, TITLE_TOP + title->textHeight(), true);
    auto desc2 = deviceText(shop->word("flyShopDesc2"), TEXT_SIZE, TEXT_LEFT, desc1->y() + desc1->textHeight() + 50, true);
    // The fields are drawn into the sheet and not kept, so the constructor gets the two heights it
    // needs through these members.
    titleHeight_ = title->textHeight();
    desc1Height_ = desc1->textHeight();
    group->add(title);
    group->add(desc1);
    group->add(desc2);
    return group;
}

// Runs each frame but sets the text just when the whole second changes: 61999 and 61000 both give
// 61. The initial -1 differs from any count of 0 or more, so the first call writes the text even
// when no time is left.
void FlyPopupEntity::showTimeLeft() {
    const std::int64_t seconds = article_ ? article_->timeLeft() / 1000 : 0;
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    timeLeft_->text(article_ ? article_->getHHMMSSLeft() : "00:00:00");
}

// The time is refreshed before the popup becomes visible, since it stood still while frame calls
// were off.
void FlyPopupEntity::open() {
    requireFrame = true;
    showTimeLeft();
    show();
}

// The base reaches this override through the virtual call, so a close by message or product change
// also stops the frame calls.
void FlyPopupEntity::close() {
    ShopPopupBase::close();
    requireFrame = false;
}

void FlyPopupEntity::onFrame(double) { showTimeLeft(); }

void FlyPopupEntity::purchase() {
    // `consume` needs a running wait and the price: a wait that is over, or already paid, is never
    // paid for again.
    if (timerProduct_ && timerProduct_->consume()) {
        close();
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_OK);
    } else {
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_ERROR);
    }
}

// ---- extra city

SubmarinePopupEntity::SubmarinePopupEntity() {
    // No product is known yet, so the price stays unset and the icon unplaced until open supplies
    // one.
    build(SHEET, "submarineShopBuy", CLOSE_MESSAGE);
    const auto& root = node2D();
    root->addChild(buyButton_->sprite2D());
    root->addChild(buyLabel_->field());
    price_->field()->setPosition(-8, 195);
    root->addChild(price_->field());
    root->addChild(creditIcon_->sprite2D());
    root->addChild(closeButton_->button());
}

std::shared_ptr<const platform::raster::Art> SubmarinePopupEntity::panel() {
    const auto shop = Lang::file("shop");
    auto group = std::make_shared<ArtGroup>();
    group->add(platform::raster::SymbolLibrary::instance().create("asset.SubmarinePopup"));
    auto title = deviceText(shop->word("submarineShopTitle"), 40, TEXT_LEFT, TITLE_TOP);
    auto desc = deviceText(shop->word("submarineShopDesc"), TEXT_SIZE, TEXT_LEFT, TITLE_TOP + title->textHeight() + 8, true);
    group->add(title);
    group->add(desc);
    return group;
}

// The product is replaced on each opening, and with it the price, the target of purchase and the
// product whose change closes the popup. A null product shows price 0 and cannot be bought.
void SubmarinePopupEntity::open(std::shared_ptr<morvo::net::SimpleProduct> product) {
    product_ = std::move(product);
    placePrice(product_ ? product_->price : 0, 12);
    show();
}

void SubmarinePopupEntity::purchase() {
    // An extra city is bought once: a second purchase would take the credits for nothing.
    if (product_ && product_->articleCount() < product_->maxCount && product_->buy()) {
        close();
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_OK);
    } else {
        GlobalSoundManager::playFX(MorvoSounds::TRANSACTION_ERROR);
    }
}

}  // namespace screens::level_select
