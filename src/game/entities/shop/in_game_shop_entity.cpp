/*
 * Runs the bonus rack of a game: the three buttons are created up front, parked off screen at
 * closedX, and messages slide them in and out. displayedBonus_ is the shared state: a button's
 * index there is its slot, counted from the bottom. The tweener moves x while onFrame eases y, so
 * the two do not compete for the same property. Bonuses in force get an icon in a separate column,
 * which keeps growing downwards. The atlas must be packed before sprites are created from its
 * sheet.
 */
#include "game/entities/shop/in_game_shop_entity.hpp"

#include <algorithm>

#include "game/dorvel_message.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/product_type.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/ressources/embedded_fonts.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/raster/text_field.hpp"
#include "platform/raster/vector_symbol.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace game::entities::shop {

using platform::tween::tweener;

namespace {
const std::vector<std::string> SYMBOLS = {
    "asset.ItemHelpButton",       "asset.pictChance0",       "asset.pictChance1",
    "asset.pictChance2",          "asset.BackgroundCountDownSac", "asset.BackgroundItemCount",
    "asset.ButtonBonusItemDisabled", "asset.ButtonBonusItemActivated", "asset.OverBonusButton",
    "asset.pictMoreTime",         "asset.pictBrouilleur",    "asset.pictSac",
    "asset.pictChalumeau",        "asset.ButtonBonusItem",   "asset.Morvoz"};
const std::vector<std::string> DESCRIPTIONS = {"InGameDescChalumeau", "InGameDescSac", "InGameDescBrouilleur"};

constexpr double DESC_WIDTH = 500;
constexpr double DESC_STRIP = 50;  // the strip symbol's own width, stretched to DESC_WIDTH
constexpr double DESC_HEIGHT = 104;  // the strip's drawn height
// Out, the strip's left edge stands 90 left of the screen's edge and its inked part ends at 380
// (x 290, short of the safe's outer ring); the lines start right of the button's disc (x 156).
constexpr double DESC_TEXT_X = 262;
constexpr double DESC_TEXT_SIZE = 22;
// 380 - 10 - 262 leaves 108 for the widest line.
constexpr double DESC_TEXT_ROOM = 380 - 10 - DESC_TEXT_X;  // to a margin short of the strip's right border

std::shared_ptr<platform::raster::TextField> descriptionField(const std::string& key, double size) {
    auto field = std::make_shared<platform::raster::TextField>();
    field->setDefaultTextFormat(platform::raster::whiteBold("Komika-Morvo", size));
    field->setMultiline(true);
    field->setAutoSize(platform::raster::AutoSize::Left);
    field->setEmbedFonts(true);
    field->setAdvancedAntiAlias(true);
    field->setText(morvo::lang::Lang::file("words")->word(key));
    return field;
}

// One size for the three descriptions: the largest at which the widest line of any of them fits
// the strip (the English lines are the longer).
double descriptionSize() {
    // The size carries over from one key to the next, so it can only shrink and ends at what the
    // most demanding text needs. It drops in steps of 1 from 22 and stops at 12, even if a line is
    // still wider than the room there.
    double size = DESC_TEXT_SIZE;
    for (const auto& key : DESCRIPTIONS)
        while (size > 12 && descriptionField(key, size)->width() > DESC_TEXT_ROOM) --size;
    return size;
}

// One description: the strip stretched to 500 wide and its two lines, left-sized from the part of
// the strip that shows to the right of the button.
std::shared_ptr<const platform::raster::Art> description(const std::string& key, double size) {
    // The strip is scaled by 500 / 50 = 10 in x alone, so its height is unchanged. The text is a
    // separate child of the group and is therefore not stretched with it.
    auto group = std::make_shared<platform::raster::ArtGroup>();
    group->add(platform::raster::SymbolLibrary::instance().create("asset.IngameShopDesc"),
               platform::raster::Affine::scaling(DESC_WIDTH / DESC_STRIP, 1));
    auto field = descriptionField(key, size);
    field->setX(DESC_TEXT_X);
    // Centres the text on the strip's height: a field 60 high gets y = (104 - 60) / 2 = 22.
    field->setY((DESC_HEIGHT - field->height()) / 2);
    group->add(field);
    return group;
}
}  // namespace

