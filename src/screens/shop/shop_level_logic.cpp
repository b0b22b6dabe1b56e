/*
 * Runs the shop screen: it packs the two atlases, lays out the list, the detail pane and the
 * controls around them, and turns messages into selection and scrolling. A tap on a row arrives as
 * a message carrying that row, which becomes the selected one and has its product shown in a newly
 * built pane. A drag begins with a press message, is followed in onFrame() by reading the pointer,
 * and ends through a listener on the host. The list's offset and the thumb's position mirror each
 * other and are set together. start() must pack the atlases before it creates any sprite, and
 * clear() gives back the listeners and textures that start() and the drags took.
 */
#include "screens/shop/shop_level_logic.hpp"

#include <algorithm>

#include "game/screen_factory.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/raster/text_field.hpp"
#include "screens/shop/mobile_tab.hpp"
#include "screens/shop/product_details.hpp"
#include "screens/shop/product_entities.hpp"
#include "screens/shop/shop_messages.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace screens::shop {

using morvo::core::GameStage;
using morvo::core::Sprite2DEntity;
using morvo::net::SimpleProduct;
using morvo::net::SimpleProductPack;
using morvo::net::UpgradableProduct;
using platform::app::PointerKind;
using vexo::morvo::MovieClipPacker;

namespace {

// These names are used for filing the textures, as the prefix of "sheet.frame" assets, for the
// list's cloud and for disposal in clear(), so they have to agree everywhere.
constexpr const char* SHOP_ATLAS = "shop";
constexpr const char* DESC_ATLAS = "productDesc";

// The fixed art of the "shop" atlas; what depends on a product is added by the rows'
// packTextures(). The vector is built on the first call and then shared. Sprites name these frames
// without the "asset." prefix.
const std::vector<std::string>& shopSymbols() {
    static const std::vector<std::string> symbols = {
        "asset.BorderLeft",     "asset.DetailBackground", "asset.HeaderBackground",   "asset.FooterBackground",
        "asset.BackgroundItem", "asset.BackgroundItemSelected", "asset.ItemSelectedArrow", "asset.BackgroundItemCount",
        "asset.Buyed",          "asset.Morvoz",           "asset.Upgrade0",           "asset.Upgrade1",
        "asset.Upgrade2",       "asset.Upgrade3",         "asset.UpgradeButtonOut",   "asset.UpgradeButtonOver",
        "asset.ScrollBar",      "asset.ScrollBarOver"};
    return symbols;
}

// May be null. The casts by kind then all fail, so such an id is neither packed nor given a row or
// a pane.
std::shared_ptr<morvo::net::ProductBase> productOf(const char* id) {
    return morvo::net::MorvoNet::shop ? morvo::net::MorvoNet::shop->getProductByID(id) : nullptr;
}

// The row that sent the message; none once it is gone.
std::shared_ptr<ProductEntityBase> rowOf(const std::string& name, const std::any& data) {
    // The type has to be the very one that ProductEntityBase::buildBackground() stores, a weak
    // pointer to the base class and not to the row's own kind.
    return morvo::core::payload<std::weak_ptr<ProductEntityBase>>(name, data).lock();
}

}  // namespace

// `redirectTo` may be null; the back button then leads nowhere.
ShopLevelLogic::ShopLevelLogic(std::shared_ptr<morvo::core::GameLogic> redirectTo)
    : redirectTo_(std::move(redirectTo)) {}

