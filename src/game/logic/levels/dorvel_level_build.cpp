/*
 * Builds the level's scene in a fixed order and plays its opening. start() makes the layers and
 * generates the code before build(), because the views are laid out from its rings. buildCode
 * creates the number views first, then lets the puzzle mark and scramble the cells those views
 * show, and refreshes the views at the end. The numbers stay hidden until a delayed reveal(),
 * whose caption animation finishes by sending GAME_START. Several members made here, such as the
 * mouse detector and the browser of number views, are handed on to later pieces, so moving a step
 * can pass on a null pointer.
 */
#include "game/logic/levels/dorvel_level_logic.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/dorvel_message.hpp"
#include "game/entities/center_button_entity.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/flying_point.hpp"
#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/entities/ring_border_creator.hpp"
#include "game/entities/rotator.hpp"
#include "game/entities/score_field_entity.hpp"
#include "game/entities/sprite_disk.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/model/bonus_type.hpp"
#include "game/tools/code_view_provider.hpp"
#include "morvo/components/multiplicator.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/lang/lang_file.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/pool/pool.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/materials/texture/texture_option.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

// The safe level's build: the background, the head-up display, the safe's views and its puzzle,
// the clock, the alarm layer and the pieces around the safe, then the opening show up to
// "gameStart".