// Symbols and fonts are registered first, because building the clips and measuring the
// descriptions depend on them. Each description key doubles as its clip name, so it must stay
// equal to the name the matching button passes to setDesc.
void InGameShopEntity::packAtlas() {
    morvo::ressources::registerEmbeddedSymbols();
    morvo::ressources::registerEmbeddedFonts();
    auto packer = vexo::morvo::MovieClipPacker::buildByDefinition(SYMBOLS, 3);
    const double size = descriptionSize();
    for (const auto& key : DESCRIPTIONS) packer->addClip(description(key, size), 2, key);
    packer->generate(0, 0, true);
    packer->sendToTextureCollector(SHEET);
}

InGameShopEntity::InGameShopEntity() {
    auto& stage = morvo::core::GameStageBase::require();
    packAtlas();

    // Everything that slides at the left edge hangs from this container, so a change of the screen
    // rectangle needs a single x update. The active icons hang from the rack's own node instead
    // and do not shift with it.
    container_ = stage.createEntity<morvo::core::Node2DEntity>();
    container_->node2D()->setX(morvo::core::GameStage::SCREEN_RECT.x);
    node2D()->addChild(container_->node2D());

    btnHelp_ = stage.createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) + ".ItemHelpButton");
    btnHelp_->sprite2D()->setPosition(70, 300);
    btnHelp_->sprite2D()->hitTestBound = {-30, -30, 60, 60};
    btnHelp_->autoSendMouseClickMessage = OPEN_HELP;
    btnHelp_->requireMouse(true);
    container_->node2D()->addChild(btnHelp_->sprite2D());

    // The y given here is provisional, since displayBonus resets it to startY when the button
    // comes in. What matters is closedX, which keeps the button parked to the left until then.
    const auto place = [this](const std::shared_ptr<BonusEntityBase>& b, double y) {
        b->node2D()->setPosition(closedX, y);
        container_->node2D()->addChild(b->node2D());
    };
    brouilleur_ = stage.createEntity<BrouilleurEntity>();
    place(brouilleur_, 356);
    requireMessage(DorvelMessage::CHRONO_START);
    chalumeau_ = stage.createEntity<ChalumeauEntity>();
    place(chalumeau_, 500);
    requireMessage(DorvelMessage::NUMBER_LEFT_CHANGE);
    sac_ = stage.createEntity<SacEntity>();
    place(sac_, 644);
    for (const char* name : {DorvelMessage::SAC_BONUS_TIME_COMPLETE, DorvelMessage::GAME_START,
                             DorvelMessage::LAUNCH_CHALUMEAU, DorvelMessage::CODE_COMPLETED,
                             DorvelMessage::ACTIVATE_SAC_BONUS, DorvelMessage::HACK_POLICE_MESSAGE}) {
        requireMessage(name);
    }

    // The rack stays hidden after construction until show() is called, which GAME_START does here.
    hide();
    requireMessage(morvo::core::GameStage::SCREEN_RECT_CHANGE);
    requireMessage(OPEN_HELP);
    requireFrame = true;

    // Without a shop, or when the product is not upgradable, chance is null and no icon is added.
    // Otherwise the article's upgrade picks the frame: upgrade 2 gives pictChance2. SYMBOLS packs
    // frames for 0 to 2.
    auto chance = morvo::net::MorvoNet::shop ? std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(
                                                   morvo::net::MorvoNet::shop->getProductByID(morvo::net::ProductType::CHANCE))
                                             : nullptr;
    if (chance && chance->hasArticle() && chance->article) {
        addActiveBonus("pictChance" + std::to_string(chance->article->getUpgrade()));
    }
}

void InGameShopEntity::show() { node2D()->setVisible(true); }

void InGameShopEntity::hide() { node2D()->setVisible(false); }

// Moves each displayed button 1/20 of its remaining distance per frame, whatever the delta. Slots
// 0, 1 and 2 lie at 650, 506 and 362; a button at 650 heading for 506 first moves 7.2, to 642.8.
void InGameShopEntity::onFrame(double) {
    const std::size_t n = displayedBonus_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& node = displayedBonus_[i]->node2D();
        const double target = startY + stepY * static_cast<double>(i);
        node->setY(node->y() + (target - node->y()) / 20);
    }
    // The empty case is tested apart because n is unsigned and n - 1 would wrap around. The help
    // button aims 100 above the top slot: 550 with no button or one, 406 with two.
    const double top = n == 0 ? startY : startY + stepY * static_cast<double>(n - 1);
    const auto& help = btnHelp_->sprite2D();
    help->setY(help->y() + (top - 100 - help->y()) / 20);
}