// The order matters twice. The atlases come first because the sprites look their frames up in
// them, and the rest is added from back to front: backdrop, frame art, list, the bands that cover
// the list's ends, then the controls.
void ShopLevelLogic::start() {
    auto clip = GameStage::getClip();
    initMaterials();

    backdrop_ = std::make_shared<vexo::display::Quad2D>(1300, 768);
    backdrop_->setPosition(650, 384);
    // The four corners get one colour, which makes the fill flat; the loop goes through pointers
    // to the setters.
    for (auto set : {&vexo::display::Quad2D::setTopLeftColor, &vexo::display::Quad2D::setTopRightColor,
                     &vexo::display::Quad2D::setBottomRightColor, &vexo::display::Quad2D::setBottomLeftColor})
        ((*backdrop_).*set)(0xFF202725);
    clip->addChild(backdrop_);

    for (auto [frame, x, y] : {std::tuple{"DetailBackground", 675.0, 52.0}, std::tuple{"BorderLeft", 140.0, 60.0}}) {
        auto sprite = addShopSprite(frame, x, y);
        sprite->sprite2D()->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
    }

    createProductList();

    // The bands over the list's ends hide the rows scrolled out of the window; they also take the
    // taps there, so that no hidden row is selected through them.
    for (auto [frame, y] : {std::pair{"HeaderBackground", 0.0}, std::pair{"FooterBackground", 770.0}}) {
        auto band = addShopSprite(frame, -50, y);
        // The header takes taps down to where the list starts, over which its art ends.
        const double h = y > 0 ? band->sprite2D()->height() : LIST_Y;
        band->sprite2D()->setWidth(1500);
        // The bound is in the band's own unscaled coordinates, so the stretched width is divided
        // by the scale: art 100 wide stretched to 1500 has a scale of 15 and a bound of 100. The
        // footer's area lies above its registration point, hence the start at -h.
        band->sprite2D()->hitTestBound = {0, y > 0 ? -h : 0, band->sprite2D()->width() / band->sprite2D()->scaleX(), h};
        band->requireMouse(true);
    }

    myAccountEntity_ = createEntity<morvo::components::MyAccountEntity>();
    myAccountEntity_->node2D()->setPosition(1090, 17);
    clip->addChild(myAccountEntity_->node2D());

    auto back = createEntity<morvo::components::HexagonButton>(morvo::components::HexagonButton::PICTO_PREV,
                                                               morvo::components::HexagonButton::ANIME_LEFT);
    back->button()->setPosition(GameStage::SCREEN_RECT.x + 60, 708);
    back->autoSendMouseClickMessage = ShopScreenMessage::BACK_TO_HOME;
    clip->addChild(back->button());

    // The same id whose row createProductList() selects, so list and pane agree from the start.
    if (!PRODUCTS.empty()) showDetail(productOf(PRODUCTS[0]));

    if (auto* host = GameStage::getStage()) {
        // Drops the listener of an earlier start, so that one turn of the wheel doesn't scroll
        // twice.
        if (wheelListener_) host->removeListener(wheelListener_);
        // The callback holds a bare `this`, so clear() has to remove it before the level goes
        // away.
        wheelListener_ = host->addWheelListener([this](double delta) { onMouseWheel(delta); });
    }

    mobileTab_ = createEntity<MobileTab>();
    mobileTab_->node2D()->setPosition(650, 710);
    mobileTab_->addButton("Bonus", ShopScreenMessage::SELECT_BONUS);
    mobileTab_->arrangeButtons();
    mobileTab_->selectButton("Bonus");
    clip->addChild(mobileTab_->node2D());

    // Needs mobileTab_, which it selects a button on, and gives the rows their places: until here
    // they have all been built at the same spot. It also sets the content height that scrolling
    // relies on.
    showOnlyBonus();

    // Subscribes last, since the handlers use the list and the thumb without checking for them.
    // Each name has its branch in onMessage().
    for (const char* name :
         {ShopScreenMessage::PRESS_PRODUCT, ShopScreenMessage::OVER_PRODUCT, ShopScreenMessage::OUT_PRODUCT,
          ShopScreenMessage::SELECT_PRODUCT, ShopScreenMessage::PRESS_SCROLL, ShopScreenMessage::RELEASE_SCROLL,
          ShopScreenMessage::OVER_SCROLL, ShopScreenMessage::OUT_SCROLL, ShopScreenMessage::BACK_TO_HOME,
          ShopScreenMessage::SELECT_BONUS})
        requireMessage(name);
}

