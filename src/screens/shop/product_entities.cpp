/*
 * Draws the rows of the shop's list and packs the frames they show. Packing comes first: each
 * kind's packTextures() puts its titles, prices and art into one packer and its descriptions into
 * another, under names made of a prefix and the product id. build() then asks for frames by those
 * same names, so both sides must change together. A built row subscribes to the product-changed
 * message, and a match with its own product makes it read the product's state again and redraw its
 * badge, dimming or gauge. Selection and hover are driven from outside through select(),
 * unselect(), rollOver() and rollOut().
 */
#include "screens/shop/product_entities.hpp"

#include <algorithm>

#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/tween/tweener.hpp"
#include "screens/shop/shop_messages.hpp"

namespace screens::shop {

using morvo::core::Sprite2DEntity;
using morvo::lang::Lang;
using platform::raster::AutoSize;
using platform::raster::TextAlign;
using platform::raster::TextField;
using platform::raster::TextFormat;
using platform::tween::tweener;

namespace {

constexpr std::uint32_t DARK = 0x202725;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t ORANGE = 0xFF6600;

}  // namespace

// The field is shifted left by its own width times `xShare`, which puts the registration point
// inside or beside the text. A text 200 wide stands at x -100 for a share of 0.5 and at -200 for a
// share of 1.
void packTextFrame(vexo::morvo::MovieClipPacker& packer, const std::string& frame, const std::string& text,
                   const TextFormat& format, double xShare, double margin, double wrapWidth) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(true);
    field->setAdvancedAntiAlias(true);
    // The wrap settings go in before the text, so that it is laid out at the given width. With the
    // default of 0 the text is not wrapped here.
    if (wrapWidth > 0) {
        field->setMultiline(true);
        field->setWordWrap(true);
        field->setWidth(wrapWidth);
    }
    field->setText(text);
    field->setAutoSize(AutoSize::Left);
    // Reads the final width, so it has to follow both setText() and setAutoSize().
    field->setX(-field->width() * xShare);
    packer.addClip(std::move(field), margin, frame);
}

namespace {

std::string shopWord(const std::string& key) { return Lang::file("shop")->word(key); }

// Packs the art symbol "asset." + symbol as the frame unless the packer holds that frame already.
void packArt(ProductEntityBase::Packer& packer, const std::string& frame, const std::string& symbol) {
    if (!packer.hasClip(frame)) packer.addClipByDefinitionName("asset." + symbol, 1, frame);
}

}  // namespace

void ProductEntityBase::packTitle(Packer& packer, const std::string& frame, const std::string& text) {
    packTextFrame(packer, frame, text, {"Komika-Morvo", 30, DARK, false, TextAlign::Left}, 0, 4);
}

// A share of 1 ends the text at the registration point, so prices of different lengths line up on
// their right edge at PRICE_X.
void ProductEntityBase::packPrice(Packer& packer, const std::string& frame, std::uint32_t price) {
    packTextFrame(packer, frame, Lang::score(price, false), {"Open Sans", 24, DARK, false, TextAlign::Left}, 1, 4);
}

void ProductEntityBase::packDescription(Packer& packer, const std::string& frame, const std::string& text,
                                        double width) {
    packTextFrame(packer, frame, text, {"Open Sans", 24, WHITE, false, TextAlign::Left}, 0.5, 1, width);
}

void ProductEntityBase::packSubtitle(Packer& packer, const std::string& frame, const std::string& text) {
    packTextFrame(packer, frame, text, {"Komika-Morvo", 20, ORANGE, false, TextAlign::Left}, 0, 4);
}

void ProductEntityBase::build(std::shared_ptr<morvo::net::ProductBase>) {}

// The sprite is made without an asset and gets its atlas by being added under the row. addChild()
// therefore has to come before playAnimation(), which looks the frame up by name.
ProductEntityBase::Sprite ProductEntityBase::createSprite(const std::string& frame, double x, double y,
                                                          bool visible) {
    auto sprite = morvo::core::GameStageBase::require().createEntity<Sprite2DEntity>();
    node2D()->addChild(sprite->sprite2D());  // takes the cloud's atlas
    sprite->sprite2D()->playAnimation(frame);
    sprite->sprite2D()->setPosition(x, y);
    sprite->sprite2D()->setVisible(visible);
    return sprite;
}