// Puts the bonus in slot 0 and thereby shifts the others up by one index; onFrame then carries
// them to their new heights. A bonus already on the rack is left alone, so a repeated message
// neither duplicates it nor restarts its slide.
void InGameShopEntity::displayBonus(const std::shared_ptr<BonusEntityBase>& bonus) {
    if (std::find(displayedBonus_.begin(), displayedBonus_.end(), bonus) != displayedBonus_.end()) return;
    displayedBonus_.insert(displayedBonus_.begin(), bonus);
    const auto& node = bonus->node2D();
    node->setY(startY);
    // A slide-out still in progress would otherwise keep pulling x towards closedX.
    tweener().killTweensOf(*node);
    tweener().to(node, 0.8, {{"x", openedX}});
}

// Does nothing for a bonus that is not on the rack. Once erased, the button is no longer moved by
// onFrame, so it leaves at its current height while those above it sink by one slot.
void InGameShopEntity::removeBonus(const std::shared_ptr<BonusEntityBase>& bonus) {
    const auto it = std::find(displayedBonus_.begin(), displayedBonus_.end(), bonus);
    if (it == displayedBonus_.end()) return;
    displayedBonus_.erase(it);
    const auto& node = bonus->node2D();
    tweener().killTweensOf(*node);
    tweener().to(node, 0.8, {{"x", closedX}});
}

// Icons take successive places at y 200, 280, 360 in order of arrival, and no place is given back.
// activeIcons_ holds the entities so that clear() can stop their tweens.
void InGameShopEntity::addActiveBonus(const std::string& name) {
    auto icon = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>(std::string(SHEET) +
                                                                                               "." + name);
    const auto& s = icon->sprite2D();
    s->setPosition(1110, activeBonusY_);
    activeBonusY_ += 80;
    s->setScaleX(0.2);
    s->setScaleY(0.2);
    s->setAlpha(0);
    node2D()->addChild(s);
    tweener().chain(s).to(0.5, {{"alpha", 1}, {"scaleX", 1.2}, {"scaleY", 1.2}}).to(0.2, {{"scaleX", 1}, {"scaleY", 1}});
    activeIcons_.push_back(std::move(icon));
}

void InGameShopEntity::onMessage(const std::string& name, const std::any& data) {
    if (name == DorvelMessage::GAME_START) {
        sac_->startCountDown();
        displayBonus(sac_);
        show();
    } else if (name == DorvelMessage::CHRONO_START) {
        // A chrono start that comes after the bonus was used must not bring its button back.
        if (!brouilleur_->used()) displayBonus(brouilleur_);
    } else if (name == DorvelMessage::NUMBER_LEFT_CHANGE) {
        if (morvo::core::payload<unsigned>(name, data) <= ChalumeauEntity::MAX_WRONG_CELLS) {
            // The rack needs just the first count within the limit. From then on the button stays
            // on the rack, and its own handler for the same message enables or disables it as the
            // count changes.
            removeMessage(DorvelMessage::NUMBER_LEFT_CHANGE);
            displayBonus(chalumeau_);
        }
    } else if (name == DorvelMessage::SAC_BONUS_TIME_COMPLETE) {
        removeBonus(sac_);
    } else if (name == DorvelMessage::ACTIVATE_SAC_BONUS) {
        removeBonus(sac_);
        addActiveBonus("pictSac");
    } else if (name == DorvelMessage::HACK_POLICE_MESSAGE) {
        removeBonus(brouilleur_);
        addActiveBonus("pictBrouilleur");
    } else if (name == DorvelMessage::LAUNCH_CHALUMEAU || name == DorvelMessage::CODE_COMPLETED) {
        // Hides the active icons along with the buttons, as both hang from the rack's node.
        hide();
    } else if (name == morvo::core::GameStage::SCREEN_RECT_CHANGE) {
        container_->node2D()->setX(morvo::core::GameStage::SCREEN_RECT.x);
    } else if (name == OPEN_HELP) {
        for (const auto& b : displayedBonus_) b->toggleDesc();
    }
}

// Stops the tweens on the icons and buttons, and the per-frame easing, before the base class
// clears the entity.
void InGameShopEntity::clear() {
    for (const auto& icon : activeIcons_) tweener().killTweensOf(*icon->sprite2D());
    // The casts give the three pointers one common type, which the braced list needs for its
    // element type to be deduced.
    for (const auto& b : {std::static_pointer_cast<BonusEntityBase>(brouilleur_),
                          std::static_pointer_cast<BonusEntityBase>(chalumeau_),
                          std::static_pointer_cast<BonusEntityBase>(sac_)}) {
        if (b) tweener().killTweensOf(*b->node2D());
    }
    requireFrame = false;
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities::shop