void ShopLevelLogic::initMaterials() {
    // Symbols and fonts are looked up by name while packing, so both are registered before the
    // first packer is filled.
    morvo::ressources::registerEmbeddedSymbols();
    morvo::ressources::registerEmbeddedFonts();
    auto shop = MovieClipPacker::buildByDefinition(shopSymbols(), 2);
    // Starts empty: the descriptions are its sole content, added by the rows' packTextures().
    MovieClipPacker desc;
    for (const char* id : PRODUCTS) {
        const auto product = productOf(id);
        if (auto simple = std::dynamic_pointer_cast<SimpleProduct>(product))
            SimpleProductEntity::packTextures(*shop, desc, *simple);
        else if (auto pack = std::dynamic_pointer_cast<SimpleProductPack>(product))
            SimpleProductPackEntity::packTextures(*shop, desc, *pack);
        else if (auto upgradable = std::dynamic_pointer_cast<UpgradableProduct>(product))
            UpgradeProductEntity::packTextures(*shop, desc, *upgradable);
    }
    // Everything has to be added before generate(), which lays the atlas out from the clips held
    // at that time.
    createNumbers(*shop);
    createOtherLabels(*shop);
    shop->generate(0, 0, true);
    shop->sendToTextureCollector(SHOP_ATLAS);
    desc.generate(0, 0, true);
    desc.sendToTextureCollector(DESC_ATLAS);
}

// Packs "num0" to "num9" for the count badge. The share of 0 puts the registration point at the
// left edge, from which updateCount() lays the digits side by side.
void ShopLevelLogic::createNumbers(MovieClipPacker& shop) {
    for (int digit = 0; digit < 10; ++digit)
        packTextFrame(shop, "num" + std::to_string(digit), std::to_string(digit),
                      {"Open Sans", 24, 0xFFFFFF, false, platform::raster::TextAlign::Left}, 0, 1);
}

void ShopLevelLogic::createOtherLabels(MovieClipPacker& shop) {
    const auto words = morvo::lang::Lang::file("shop");
    // The labels of the pane's button, centred on their point. "Upgrade" without a digit is this
    // label, while "Upgrade0" and its followers are the gauge.
    for (auto [frame, key] : {std::pair{"Buy", "buy"}, std::pair{"Upgrade", "upgrade"}})
        packTextFrame(shop, frame, words->word(key),
                      {"Komika-Morvo", 30, 0xFFFFFF, false, platform::raster::TextAlign::Left}, 0.5, 4);
}

// Adds the sprite straight to the clip, so the order of the calls is the order of the layers. Rows
// take bare frame names from their cloud instead.
std::shared_ptr<Sprite2DEntity> ShopLevelLogic::addShopSprite(const std::string& frame, double x, double y) {
    auto sprite = createEntity<Sprite2DEntity>(std::string(SHOP_ATLAS) + "." + frame);
    sprite->sprite2D()->setPosition(x, y);
    GameStage::getClip()->addChild(sprite->sprite2D());
    return sprite;
}