namespace game::logic::levels {

using morvo::core::GameStage;
using morvo::media::GlobalSoundManager;
using platform::tween::tweener;

namespace {
// Whether the level lies in an extra city: the nearest story around its first record says so.
bool isExtraCityLevel(std::uint32_t level) {
    const auto table = morvo::ressources::text::getXML("levels");
    // The index is compared as a number, so an attribute written "012" also matches level 12.
    const std::string query = "//level[number(@index)=" + std::to_string(level) + "]";
    const auto found = table->select_node(query.c_str()).node();
    // A level without a record counts as an ordinary one and gets the packed background.
    if (!found) return false;
    // The presence of the attribute decides, not its value: isExtraCity="false" on the nearest
    // story still gives true. Stories further out are not looked at.
    for (auto node = found.parent(); node; node = node.parent())
        if (std::string_view(node.name()) == "story") return !node.attribute("isExtraCity").empty();
    return false;
}
}  // namespace

void DorvelLevelLogic::start() {
    buildBackground();

    auto sup = createCloud("supNumber", "gameItem");
    sup->cloud()->setPosition(CENTER_X, CENTER_Y);
    // This layer and the number layer below must exist before build(), since placeBonuses and
    // buildCode fetch them by their keys to attach views.
    createCloudLayer("supNumber", LAYER_SUPNUMBER);

    diskContainer_ = createEntity<morvo::core::Node2DEntity>();
    diskContainer_->node2D()->setPosition(CENTER_X, CENTER_Y);
    addToClip(diskContainer_->node2D());

    createCloud("gameCloud", "gameItem");
    createCloudLayer("gameCloud", LAYER_NUMBERS);

    // Must come before build(): buildRing reads the ring lengths and cells, and CodePuzzle throws
    // on a code without rings.
    codeData_->generate();
    multiplicatorValue_ = codeData_->startMultiplicatorValue;
    multiplicatorTimeLeft_ = codeData_->multiplicatorDuration;

    build();

    // Requested last because the level's handlers use pieces that build() makes, such as
    // chronoEntity_ and mouseCodeDetector_.
    for (const auto& route : messageRoutes()) requireMessage(route.name);
}

void DorvelLevelLogic::buildBackground() {
    if (isExtraCityLevel(selectedLevel_)) {
        background_ = createEntity<morvo::core::Sprite2DEntity>("opaqueSubmarineBackground.Background");
    } else {
        // The packer looks its clip up by name, so the embedded symbols are registered first. The
        // packed result must in turn reach the texture collector before the sprite asks for
        // "dynamicBackground.background".
        morvo::ressources::registerEmbeddedSymbols();
        vexo::morvo::MovieClipPacker packer;
        packer.addClipByDefinitionName("asset.BackgroundGame", 0, "background");
        packer.generate(0, 0, false);
        packer.sendToTextureCollector("dynamicBackground");
        background_ = createEntity<morvo::core::Sprite2DEntity>("dynamicBackground.background");
        // Centres the picture whatever its width: one 1400 wide starts 700 left of CENTER_X. The
        // extra city background keeps the position it is created with.
        background_->sprite2D()->setX(CENTER_X - background_->sprite2D()->width() / 2);
    }
    const auto& sprite = background_->sprite2D();
    sprite->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
    // The bounds are in the sprite's own coordinates, so they start at 0 even when the sprite has
    // been shifted to centre it.
    sprite->hitTestBound = {0, 0, sprite->width(), sprite->height()};
    background_->autoSendMouseClickMessage = DorvelMessage::CLICK_BACKGROUND;
    background_->requireMouse(true);
    addToClip(sprite);
}

void DorvelLevelLogic::build() {
    scoreFieldEntity_ = createEntity<entities::ScoreFieldEntity>();
    scoreFieldEntity_->node2D()->setPosition(SCORE_X, SCORE_Y);
    scoreFieldEntity_->node2D()->mouseChildren = false;
    addToClip(scoreFieldEntity_->node2D());

    multiplicatorEntity_ =
        createEntity<morvo::components::Multiplicator>("multiplicator", static_cast<int>(multiplicatorValue_));
    multiplicatorEntity_->setBodyTint(0x9A687E);
    multiplicatorEntity_->cloud()->setPosition(1080, 91);
    multiplicatorEntity_->cloud()->mouseChildren = false;
    addToClip(multiplicatorEntity_->cloud());

    // The account display and the bonus rack below belong to adventure mode only, so inGameShop_
    // is not assigned in other modes.
    if (isAdventure()) {
        auto account = createEntity<morvo::components::MyAccountEntity>();
        const auto& rect = GameStage::SCREEN_RECT;
        account->node2D()->setPosition(rect.x + 190, rect.y + 20);
        account->node2D()->mouseChildren = false;
        addToClip(account->node2D());
    }

    buildCode();

    if (isAdventure()) buildBonusShop();

    // Nothing is put on this layer yet; flyMoneyItem attaches the money pieces to it after a win.
    auto money = createCloud("money", "money");
    money->cloud()->mouseChildren = false;
    createCloudLayer("money", LAYER_MONEY);

    chronoEntity_ = createEntity<entities::ChronoEntity>(codeData_->warningDelay, codeData_->money,
                                                         static_cast<double>(codeData_->gameDuration));
    const auto& clock = chronoEntity_->node2D();
    clock->mouseChildren = false;
    // The clock begins left of x = 0. winMoney later moves this same node to (520, 260) for the
    // count.
    clock->setPosition(-400, 50);
    clock->setRotationZ(-4);
    addToClip(clock);
    chronoEntity_->build();

    warningLayerEntity_ = createEntity<morvo::core::Sprite2DEntity>("gameItem.WarningLayer");
    const auto& layer = warningLayerEntity_->sprite2D();
    // From -5 with a size of 1310 by 780 the layer reaches 1305 and 775, so it overlaps a 1300 by
    // 770 area by 5 units on each side. It is built fully transparent.
    layer->setPosition(-5, -5);
    layer->setWidth(1310);
    layer->setHeight(780);
    layer->setAlpha(0);
    addToClip(layer);
    warningEntity_ = pieces_.makeWarningBanner(*this);

    // onCodeCompleted closes this popup without a null test when a swap opens the safe just after
    // time-out, so it must exist before play begins.
    looseLayer_ = pieces_.makeLosePopup(*this);

    buildEscapeButton();

    // The flag says that the pieces exist, not that the game has begun: reveal() and GAME_START
    // are still to come.
    builded_ = true;
    GlobalSoundManager::playFX("asset.sounds.init_coffre", false, 0, 0.3);
}

void DorvelLevelLogic::buildBonusShop() { inGameShop_ = pieces_.makeBonusRack(*this); }

void DorvelLevelLogic::buildEscapeButton() {
    // The button's panel starts 22 units left of the sprite's origin; its label is centred on it.
    constexpr double kButtonX = 1050, kButtonY = 550, kPanelLeft = -22;
    constexpr double kLabelX = 1080, kLabelY = 620;
    btnQuit_ = createEntity<morvo::core::Sprite2DEntity>("gameItem.EscapeButton");
    btnQuit_->sprite2D()->setPosition(kButtonX, kButtonY);
    // On the stage this covers x from 1028 to 1173 and y from 475 to 665, so the label's centre at
    // (1080, 620) lies within the button's click area.
    btnQuit_->sprite2D()->hitTestBound = {kPanelLeft, -75, 145, 190};
    btnQuit_->autoSendMouseClickMessage = DorvelMessage::OPEN_ESCAPE_POPUP;
    btnQuit_->requireMouse(true);
    addToClip(btnQuit_->sprite2D());

    const std::string label = morvo::lang::Lang::file("words")->word("escape");
    // The size is counted in bytes, which for UTF-8 text is at least the number of characters. An
    // empty word still asks for 1.
    labelQuit_ = createEntity<morvo::core::TextFieldEntity>("MorvoSmall", static_cast<unsigned>(std::max<std::size_t>(label.size(), 1)));
    labelQuit_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    labelQuit_->text(label);
    // Centred 52 units right of the panel's left edge: a longer word ("S'ENFUIR") is drawn
    // smaller to stay on the panel.
    labelQuit_->fitWidth(2 * (kLabelX - (kButtonX + kPanelLeft) - 4));
    labelQuit_->field()->setPosition(kLabelX, kLabelY);
    addToClip(labelQuit_->field());

    confirmQuitPopup_ = pieces_.makeQuitConfirmation(*this);
}

void DorvelLevelLogic::buildCode() {
    const auto& code = *codeData_;
    const unsigned rings = code.ringCount();

    codeContainer_ = createEntity<morvo::core::Node2DEntity>();
    codeContainer_->node2D()->setPosition(CENTER_X, CENTER_Y);
    getCloudLayer(LAYER_NUMBERS)->addChild(codeContainer_->node2D());
    // The rotator has to exist before the rings, because buildRing registers a layer with it for
    // each ring.
    rotator_ = std::make_shared<entities::Rotator>();
    rotator_->container = codeContainer_;

    buildDisk();

    // buildRing stores its views in this browser, and the puzzle later refreshes them through it
    // by ring and index.
    numberEntityBrowser_ = std::make_shared<entities::NumberEntityBrowser>();
    for (unsigned r = 0; r < rings; ++r) buildRing(r);

    auto centre = createEntity<entities::CenterButtonEntity>();
    codeContainer_->node2D()->addChild(centre->node2D());
    centre->build();

    // Created before placeBonuses, which hands this pointer to the spare block's view.
    mouseCodeDetector_ = std::make_shared<tools::MouseCodeDetector>(codeData_, vexo::geom::Point{CENTER_X, CENTER_Y}, messages_);

    // The marks go onto the solved code and the scramble comes after. In the other order the
    // halved pair and the spare value would be worked out from values already moved.
    placeBonuses();

    randomizeCode();
    // Only now do the cells hold their final values. A regeneration during the scramble can also
    // have changed the spare cell, so its view is refreshed separately.
    numberEntityBrowser_->updateAll();
    if (supNumberEntity_) supNumberEntity_->setNumberData();

    const std::string caption = morvo::lang::Lang::file("words")->word("generation");
    caption_ = createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoGradient", static_cast<unsigned>(std::max<std::size_t>(caption.size(), 1)));
    caption_->textAlign("center");
    caption_->text(caption);
    caption_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    caption_->field()->setPosition(CENTER_X, CENTER_Y);
    // Invisible until reveal() fades it in.
    caption_->field()->setAlpha(0);
    addToClip(caption_->field());

    // Eight coins are made once and attached to the scene here, so they can be reused from the
    // pool during play.
    flyingPointPool_ = std::make_unique<morvo::pool::Pool>();
    for (int i = 0; i < 8; ++i) {
        auto coin = createEntity<entities::FlyingPoint>();
        flyingPointPool_->addItem(coin);
        addToClip(coin->sprite2D());
    }

    swapAnimation_.build(*codeContainer_->node2D());

    chalumeauAnimation_ = pieces_.makeBlowtorchEffect(*this);

    // Hides all the views after the refresh, so the player sees no digits until reveal() runs one
    // second later.
    numberEntityBrowser_->hideAll();
    delay(1, [this] { reveal(); });
}

void DorvelLevelLogic::buildDisk() {
    const auto& code = *codeData_;
    auto shadow = createEntity<morvo::core::Sprite2DEntity>("gameItem.shadow");
    shadow->sprite2D()->setScaleX(6.5);
    shadow->sprite2D()->setScaleY(6.5);
    diskContainer_->node2D()->addChild(shadow->sprite2D());
    const unsigned sectors = code.firstSubdivision;
    auto& cache = morvo::core::TextureCollector::getInstance();
    // The texture must be created under this name before the texture and atlas lookups that
    // follow.
    cache.createTexture("opaqueDisk", vexo::materials::texture::TextureOption::QUALITY_MEDIUM);
    disk_ = std::make_shared<entities::SpriteDisk>(cache.getTexture("opaqueDisk"), sectors,
                                                   entities::SpriteDisk::columnsFor(sectors), 3);
    // The disk plays its animation on its own copy of the sheet, which leaves the atlas in the
    // shared cache as it was.
    auto diskSheet = cache.getAtlas("opaqueDisk")->clone();
    disk_->setSpriteSheet(diskSheet);
    disk_->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
    // The animation name is joined from the skin and the code type, so the sheet needs an entry
    // for each pair in use: skin "A" with type "B" asks for "DiskAB".
    disk_->playAnimation("Disk" + code.skinColor + code.codeType());
    diskSheet->update(0);
    disk_->setScaleX(2);
    disk_->setScaleY(2);
    diskContainer_->node2D()->addChild(disk_);
}

void DorvelLevelLogic::buildRing(unsigned r) {
    const auto& code = *codeData_;
    const unsigned rings = code.ringCount();
    const auto& ring = code.getRingAt(r);
    const unsigned n = ring.length();
    // The last ring's numbers sit 25 units beyond the provider's radius, those of the other rings
    // 21.
    const double radius = tools::CodeViewProvider::getNumberRadius(r, code) + (r + 1 == rings ? 25 : 21);

    auto ringNode = createEntity<morvo::core::Node2DEntity>();
    ringNode->node2D()->mouseChildren = false;
    codeContainer_->node2D()->addChild(ringNode->node2D());
    ringNodes_.push_back(ringNode);

    for (unsigned i = 0; i < n; ++i) {
        auto view = createEntity<entities::NumberEntity>(code.codeType(), r, n);
        ringNode->node2D()->addChild(view->node2D());
        view->build();
        // The half step puts a number in the middle of its sector: with 8 cells the first stands
        // at 22.5 degrees and the second at 67.5. The 90 added to the rotation below turns the
        // block along with its place on the ring.
        const double a = (i + 0.5) * 360.0 / n;
        const double rad = a * std::numbers::pi / 180;
        view->node2D()->setPosition(radius * std::cos(rad), radius * std::sin(rad));
        view->node2D()->setRotationZ(a + 90);
        // The view receives the address of the cell, so cells must stay in place while the view
        // uses it. Swaps and scrambles therefore exchange contents, not cells.
        view->setNumberData(&ring.getNumberAt(i));
        view->hide();
        numberEntityBrowser_->addNumberEntity(r, i, view);
    }

    const auto band = tools::CodeViewProvider::getBorderRadius(r, code);
    const std::string asset = entities::RingBorderCreator::create(band.inner, band.outer, n, 0, r > 0);
    auto border = createEntity<morvo::core::Sprite2DEntity>(asset);
    // The border hangs on the clip while the ring node is a child of codeContainer_, which already
    // stands at the centre. That is why only the border is given centre coordinates.
    border->sprite2D()->setPosition(CENTER_X, CENTER_Y);
    addToClip(border->sprite2D());
    borders_.push_back(border);
    bordersTextureNames_.push_back(asset);
    // Overwritten for each ring, so once the build is done it refers to the border of the last
    // ring.
    rotator_->border = border;

    const std::string layer = "layer" + std::to_string(r);
    rotator_->createLayer(layer);
    // Border and numbers share one rotator layer, so they turn as one piece although their parents
    // differ.
    rotator_->addItem(border->sprite2D(), layer);
    rotator_->addItem(ringNode->node2D(), layer);
    auto spin = rotator_->getLayer(layer);
    // Neighbouring rings start 400 degrees off in opposite directions, a full turn and 40 more,
    // and unwind to 0 between 0.2 and 1.7 seconds.
    spin->rotation(r % 2 == 0 ? -400 : 400);
    platform::tween::TweenOptions options;
    options.delay = 0.2;
    tweener().to(spin, 1.5, {{"rotation", 0}}, std::move(options));
}

void DorvelLevelLogic::placeBonuses() {
    puzzle_ = std::make_unique<CodePuzzle>(codeData_);
    const auto& code = *codeData_;
    const unsigned last = code.ringCount() - 1;
    // Copied: a regeneration inside the scramble walks the list again.
    const auto bonuses = code.getBonusList();
    for (const auto& kind : bonuses) {
        // The view is made once, even if the list names the spare block twice, and before
        // placeBonus runs. Its cell does not exist until then and is attached afterwards.
        if (kind == model::BonusType::SUP_NUMBER && !supNumberEntity_) {
            supNumberEntity_ = createEntity<entities::SupNumberEntity>(code.codeType(), last, code.getRingAt(last).length());
            getCloudLayer(LAYER_SUPNUMBER)->addChild(supNumberEntity_->node2D());
            supNumberEntity_->build();
        }
        puzzle_->placeBonus(kind, *numberEntityBrowser_);
        if (kind == model::BonusType::SUP_NUMBER && supNumberEntity_) {
            // The cell was created or reset by the placeBonus call just above, so it is not null
            // here. puzzle_ owns it and must outlive the view's use of this raw pointer.
            supNumberEntity_->setNumberData(puzzle_->getSupNumber().get());
            supNumberEntity_->node2D()->setPosition(350, -200);
            supNumberEntity_->setStatus(entities::NumberEntity::STATUS_SUP);
            supNumberEntity_->mouseCodeDetector = mouseCodeDetector_;
            // createSupNumber took the spare's value from the last ring, so that is the ring the
            // block has to go back to.
            supNumberEntity_->targetRingIndex = last;
            supNumberEntity_->numberEntityBrowser = numberEntityBrowser_;
        }
    }
}

unsigned DorvelLevelLogic::randomizeCode() { return puzzle_->randomizeCode(*numberEntityBrowser_); }

void DorvelLevelLogic::reveal() {
    numberEntityBrowser_->playRandomAnimation();
    const auto& field = caption_->field();
    field->setScaleX(0.5);
    field->setScaleY(0.5);
    field->setAlpha(0);
    // The steps add up to 0.5 + 0.5 + 2.5 + 0.8 = 4.3 seconds before GAME_START. With the one
    // second delay before reveal(), play begins about 5.3 seconds after buildCode.
    tweener()
        .chain(field)
        .wait(0.5)
        .to(0.5, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}})
        .wait(2.5)
        .to(0.8, {{"scaleX", 0.3}, {"scaleY", 0.3}, {"alpha", 0}})
        .call([this] { messages_.sendMessage(DorvelMessage::GAME_START); });
}

}  // namespace game::logic::levels