// Makes the arrow and the background, and hangs the row's mouse messages on the background. The
// arrow is added first, an order that counts where the two overlap. The subclasses call this at
// the start of build(), before they add their own parts.
void ProductEntityBase::buildBackground() {
    selector_ = createSprite("ItemSelectedArrow", ARROW_IN, -5);
    background_ = createSprite("BackgroundItem", 0, 0);
    background_->sprite2D()->hitTestBound = {0, 0, WIDTH, HEIGHT};
    // Weakly: the row owns its background, which must not own the row back.
    const std::weak_ptr<ProductEntityBase> self =
        std::dynamic_pointer_cast<ProductEntityBase>(shared_from_this());
    background_->autoSendMouseOverMessage = ShopScreenMessage::OVER_PRODUCT;
    background_->autoSendMouseOverData = self;
    background_->autoSendMouseOutMessage = ShopScreenMessage::OUT_PRODUCT;
    background_->autoSendMouseOutData = self;
    background_->autoSendMouseClickMessage = ShopScreenMessage::SELECT_PRODUCT;
    background_->autoSendMouseClickData = self;
    // Carries no row, unlike the three messages above: a press starts a list drag, which needs
    // just the pointer and the list's offset.
    background_->autoSendMouseDownMessage = ShopScreenMessage::PRESS_PRODUCT;
    background_->requireMouse(true);
}

void ProductEntityBase::rollOver() { background_->sprite2D()->playAnimation("BackgroundItemSelected"); }

// A selected row keeps its highlighted frame when the pointer leaves; unselect() is what takes it
// away.
void ProductEntityBase::rollOut() {
    if (!selected_) background_->sprite2D()->playAnimation("BackgroundItem");
}

// Does not touch the row selected before; the caller unselects that one first. The click sound
// belongs to the selection itself, so it is also asked for when the screen selects its first row
// at the start.
void ProductEntityBase::select() {
    selected_ = true;
    background_->sprite2D()->playAnimation("BackgroundItemSelected");
    tweener().to(selector_->sprite2D(), 0.5, {{"x", ARROW_OUT}});
    morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::CLICK);
}

void ProductEntityBase::unselect() {
    selected_ = false;
    background_->sprite2D()->playAnimation("BackgroundItem");
    tweener().to(selector_->sprite2D(), 0.5, {{"x", ARROW_IN}});
}

// Ends the tweens while node2D() still leads to the row's sprites, then hands over to the base
// class.
void ProductEntityBase::clear() {
    // Every tween of the row's sprites ends with it.
    tweener().killTweensOf(*node2D(), true);
    morvo::core::Node2DEntity::clear();
}

// The name is compared first because the payload is read as a ProductChanged, a type that other
// messages need not carry. Products are matched by pointer, not by id, and a row without a product
// matches nothing.
bool ProductEntityBase::namesOwnProduct(const std::string& name, const std::any& data) const {
    if (name != morvo::net::ShopMessage::PRODUCT_CHANGED) return false;
    return product && morvo::core::payload<morvo::net::ProductChanged>(name, data).product == product;
}

// The message is not addressed to one row, so every handler has to filter it with
// namesOwnProduct().
void ProductEntityBase::subscribeProduct() { requireMessage(morvo::net::ShopMessage::PRODUCT_CHANGED); }

// ---- Simple ----------------------------------------------------------------------------------

void SimpleProductEntity::packTextures(Packer& shop, Packer& desc, const morvo::net::SimpleProduct& product) {
    // The frame names are shared with build(), and the description's with the pane. The hasClip()
    // checks let a product be packed again without a second frame of the same name.
    const std::string& id = product.productID();
    if (!shop.hasClip("title" + id)) packTitle(shop, "title" + id, shopWord("title" + id));
    if (!shop.hasClip("price" + id)) packPrice(shop, "price" + id, product.price);
    packArt(shop, "pict" + id, "pict" + id);
    if (!desc.hasClip("desc" + id)) packDescription(desc, "desc" + id, shopWord("desc" + id), 400);
}

void SimpleProductEntity::build(std::shared_ptr<morvo::net::ProductBase> p) {
    product = p;
    // Null for a product of another kind; updateCount() then returns at once and the badge stays
    // hidden.
    simple_ = std::dynamic_pointer_cast<morvo::net::SimpleProduct>(p);
    const std::string& id = p->productID();
    buildBackground();
    title_ = createSprite("title" + id, TITLE_X, TITLE_Y);
    createSprite("price" + id, PRICE_X, PRICE_Y);
    createSprite("Morvoz", ICON_X, ICON_Y);
    buyed_ = createSprite("Buyed", 300, PICTURE_Y, false);
    createSprite("pict" + id, PICTURE_X, PICTURE_Y);
    countBackground_ = createSprite("BackgroundItemCount", BADGE_X, BADGE_Y, false);
    cent_ = createSprite("num0", 0, 0, false);
    dix_ = createSprite("num0", 0, 0, false);
    unit_ = createSprite("num0", 0, 0, false);
    // Comes after all the sprites exist, since it writes to the stamp, title, badge and digits.
    // The first state is read directly because no change message announces it.
    updateCount(p->articleCount());
    subscribeProduct();
}