// Builds two levels: the cloud, fixed at LIST_X and LIST_Y, and inside it a content node that
// holds the rows. Scrolling moves just the content node, so the thumb, a child of the cloud
// itself, does not travel with the rows.
void ShopLevelLogic::createProductList() {
    itemList_ = createEntity<morvo::core::Sprite2dCloudEntity>(SHOP_ATLAS);
    itemList_->cloud()->setPosition(LIST_X, LIST_Y);
    itemList_->cloud()->mouseEnabled = true;
    GameStage::getClip()->addChild(itemList_->cloud());
    contentItemList_ = createEntity<morvo::core::Node2DEntity>();
    contentItemList_->node2D()->mouseEnabled = true;
    itemList_->cloud()->addChild(contentItemList_->node2D());

    for (const char* id : PRODUCTS) {
        const auto product = productOf(id);
        std::shared_ptr<ProductEntityBase> row;
        if (std::dynamic_pointer_cast<SimpleProduct>(product))
            row = createEntity<SimpleProductEntity>();
        else if (std::dynamic_pointer_cast<SimpleProductPack>(product))
            row = createEntity<SimpleProductPackEntity>();
        else if (std::dynamic_pointer_cast<UpgradableProduct>(product))
            row = createEntity<UpgradeProductEntity>();
        // An id without a product of a known kind leaves no gap, because rows are placed by their
        // index in bonusListItems_ and not in PRODUCTS.
        if (!row) continue;
        bonusListItems_.push_back(row);
        contentItemList_->node2D()->addChild(row->node2D());
        row->build(product);
    }
    // Only the first id's row starts selected; without one nothing is.
    if (!bonusListItems_.empty() && bonusListItems_.front()->product == productOf(PRODUCTS[0])) {
        selectedProductEntity_ = bonusListItems_.front();
        selectedProductEntity_->select();
    }

    scrollBar_ = createEntity<Sprite2DEntity>();
    itemList_->cloud()->addChild(scrollBar_->sprite2D());
    scrollBar_->sprite2D()->playAnimation("ScrollBar");
    scrollBar_->sprite2D()->setPosition(THUMB_X, 0);
    scrollBar_->sprite2D()->hitTestBound = {-35, 0, 35, 176};
    scrollBar_->autoSendMouseDownMessage = ShopScreenMessage::PRESS_SCROLL;
    // Ends a drag when the thumb itself is clicked; a release anywhere else is caught by the
    // listener that startDrag() sets.
    scrollBar_->autoSendMouseClickMessage = ShopScreenMessage::RELEASE_SCROLL;
    scrollBar_->autoSendMouseOverMessage = ShopScreenMessage::OVER_SCROLL;
    scrollBar_->autoSendMouseOutMessage = ShopScreenMessage::OUT_SCROLL;
    scrollBar_->requireMouse(true);
    // With touch the list is dragged by its rows. The thumb is hidden but still needed, since
    // windowHeight() reads its height and the scroll setters move it.
    if (morvo::core::PlatformStage::supportsTouchEvents) scrollBar_->sprite2D()->setVisible(false);
}

// Replaces the pane rather than refilling it, as each kind of product has a pane class of its own.
// A null or unknown product just removes the old one.
void ShopLevelLogic::showDetail(const std::shared_ptr<morvo::net::ProductBase>& product) {
    if (currentDetail_) {
        currentDetail_->clearDetail();
        // The dropped pane takes its sprites, tweens and private subscriptions with it.
        destroyEntity(currentDetail_);
        // Has to be null before the casts below: if none of them matches, the check after them
        // would otherwise go on with the destroyed pane.
        currentDetail_.reset();
    }
    if (std::dynamic_pointer_cast<SimpleProduct>(product))
        currentDetail_ = createEntity<SimpleProductDetail>();
    else if (std::dynamic_pointer_cast<SimpleProductPack>(product))
        currentDetail_ = createEntity<SimpleProductPackDetail>();
    else if (std::dynamic_pointer_cast<UpgradableProduct>(product))
        currentDetail_ = createEntity<UpgradeProductDetail>();
    if (!currentDetail_) return;
    currentDetail_->node2D()->setPosition(DETAIL_X, DETAIL_Y);
    GameStage::getClip()->addChild(currentDetail_->node2D());
    // Built last, with the pane already in place in the clip.
    currentDetail_->build(product);
}

void ShopLevelLogic::hideAllItemList() {
    for (const auto& row : bonusListItems_) row->node2D()->setVisible(false);
}

// Shows the given rows from the top in their order and hides the others. Row `i` stands at i times
// ROW_SPACING, so five rows make a content height of five spacings. The scroll offset is left as
// it is.
void ShopLevelLogic::displayList(const std::vector<std::shared_ptr<ProductEntityBase>>& rows) {
    hideAllItemList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->node2D()->setVisible(true);
        rows[i]->node2D()->setPosition(0, ROW_SPACING * static_cast<double>(i));
    }
    scrollContentHeight_ = ROW_SPACING * static_cast<double>(rows.size());
}

void ShopLevelLogic::showOnlyBonus() {
    mobileTab_->selectButton("Bonus");
    displayList(bonusListItems_);
}

// 0 with the list at its top, and negative once it is scrolled down.
double ShopLevelLogic::listOffset() const { return contentItemList_ ? contentItemList_->node2D()->y() : 0; }

double ShopLevelLogic::thumbPosition() const { return scrollBar_ ? scrollBar_->sprite2D()->y() : 0; }

// The thumb's top travels TRACK and its bottom reaches one thumb height further, so the two
// together span the visible window.
double ShopLevelLogic::windowHeight() const { return TRACK + (scrollBar_ ? scrollBar_->sprite2D()->height() : 0); }

// The offset that brings the last row to the window's end. A window of 600 gives -400 for a
// content of 1000, and 0 for a content of 500, which has nothing to scroll.
double ShopLevelLogic::lowestOffset() const { return std::min(0.0, windowHeight() - scrollContentHeight_); }

// Moves the list and lets the thumb follow in proportion. With a window of 600 and a content of
// 1000 the span is 400, so an offset of -100 puts the thumb at a quarter of TRACK.
void ShopLevelLogic::setListOffset(double l) {
    const double span = scrollContentHeight_ - windowHeight();
    // Rows that fit in the window do not scroll (nor divide by a span of zero).
    if (span <= 0) {
        contentItemList_->node2D()->setY(0);
        scrollBar_->sprite2D()->setY(0);
        return;
    }
    // std::clamp needs its lower bound not to exceed the upper one, which the return above ensures
    // by leaving a positive span.
    l = std::clamp(l, -span, 0.0);
    contentItemList_->node2D()->setY(l);
    scrollBar_->sprite2D()->setY(TRACK * -l / span);
}

// The inverse of setListOffset(): the thumb leads and the list follows. With a span of 400, a
// thumb halfway down TRACK puts the list at -200.
void ShopLevelLogic::setThumbPosition(double b) {
    const double span = scrollContentHeight_ - windowHeight();
    // With nothing to scroll, setListOffset() puts both list and thumb at 0.
    if (span <= 0) return setListOffset(0);
    b = std::clamp(b, 0.0, TRACK);
    scrollBar_->sprite2D()->setY(b);
    contentItemList_->node2D()->setY(-span * b / TRACK);
}

// Needs no limits of its own, as setListOffset() clamps. During a drag the next onFrame() sets the
// position from the pointer again.
void ShopLevelLogic::onMouseWheel(double delta) { setListOffset(listOffset() + WHEEL_STEP * delta); }

// Measured from the top of the list, the coordinates in which the thumb and the content node are
// placed too.
double ShopLevelLogic::pointerY() const {
    const auto clip = GameStage::getClip();
    return (clip ? clip->mouseY() : 0) - LIST_Y;
}

// Records where the drag began; onFrame() does the moving. The two kinds keep different starting
// points: the thumb its grab point, the list both the pointer and its own offset.
void ShopLevelLogic::startDrag(ScrollType type) {
    scrollType_ = type;
    scrollPressed_ = true;
    const double p = pointerY();
    if (type == ScrollType::SCROLL_BY_CURSOR) {
        // Keeps the thumb from jumping to the pointer: grabbed at 130 with its top at 100, it
        // stores 30, and a pointer at 150 then puts the top at 120.
        scrollPressY_ = p - thumbPosition();  // the grab point in the thumb's own coordinates
    } else {
        scrollPressY_ = p;
        // The list moves by the pointer's travel since the press: pressed at 200 with an offset of
        // -50, a pointer at 180 gives -70.
        startPressListY_ = listOffset();
    }
    auto* host = GameStage::getStage();
    // Listens on the host, since the release may come outside the row or thumb pressed. A second
    // press before any release keeps the listener it has.
    if (host && !releaseListener_)
        releaseListener_ = host->addPointerListener([this](const platform::app::PointerEvent& e) { _onMouseUp(e); });
}

// Reached from the release, from a click on the thumb and from clear(), so it must bear being
// called twice; an id of 0 says that no listener is set.
void ShopLevelLogic::endDrag() {
    scrollPressed_ = false;
    if (releaseListener_) {
        if (auto* host = GameStage::getStage()) host->removeListener(releaseListener_);
        releaseListener_ = 0;
    }
}

void ShopLevelLogic::_onMouseUp(const platform::app::PointerEvent& event) {
    // Moves arrive here too and are ignored, as onFrame() reads the pointer itself.
    if (event.kind == PointerKind::MouseUp || event.kind == PointerKind::TouchEnd) endDrag();
}