void SimpleProductEntity::onMessage(const std::string& name, const std::any& data) {
    if (namesOwnProduct(name, data)) updateCount(product->articleCount());
}

// Shows the count `n` in one of two ways. A product with a maxCount of 1 gets the stamp and a
// dimmed title, and its badge stays as build() left it, hidden. Any other gets the badge with up
// to three digits, laid out anew on each call because the digits differ in width.
void SimpleProductEntity::updateCount(std::size_t n) {
    if (!simple_) return;
    if (simple_->maxCount == 1) {
        buyed_->sprite2D()->setVisible(n == 1);
        title_->sprite2D()->setAlpha(n == 1 ? 0.6 : 1);
        return;
    }
    const auto& badge = countBackground_->sprite2D();
    // A bounce still running from the previous change would go on writing the scale, even after
    // the reset below.
    tweener().killTweensOf(*badge);
    if (n > 0) {
        badge->setVisible(true);
        tweener().to(badge, 0.6, {{"scaleX", {1.3, 0.8, 1.3, 1}}, {"scaleY", {1.3, 0.8, 1.3, 1}}});
    } else {
        // A killed bounce can leave the badge at any size, so the scale is put back before hiding
        // it.
        badge->setScaleX(1);
        badge->setScaleY(1);
        badge->setVisible(false);
    }
    // Three digit places show at most 999: a count beyond it (a hand-edited store) shows 999
    // rather than its last three digits.
    const std::size_t shownCount = std::min<std::size_t>(n, 999);
    // Decides which places are shown, so that leading zeros are left out but inner ones stay. 7
    // shows the units alone, 42 tens and units, and 105 all three, its middle zero included
    // because 105 is above 9.
    const std::array<std::pair<const Sprite*, bool>, 3> places = {
        {{&cent_, shownCount > 99}, {&dix_, shownCount > 9}, {&unit_, shownCount > 0}}};
    const std::array<std::size_t, 3> values = {shownCount / 100, shownCount / 10 % 10, shownCount % 10};
    double totalWidth = 0;
    std::vector<const Sprite*> shown;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& digit = (*places[i].first)->sprite2D();
        // An old fade must not go on changing the alpha of a digit that is hidden or faded in anew
        // below.
        tweener().killTweensOf(*digit);
        if (!places[i].second) {
            digit->setVisible(false);
            continue;
        }
        // The new digit is set before its width is added up, otherwise the sum would use the width
        // of the old one.
        digit->playAnimation("num" + std::to_string(values[i]));
        digit->setVisible(true);
        totalWidth += digit->width();
        shown.push_back(places[i].first);
    }
    // Starts half the summed width left of BADGE_X, and each digit then advances by three quarters
    // of its own width. Two digits 16 wide sum to 32: the first stands at 84, the second at 96.
    double x = BADGE_X - totalWidth / 2;
    for (const Sprite* place : shown) {
        const auto& digit = (*place)->sprite2D();
        // Digit frames have their registration point at the top, so half the height is taken off
        // to centre them on BADGE_Y.
        digit->setPosition(x, BADGE_Y - digit->height() / 2);
        x += digit->width() * 0.75;
        digit->setAlpha(0);
        tweener().to(digit, 0.2, {{"alpha", 1}});
    }
    // Compares the real count, not the one capped at 999, so a limit above 999 still works.
    // Reaching the limit dims the title less than the 0.6 of a one-time product.
    title_->sprite2D()->setAlpha(n >= simple_->maxCount ? 0.8 : 1);
}

void SimpleProductEntity::clear() {
    // Without simple_ a late updateCount() does nothing.
    simple_.reset();
    ProductEntityBase::clear();
}

// ---- Pack ------------------------------------------------------------------------------------

void SimpleProductPackEntity::packTextures(Packer& shop, Packer& desc, const morvo::net::SimpleProductPack& product) {
    // As for a simple product, with a subtitle frame added.
    const std::string& id = product.productID();
    if (!shop.hasClip("title" + id)) packTitle(shop, "title" + id, shopWord("title" + id));
    if (!shop.hasClip("subtitle" + id)) packSubtitle(shop, "subtitle" + id, shopWord("subtitle" + id));
    if (!shop.hasClip("price" + id)) packPrice(shop, "price" + id, product.price);
    packArt(shop, "pict" + id, "pict" + id);
    if (!desc.hasClip("desc" + id)) packDescription(desc, "desc" + id, shopWord("desc" + id), 400);
}

void SimpleProductPackEntity::build(std::shared_ptr<morvo::net::ProductBase> p) {
    product = p;
    pack_ = std::dynamic_pointer_cast<morvo::net::SimpleProductPack>(p);
    const std::string& id = p->productID();
    buildBackground();
    title_ = createSprite("title" + id, TITLE_X, TITLE_Y);
    subtitle_ = createSprite("subtitle" + id, TITLE_X, LINE2_Y);
    createSprite("price" + id, PRICE_X, PRICE_Y);
    createSprite("Morvoz", ICON_X, ICON_Y);
    createSprite("pict" + id, PICTURE_X, PICTURE_Y);
    subscribeProduct();
    // Needs both title_ and subtitle_ in place, and sets the state that the row opens with.
    updateDimming();
}

void SimpleProductPackEntity::onMessage(const std::string& name, const std::any& data) {
    if (namesOwnProduct(name, data)) updateDimming();
}

void SimpleProductPackEntity::updateDimming() {
    // A product that was not a pack, and so left pack_ null, is dimmed like one that can't be
    // bought.
    const double alpha = pack_ && pack_->canBuyMore() ? 1 : 0.6;
    title_->sprite2D()->setAlpha(alpha);
    subtitle_->sprite2D()->setAlpha(alpha);
}

// ---- Upgradable --------------------------------------------------------------------------------

void UpgradeProductEntity::packTextures(Packer& shop, Packer& desc, const morvo::net::UpgradableProduct& product) {
    // Step frames are named by step and id, with steps counted from 0. The picture's frame and
    // symbol differ in order: for step 2, frame "pictStep2" + id comes from symbol "asset.pict" +
    // id + "2".
    const std::string& id = product.productID();
    if (!shop.hasClip("title" + id)) packTitle(shop, "title" + id, shopWord("title" + id));
    packArt(shop, "pictDefault" + id, "pictDefault" + id);
    for (std::size_t k = 0; k < product.stepCount(); ++k) {
        const std::string step = std::to_string(k);
        if (!shop.hasClip("priceStep" + step + id))
            packPrice(shop, "priceStep" + step + id, product.getPriceAtStep(k));
        packArt(shop, "pictStep" + step + id, "pict" + id + step);
        // The gauge frames have no id and are shared by all upgradable products. This loop ends at
        // stepCount() - 1, while a full gauge asks for "Upgrade" + stepCount(); the screen's
        // symbol list brings Upgrade0 to Upgrade3.
        packArt(shop, "Upgrade" + step, "Upgrade" + step);
        if (!desc.hasClip("descStep" + step + id))
            packDescription(desc, "descStep" + step + id, shopWord("desc" + step + id), 80);
    }
    if (!desc.hasClip("desc" + id)) packDescription(desc, "desc" + id, shopWord("desc" + id), 300);
}

void UpgradeProductEntity::build(std::shared_ptr<morvo::net::ProductBase> p) {
    product = p;
    upgradable_ = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(p);
    const std::string& id = p->productID();
    buildBackground();
    title_ = createSprite("title" + id, TITLE_X, TITLE_Y);
    // Price and gauge open on step 0; updateDisplay() below moves them to the product's real
    // state.
    price_ = createSprite("priceStep0" + id, PRICE_X, PRICE_Y);
    morvoz_ = createSprite("Morvoz", ICON_X, ICON_Y);
    picto_ = createSprite("pictDefault" + id, PICTURE_X, PICTURE_Y);
    updrade_ = createSprite("Upgrade0", GAUGE_X, GAUGE_Y);
    subscribeProduct();
    updateDisplay();
}

void UpgradeProductEntity::onMessage(const std::string& name, const std::any& data) {
    if (namesOwnProduct(name, data)) updateDisplay();
}

// Derives the number of steps bought. No article means 0, and an article at upgrade 0 already
// counts as 1. With 3 steps and an article at upgrade 1, `bought` is 2: the gauge shows "Upgrade2"
// and the price is that of step 2, the third. At upgrade 2 it is 3, and nothing is left to buy.
void UpgradeProductEntity::updateDisplay() {
    // Also guards the `steps - 1` below, which is unsigned and would wrap round for a product
    // without steps.
    if (!upgradable_ || upgradable_->stepCount() == 0) return;
    const std::size_t steps = upgradable_->stepCount();
    std::size_t u = 0;
    std::size_t a = 0;
    if (upgradable_->article) {
        u = upgradable_->article->getUpgrade();
        a = 1;
    }
    // Keeps `bought` at or below `steps`, so an upgrade beyond the last step can't ask for a gauge
    // frame past the full one.
    u = std::min(u, steps - 1);
    const std::size_t bought = u + a;
    updrade_->sprite2D()->playAnimation("Upgrade" + std::to_string(bought));
    const std::string& id = product->productID();
    if (bought >= steps) {
        price_->sprite2D()->setVisible(false);
        morvoz_->sprite2D()->setVisible(false);
        title_->sprite2D()->setAlpha(0.6);
    } else {
        // Steps count from 0, so the number bought is also the index of the next step to buy.
        price_->sprite2D()->playAnimation("priceStep" + std::to_string(bought) + id);
    }
}

}  // namespace screens::shop