// Works from the values stored at the press and not from the last frame, so no rounding adds up
// and pulling back from an end follows the pointer's real position.
void ShopLevelLogic::onFrame(double) {
    if (!scrollPressed_) return;
    const double p = pointerY();
    if (scrollType_ == ScrollType::SCROLL_BY_CURSOR)
        setThumbPosition(p - scrollPressY_);
    else
        setListOffset(startPressListY_ + (p - scrollPressY_));
}

void ShopLevelLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == ShopScreenMessage::PRESS_PRODUCT) {
        startDrag(ScrollType::SCROLL_BY_LIST);
    } else if (name == ShopScreenMessage::PRESS_SCROLL) {
        startDrag(ScrollType::SCROLL_BY_CURSOR);
    } else if (name == ShopScreenMessage::RELEASE_SCROLL) {
        endDrag();
    } else if (name == ShopScreenMessage::OVER_PRODUCT) {
        if (auto row = rowOf(name, data)) row->rollOver();
    } else if (name == ShopScreenMessage::OUT_PRODUCT) {
        if (auto row = rowOf(name, data)) row->rollOut();
    } else if (name == ShopScreenMessage::SELECT_PRODUCT) {
        auto row = rowOf(name, data);
        if (!row) return;
        // Unselecting comes first so that a tap on the row already selected leaves it selected; in
        // the other order it would end up unselected.
        if (selectedProductEntity_) selectedProductEntity_->unselect();
        selectedProductEntity_ = row;
        row->select();
        showDetail(row->product);
    } else if (name == ShopScreenMessage::OVER_SCROLL) {
        scrollBar_->sprite2D()->playAnimation("ScrollBarOver");
    } else if (name == ShopScreenMessage::OUT_SCROLL) {
        scrollBar_->sprite2D()->playAnimation("ScrollBar");
    } else if (name == ShopScreenMessage::BACK_TO_HOME) {
        // Does nothing without a screen to go back to.
        if (auto* stage = GameStage::getInstance(); stage && redirectTo_) stage->changeGame(redirectTo_);
    } else if (name == ShopScreenMessage::SELECT_BONUS) {
        showOnlyBonus();
    }
}

void ShopLevelLogic::clear() {
    // Comes first because a running drag has a listener on the host that holds `this`.
    endDrag();
    if (auto* host = GameStage::getStage(); host && wheelListener_) host->removeListener(wheelListener_);
    // Forgets the id, so that a later start() doesn't try to remove a listener already gone.
    wheelListener_ = 0;
    auto& cache = morvo::core::TextureCollector::getInstance();
    // Both atlases are made again by the next start(), which packs them from scratch.
    cache.disposeTexture(SHOP_ATLAS);
    cache.disposeTexture(DESC_ATLAS);
    // The backdrop was not made by createEntity(), so it is taken out of the clip by hand.
    if (backdrop_) morvo::core::detachFromParent(*backdrop_);
    if (currentDetail_) {
        currentDetail_->clearDetail();
        destroyEntity(currentDetail_);
    }
    currentDetail_.reset();
    // The level lets go of its own references to the rows before the base class clears the rest.
    selectedProductEntity_.reset();
    bonusListItems_.clear();
    morvo::core::LevelLogic::clear();
}

ShopGameLogic::ShopGameLogic(std::shared_ptr<morvo::core::GameLogic> redirectTo) : redirectTo_(std::move(redirectTo)) {}

// A game with a single level, which gets the screen to return to. The base class is started before
// the level is set.
void ShopGameLogic::start() {
    morvo::core::GameLogic::start();
    changeLevel(std::make_shared<ShopLevelLogic>(redirectTo_));
}

// Hands the factory a function instead of a screen: each call makes a new ShopGameLogic that goes
// back to the `returnTo` it was given. It must run before the factory is asked for the shop.
void linkShopScreen() {
    game::ScreenFactory::setShop(
        [](std::shared_ptr<morvo::core::GameLogic> returnTo) { return std::make_shared<ShopGameLogic>(returnTo); });
}

}  // namespace screens::shop
