#include "game/logic/levels/dorvel_level_logic.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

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
#include "game/logic/dorvel_message.hpp"
#include "game/model/bonus_type.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/code_swapper.hpp"
#include "game/tools/code_view_provider.hpp"
#include "morvo/components/multiplicator.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/lang/lang_file.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/pool/pool.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "morvo/ressources/text.hpp"
#include "vexo/materials/texture/texture_option.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"
#include "vexo/morvo/node2d_clip.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::logic::levels {

using model::GameHistory;
using morvo::core::GameStage;
using morvo::media::GlobalSoundManager;
using platform::tween::tweener;
using vexo::utils::NumberUtil;

namespace {
constexpr double SCORE_X = 1147;
constexpr double SCORE_Y = 17;
constexpr const char* LOSE_SOUND = "asset.sounds.lose";

bool isAdventure() { return GameHistory::GAME_MODE == GameHistory::MODE_ADVENTURE; }

// Whether the level lies in an extra city: the nearest story around its first record says so.
bool isExtraCityLevel(std::uint32_t level) {
    const auto table = morvo::ressources::text::getXML("levels");
    const std::string query = "//level[number(@index)=" + std::to_string(level) + "]";
    const auto found = table->select_node(query.c_str()).node();
    if (!found) return false;
    for (auto node = found.parent(); node; node = node.parent())
        if (std::string_view(node.name()) == "story") return !node.attribute("isExtraCity").empty();
    return false;
}
}  // namespace

DorvelLevelLogic::DorvelLevelLogic(std::uint32_t level, std::shared_ptr<model::CodeData> code)
    : codeData_(std::move(code)), selectedLevel_(level), timeline_(std::make_shared<vexo::morvo::Node2DClip>()) {
    morvo::core::PropertySpriteTint::registerProperty();
    GameHistory::CODE_DATA = codeData_;
    GameHistory::SELECTED_LEVEL = level;
}

DorvelLevelLogic::~DorvelLevelLogic() = default;

void DorvelLevelLogic::addToClip(const std::shared_ptr<vexo::display::Node2D>& node) {
    GameStage::getClip()->addChild(node);
}

void DorvelLevelLogic::delay(double seconds, std::function<void()> call) {
    platform::tween::DelayOptions owned;
    owned.owner = timeline_;
    tweener().delayedCall(seconds, std::move(call), owned);
}

// ---------------------------------------------------------------------------------------------
// Build

void DorvelLevelLogic::start() {
    buildBackground();

    auto sup = createCloud("supNumber", "gameItem");
    sup->cloud()->setPosition(CENTER_X, CENTER_Y);
    createCloudLayer("supNumber", LAYER_SUPNUMBER);

    diskContainer_ = createEntity<morvo::core::Node2DEntity>();
    diskContainer_->node2D()->setPosition(CENTER_X, CENTER_Y);
    addToClip(diskContainer_->node2D());

    createCloud("gameCloud", "gameItem");
    createCloudLayer("gameCloud", LAYER_NUMBERS);

    codeData_->generate();
    multiplicatorValue_ = codeData_->startMultiplicatorValue;
    multiplicatorTimeLeft_ = codeData_->multiplicatorDuration;

    build();

    for (const char* name :
         {DorvelMessage::MOUSE_ENTER_NUMBER, DorvelMessage::MOUSE_LEAVE_NUMBER, DorvelMessage::CLICK_BACKGROUND,
          DorvelMessage::SWAP_ANIMATION_START, DorvelMessage::SWAP_ANIMATION_COMPLETE,
          DorvelMessage::SUP_NUMBER_SWAP_COMPLETE, DorvelMessage::CODE_COMPLETED, DorvelMessage::TIME_COMPLETE,
          DorvelMessage::TOGGLE_CODE_ROTATION, DorvelMessage::START_WARNING, DorvelMessage::NUMBER_EXPLODE,
          DorvelMessage::GAME_START, DorvelMessage::HACK_POLICE_MESSAGE, DorvelMessage::LAUNCH_CHALUMEAU,
          DorvelMessage::ACTIVATE_SAC_BONUS, DorvelMessage::PLAY_MORE_TIME, DorvelMessage::OPEN_ESCAPE_POPUP})
        requireMessage(name);
}

void DorvelLevelLogic::buildBackground() {
    if (isExtraCityLevel(selectedLevel_)) {
        background_ = createEntity<morvo::core::Sprite2DEntity>("opaqueSubmarineBackground.Background");
    } else {
        morvo::ressources::registerEmbeddedSymbols();
        vexo::morvo::MovieClipPacker packer;
        packer.addClipByDefinitionName("asset.BackgroundGame", 0, "background");
        packer.generate(0, 0, false);
        packer.sendToTextureCollector("dynamicBackground");
        background_ = createEntity<morvo::core::Sprite2DEntity>("dynamicBackground.background");
        background_->sprite2D()->setX(CENTER_X - background_->sprite2D()->width() / 2);
    }
    const auto& sprite = background_->sprite2D();
    sprite->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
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

    if (isAdventure()) {
        auto account = createEntity<morvo::components::MyAccountEntity>();
        const auto& rect = GameStage::SCREEN_RECT;
        account->node2D()->setPosition(rect.x + 190, rect.y + 20);
        account->node2D()->mouseChildren = false;
        addToClip(account->node2D());
    }

    buildCode();

    if (isAdventure()) buildBonusShop();

    auto money = createCloud("money", "money");
    money->cloud()->mouseChildren = false;
    createCloudLayer("money", LAYER_MONEY);

    chronoEntity_ = createEntity<entities::ChronoEntity>(codeData_->warningDelay, codeData_->money,
                                                         static_cast<double>(codeData_->gameDuration));
    const auto& clock = chronoEntity_->node2D();
    clock->mouseChildren = false;
    clock->setPosition(-400, 50);
    clock->setRotationZ(-4);
    addToClip(clock);
    chronoEntity_->build();

    warningLayerEntity_ = createEntity<morvo::core::Sprite2DEntity>("gameItem.WarningLayer");
    const auto& layer = warningLayerEntity_->sprite2D();
    layer->setPosition(-5, -5);
    layer->setWidth(1310);
    layer->setHeight(780);
    layer->setAlpha(0);
    addToClip(layer);
    if (const auto& make = LevelExtras::makers().makeWarningBanner) warningEntity_ = make(*this);

    if (const auto& make = LevelExtras::makers().makeLosePopup) looseLayer_ = make(*this);

    buildEscapeButton();

    builded_ = true;
    GlobalSoundManager::playFX("asset.sounds.init_coffre", false, 0, 0.3);
}

void DorvelLevelLogic::buildBonusShop() {
    if (const auto& make = LevelExtras::makers().makeBonusRack) inGameShop_ = make(*this);
}

void DorvelLevelLogic::buildEscapeButton() {
    btnQuit_ = createEntity<morvo::core::Sprite2DEntity>("gameItem.EscapeButton");
    btnQuit_->sprite2D()->setPosition(1050, 550);
    btnQuit_->sprite2D()->hitTestBound = {-22, -75, 145, 190};
    btnQuit_->autoSendMouseClickMessage = DorvelMessage::OPEN_ESCAPE_POPUP;
    btnQuit_->requireMouse(true);
    addToClip(btnQuit_->sprite2D());

    const std::string label = morvo::lang::Lang::file("words")->word("escape");
    labelQuit_ = createEntity<morvo::core::TextFieldEntity>("MorvoSmall", static_cast<unsigned>(std::max<std::size_t>(label.size(), 1)));
    labelQuit_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    labelQuit_->text(label);
    // Centred at x 1080, 52 units right of the panel's left edge: a longer word ("S'ENFUIR") is
    // drawn smaller to stay on the panel.
    labelQuit_->fitWidth(2 * (1080 - (1050 - 22) - 4));
    labelQuit_->field()->setPosition(1080, 620);
    addToClip(labelQuit_->field());

    if (const auto& make = LevelExtras::makers().makeQuitConfirmation) confirmQuitPopup_ = make(*this);
}

void DorvelLevelLogic::buildCode() {
    const auto& code = *codeData_;
    const unsigned rings = code.ringCount();

    codeContainer_ = createEntity<morvo::core::Node2DEntity>();
    codeContainer_->node2D()->setPosition(CENTER_X, CENTER_Y);
    getCloudLayer(LAYER_NUMBERS)->addChild(codeContainer_->node2D());
    rotator_ = std::make_shared<entities::Rotator>();
    rotator_->container = codeContainer_;

    auto shadow = createEntity<morvo::core::Sprite2DEntity>("gameItem.shadow");
    shadow->sprite2D()->setScaleX(6.5);
    shadow->sprite2D()->setScaleY(6.5);
    diskContainer_->node2D()->addChild(shadow->sprite2D());
    const unsigned sectors = code.firstSubdivision;
    auto& cache = morvo::core::TextureCollector::getInstance();
    cache.createTexture("opaqueDisk", vexo::materials::texture::TextureOption::QUALITY_MEDIUM);
    disk_ = std::make_shared<entities::SpriteDisk>(cache.getTexture("opaqueDisk"), sectors,
                                                   entities::SpriteDisk::columnsFor(sectors), 3);
    auto diskSheet = cache.getAtlas("opaqueDisk")->clone();
    disk_->setSpriteSheet(diskSheet);
    disk_->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
    disk_->playAnimation("Disk" + code.skinColor + code.codeType());
    diskSheet->update(0);
    disk_->setScaleX(2);
    disk_->setScaleY(2);
    diskContainer_->node2D()->addChild(disk_);

    numberEntityBrowser_ = std::make_shared<entities::NumberEntityBrowser>();
    for (unsigned r = 0; r < rings; ++r) {
        const auto& ring = code.getRingAt(r);
        const unsigned n = ring.length();
        const double radius = tools::CodeViewProvider::getNumberRadius(r, code) + (r + 1 == rings ? 25 : 21);

        auto ringNode = createEntity<morvo::core::Node2DEntity>();
        ringNode->node2D()->mouseChildren = false;
        codeContainer_->node2D()->addChild(ringNode->node2D());
        ringNodes_.push_back(ringNode);

        for (unsigned i = 0; i < n; ++i) {
            auto view = createEntity<entities::NumberEntity>(code.codeType(), r, n);
            ringNode->node2D()->addChild(view->node2D());
            view->build();
            const double a = (i + 0.5) * 360.0 / n;
            const double rad = a * std::numbers::pi / 180;
            view->node2D()->setPosition(radius * std::cos(rad), radius * std::sin(rad));
            view->node2D()->setRotationZ(a + 90);
            view->setNumberData(&ring.getNumberAt(i));
            view->hide();
            numberEntityBrowser_->addNumberEntity(r, i, view);
        }

        const auto band = tools::CodeViewProvider::getBorderRadius(r, code);
        const std::string asset = entities::RingBorderCreator::create(band.inner, band.outer, n, 0, r > 0);
        auto border = createEntity<morvo::core::Sprite2DEntity>(asset);
        border->sprite2D()->setPosition(CENTER_X, CENTER_Y);
        addToClip(border->sprite2D());
        borders_.push_back(border);
        bordersTextureNames_.push_back(asset);
        rotator_->border = border;

        const std::string layer = "layer" + std::to_string(r);
        rotator_->createLayer(layer);
        rotator_->addItem(border->sprite2D(), layer);
        rotator_->addItem(ringNode->node2D(), layer);
        auto spin = rotator_->getLayer(layer);
        spin->rotation(r % 2 == 0 ? -400 : 400);
        platform::tween::TweenOptions options;
        options.delay = 0.2;
        tweener().to(spin, 1.5, {{"rotation", 0}}, std::move(options));
    }

    auto centre = createEntity<entities::CenterButtonEntity>();
    codeContainer_->node2D()->addChild(centre->node2D());
    centre->build();

    mouseCodeDetector_ = std::make_shared<tools::MouseCodeDetector>(codeData_, vexo::geom::Point{CENTER_X, CENTER_Y}, messages_);

    placeBonuses();

    randomizeCode();
    numberEntityBrowser_->updateAll();
    if (supNumberEntity_) supNumberEntity_->setNumberData();

    const std::string caption = morvo::lang::Lang::file("words")->word("generation");
    caption_ = createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoGradient", static_cast<unsigned>(std::max<std::size_t>(caption.size(), 1)));
    caption_->textAlign("center");
    caption_->text(caption);
    caption_->enchorPoint(morvo::core::EnchorPoint::CENTER);
    caption_->field()->setPosition(CENTER_X, CENTER_Y);
    caption_->field()->setAlpha(0);
    addToClip(caption_->field());

    flyingPointPool_ = std::make_unique<morvo::pool::Pool>();
    for (int i = 0; i < 8; ++i) {
        auto coin = createEntity<entities::FlyingPoint>();
        flyingPointPool_->addItem(coin);
        addToClip(coin->sprite2D());
    }

    swapAnimation_.build(*codeContainer_->node2D());

    if (const auto& make = LevelExtras::makers().makeBlowtorchEffect) chalumeauAnimation_ = make(*this);

    numberEntityBrowser_->hideAll();
    delay(1, [this] { reveal(); });
}

void DorvelLevelLogic::placeBonuses() {
    puzzle_ = std::make_unique<CodePuzzle>(codeData_);
    const auto& code = *codeData_;
    const unsigned last = code.ringCount() - 1;
    // Copied: a regeneration inside the scramble walks the list again.
    const auto bonuses = code.getBonusList();
    for (const auto& kind : bonuses) {
        if (kind == model::BonusType::SUP_NUMBER && !supNumberEntity_) {
            supNumberEntity_ = createEntity<entities::SupNumberEntity>(code.codeType(), last, code.getRingAt(last).length());
            getCloudLayer(LAYER_SUPNUMBER)->addChild(supNumberEntity_->node2D());
            supNumberEntity_->build();
        }
        puzzle_->placeBonus(kind, *numberEntityBrowser_);
        if (kind == model::BonusType::SUP_NUMBER && supNumberEntity_) {
            supNumberEntity_->setNumberData(puzzle_->getSupNumber().get());
            supNumberEntity_->node2D()->setPosition(350, -200);
            supNumberEntity_->setStatus(entities::NumberEntity::STATUS_SUP);
            supNumberEntity_->mouseCodeDetector = mouseCodeDetector_;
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
    tweener()
        .chain(field)
        .wait(0.5)
        .to(0.5, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}})
        .wait(2.5)
        .to(0.8, {{"scaleX", 0.3}, {"scaleY", 0.3}, {"alpha", 0}})
        .call([this] { messages_.sendMessage(DorvelMessage::GAME_START); });
}

void DorvelLevelLogic::clear() {
    auto& cache = morvo::core::TextureCollector::getInstance();
    for (const char* sheet : {"warning", "chrono", "loseItem", "gameItem", "dynamicBackground", "bonusShop",
                              "multiplicator", "countdown", "money", "opaqueDisk"})
        cache.disposeTexture(sheet);
    for (const auto& name : bordersTextureNames_) cache.disposeTexture(name.substr(0, name.find('.')));
    stopWarn();

    // Every tween and delay the level started dies with it.
    tweener().killTweensOf(*timeline_);
    swapAnimation_.clear();
    if (caption_) tweener().killTweensOf(*caption_->field());
    if (chronoEntity_) tweener().killTweensOf(*chronoEntity_->node2D());
    if (rotator_) rotator_->clear();
    for (const auto& border : borders_) tweener().killTweensOf(*border->sprite2D());
    for (const auto& item : moneyItems_) tweener().killTweensOf(*item->sprite2D());
    moneyItems_.clear();
    morvo::core::LevelLogic::clear();
}

// ---------------------------------------------------------------------------------------------
// Play

void DorvelLevelLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == DorvelMessage::CLICK_BACKGROUND) {
        onClickBackground();
    } else if (name == DorvelMessage::MOUSE_ENTER_NUMBER || name == DorvelMessage::MOUSE_LEAVE_NUMBER) {
        const auto* cell = std::any_cast<NumberMessageData>(&data);
        if (!cell || cell->ringIndex == 0) return;
        auto view = numberEntityBrowser_->getNumberEntity(cell->ringIndex, cell->numberIndex);
        if (!view) return;
        if (name == DorvelMessage::MOUSE_ENTER_NUMBER)
            view->rollOver();
        else
            view->rollOut();
    } else if (name == DorvelMessage::SWAP_ANIMATION_COMPLETE) {
        onSumCheck();
    } else if (name == DorvelMessage::SUP_NUMBER_SWAP_COMPLETE) {
        const unsigned right = tools::CodeSwapper::updateStatus(*codeData_, *numberEntityBrowser_, true, messages_);
        clearSelection();
        messages_.sendMessage(DorvelMessage::NUMBER_LEFT_CHANGE, numberEntityBrowser_->getAllNumberCount(true) - right);
    } else if (name == DorvelMessage::NUMBER_EXPLODE) {
        onNumberExplode();
    } else if (name == DorvelMessage::TOGGLE_CODE_ROTATION) {
        toggleCodeRotation();
    } else if (name == DorvelMessage::GAME_START) {
        if (codeData_->warningDelay == 0) {
            clockIn(0.1, 0.5);
            warn(false);
        }
    } else if (name == DorvelMessage::START_WARNING) {
        if (codeData_->warningDelay > 0 && phase_ == Phase::Play) {
            GlobalSoundManager::playFX("asset.sounds.police");
            if (warningEntity_) warningEntity_->open(WarningBanner::WARNING_FROM_POLICE);
            clockIn(10, 1.5);
            warn(true);
        }
    } else if (name == DorvelMessage::HACK_POLICE_MESSAGE) {
        if (warningEntity_) warningEntity_->open(WarningBanner::WARNING_FROM_HACK);
        chronoEntity_->hacked = true;
        stopWarn();
    } else if (name == DorvelMessage::LAUNCH_CHALUMEAU) {
        if (phase_ != Phase::Play) return;
        phase_ = Phase::Blowtorch;
        chronoEntity_->stop();
        mouseCodeDetector_->enabled = false;
        showEscape(false);
        if (chalumeauAnimation_)
            chalumeauAnimation_->startAnimation();
        else
            messages_.sendMessage(DorvelMessage::CODE_COMPLETED);
    } else if (name == DorvelMessage::ACTIVATE_SAC_BONUS) {
        useSacBonus_ = true;
    } else if (name == DorvelMessage::CODE_COMPLETED) {
        onCodeCompleted();
    } else if (name == DorvelMessage::TIME_COMPLETE) {
        if (phase_ != Phase::Play) return;
        phase_ = Phase::TimeUp;
        GlobalSoundManager::playFX(LOSE_SOUND);
        mouseCodeDetector_->enabled = false;
        chronoEntity_->stop();
        if (inGameShop_) inGameShop_->hide();
        showEscape(false);
        if (looseLayer_)
            looseLayer_->open();
        else
            messages_.sendMessage(DorvelMessage::QUIT_GAME);  // no offer of more time: the game is lost
    } else if (name == DorvelMessage::PLAY_MORE_TIME) {
        if (phase_ != Phase::TimeUp) return;
        phase_ = Phase::Play;
        mouseCodeDetector_->enabled = true;
        chronoEntity_->setTimeLeft(20);
        chronoEntity_->percentMoney(0.9);
        chronoEntity_->startCount();
        showEscape(true);
        if (inGameShop_) inGameShop_->show();
    } else if (name == DorvelMessage::OPEN_ESCAPE_POPUP) {
        GlobalSoundManager::playFX(morvo::media::MorvoSounds::CLICK);
        if (confirmQuitPopup_) confirmQuitPopup_->pop();
    }
}

void DorvelLevelLogic::onClickBackground() {
    if (!mouseCodeDetector_->enabled) return;
    const auto clip = GameStage::getClip();
    mouseCodeDetector_->detect(clip->mouseX(), clip->mouseY(), false);
    if (mouseCodeDetector_->isOnNumber())
        selectNumber(mouseCodeDetector_->getRingIndex(), mouseCodeDetector_->getNumberIndex());
}

void DorvelLevelLogic::selectNumber(unsigned ring, unsigned cell) {
    if (hasSelectedNumber_ && ring == selectedRingIndex_ && cell != selectedNumberIndex_) {
        GlobalSoundManager::playFX("asset.sounds.swap_case");
        const unsigned first = selectedNumberIndex_;
        clearSelection();
        swapAnimation_.swapNumbers(ring, first, cell, *codeData_, *numberEntityBrowser_, mouseCodeDetector_->swapped,
                                   messages_);
        ++GameHistory::CLICK_COUNT;
    } else if (hasSelectedNumber_) {
        const bool otherRing = ring != selectedRingIndex_;
        clearSelection();
        if (otherRing)
            select(ring, cell);
        else
            GlobalSoundManager::playFX("asset.sounds.deselec_case");
    } else {
        GlobalSoundManager::playFX("asset.sounds.selec_case");
        select(ring, cell);
    }
}

void DorvelLevelLogic::select(unsigned ring, unsigned cell) {
    numberEntityBrowser_->getNumberEntity(ring, cell)->select();
    selectedRingIndex_ = ring;
    selectedNumberIndex_ = cell;
    hasSelectedNumber_ = true;
    // Last: the spare may exchange at once and come back through "supNumberSwapComplete".
    if (supNumberEntity_) supNumberEntity_->selectCodeNumber(ring, cell);
}

void DorvelLevelLogic::clearSelection() {
    if (hasSelectedNumber_)
        if (auto view = numberEntityBrowser_->getNumberEntity(selectedRingIndex_, selectedNumberIndex_)) view->unselect();
    hasSelectedNumber_ = false;
    selectedRingIndex_ = 0;
    selectedNumberIndex_ = 0;
    if (supNumberEntity_) supNumberEntity_->unselectCodeNumber();
}

void DorvelLevelLogic::onSumCheck() {
    const unsigned right = tools::CodeSwapper::updateStatus(*codeData_, *numberEntityBrowser_, true, messages_);
    messages_.sendMessage(DorvelMessage::NUMBER_LEFT_CHANGE, numberEntityBrowser_->getAllNumberCount(true) - right);
}

void DorvelLevelLogic::onNumberExplode() {
    score_ += 10 * multiplicatorValue_;
    const std::uint32_t reached = score_;
    auto coin = std::dynamic_pointer_cast<entities::FlyingPoint>(flyingPointPool_->getItem());
    if (coin)
        coin->fly({CENTER_X, CENTER_Y}, entities::FlyingPoint::targetFor({SCORE_X, SCORE_Y}));
    delay(2, [this, reached] { scoreFieldEntity_->setScore(reached); });
    rotator_->punch();
}

void DorvelLevelLogic::toggleCodeRotation() {
    GlobalSoundManager::playFX("asset.sounds.turn_code", true);
    mainRotation_ += 180;
    mouseCodeDetector_->swapped = std::fmod(mainRotation_, 360) != 0;
    for (unsigned r = 0; r < 5; ++r) {
        const std::string layer = "layer" + std::to_string(r);
        if (!rotator_->hasLayer(layer)) break;
        tweener().to(rotator_->getLayer(layer), 1 + 0.3 * r, {{"rotation", mainRotation_}});
    }
}

std::pair<double, double> DorvelLevelLogic::cellScreenPosition(unsigned ring, unsigned cell) const {
    const unsigned n = codeData_->getRingAt(ring).length();
    const auto band = tools::CodeViewProvider::getBorderRadius(ring, *codeData_);
    const double radius = (band.inner + band.outer) / 2;
    double a = (cell + 0.5) * 360.0 / n + (mouseCodeDetector_ && mouseCodeDetector_->swapped ? 180 : 0);
    const double rad = a * std::numbers::pi / 180;
    return {CENTER_X + radius * std::cos(rad), CENTER_Y + radius * std::sin(rad)};
}

void DorvelLevelLogic::onFrame(double delta) {
    if (!builded_) return;
    GameHistory::GAME_DURATION += delta / 60;
    if (!morvo::core::PlatformStage::supportsTouchEvents) {
        const auto clip = GameStage::getClip();
        mouseCodeDetector_->detect(clip->mouseX(), clip->mouseY(), true);
    }
    multiplicatorTimeLeft_ -= delta / 60;
    if (multiplicatorTimeLeft_ <= 0) {
        multiplicatorTimeLeft_ = codeData_->multiplicatorDuration;
        if (multiplicatorValue_ > 1) {
            --multiplicatorValue_;
            multiplicatorEntity_->setValue(static_cast<int>(multiplicatorValue_));
            GlobalSoundManager::playFX(morvo::media::MorvoSounds::MULTIPLICATOR_TIME_DOWN);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Police, clock and alarm

void DorvelLevelLogic::clockIn(double after, double seconds) {
    chronoEntity_->enter(after, seconds);
}

void DorvelLevelLogic::warn(bool flash) {
    const double pause = std::max(0.0, chronoEntity_->getTimeLeft() / 1000.0 - 2);
    const auto& layer = warningLayerEntity_->sprite2D();
    auto chain = tweener().chain(layer);
    if (flash) {
        GlobalSoundManager::playFX(morvo::media::MorvoSounds::WARN);
        chain.to(1, {{"alpha", 1}}).to(1.5, {{"alpha", 0}});
    }
    chain.wait(pause).call([this] { warn(true); });
}

void DorvelLevelLogic::stopWarn() {
    if (!warningLayerEntity_) return;
    tweener().killTweensOf(*warningLayerEntity_->sprite2D());
    warningLayerEntity_->sprite2D()->setAlpha(0);
}

// ---------------------------------------------------------------------------------------------
// End

void DorvelLevelLogic::onCodeCompleted() {
    // Once per game: two swaps landing less than 0.8 s apart, or the blowtorch's own end, would
    // otherwise run the win twice.
    if (phase_ == Phase::Won) return;
    if (phase_ == Phase::TimeUp) {
        // Input is off from the time-out on, so this is a swap tapped before the clock ran out that
        // has just landed: the safe was open in time, and it wins. Without a popup the game was
        // already given up as lost.
        if (!looseLayer_) return;
        looseLayer_->close();
        if (const auto lose = morvo::media::SoundFX::getSound(LOSE_SOUND)) lose->stop();
    }
    phase_ = Phase::Won;
    GlobalSoundManager::playFX("asset.sounds.win");
    mouseCodeDetector_->enabled = false;
    chronoEntity_->stop();
    playCodeCompleteAnimation();
    stopWarn();
    showEscape(false);
    if (confirmQuitPopup_) confirmQuitPopup_->hide();
    winMoney();
}

void DorvelLevelLogic::playCodeCompleteAnimation() {
    for (std::size_t r = 0; r < borders_.size(); ++r)
        tweener()
            .chain(borders_[r]->sprite2D())
            .wait(0.4 * static_cast<double>(r))
            .to(0.5, {{"spriteTint", {0xFFFFFF, 1}}})
            .to(0.3, {{"spriteTint", platform::tween::PropertyValue()}});
}

void DorvelLevelLogic::winMoney() {
    delay(2.5, [this] {
        platform::tween::TweenOptions options;
        options.onComplete = [this] { countMoney(); };
        tweener().to(chronoEntity_->node2D(), 0.5, {{"x", 520}, {"y", 260}, {"scaleX", 1.2}, {"scaleY", 1.2}},
                     std::move(options));
    });
}

void DorvelLevelLogic::countMoney() {
    stopWarn();
    const std::uint32_t money = chronoEntity_->getMoney();
    std::optional<std::uint32_t> chance;
    if (isAdventure() && morvo::net::MorvoNet::shop)
        if (auto product = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(
                morvo::net::MorvoNet::shop->getProductByID("Chance"));
            product && product->article)
            chance = product->article->getUpgrade();
    const auto items = planMoneyItems(money, useSacBonus_, chance);
    const double n = static_cast<double>(items.size());
    chronoEntity_->flush(n * 0.3);
    for (unsigned i = 0; i < items.size(); ++i) flyMoneyItem(items[i], i);
    delay(n * 0.3 + 1.5, [this] { completeGame(true); });
}

void DorvelLevelLogic::flyMoneyItem(const MoneyItem& item, unsigned index) {
    auto piece = createEntity<morvo::core::Sprite2DEntity>();
    getCloudLayer(LAYER_MONEY)->addChild(piece->sprite2D());
    moneyItems_.push_back(piece);
    const auto& sprite = piece->sprite2D();
    sprite->playAnimation(item.animation);
    sprite->setPosition(CENTER_X, CENTER_Y);
    sprite->setScaleX(0.3);
    sprite->setScaleY(0.3);
    const double angle = NumberUtil::rndMinMax(0, 2 * std::numbers::pi);
    const double distance = NumberUtil::rndMinMax(200, 350);
    const double i = index;
    const std::uint32_t amount = item.amount;
    tweener()
        .chain(sprite)
        .to(0.1 + 0.1 * i,
            {{"x", CENTER_X + distance * std::cos(angle)},
             {"y", CENTER_Y + distance * std::sin(angle)},
             {"scaleX", {2, 1}},
             {"scaleY", {2, 1}},
             {"rotation", NumberUtil::rndMinMax(-500, 500)}})
        .wait(0.2 * i)
        .call([] { GlobalSoundManager::playFX("asset.sounds.diamant", true); })
        .to(0.8, {{"x", SCORE_X - 50}, {"y", {400, SCORE_Y + 20}}, {"scaleX", {0.3, 2, 0.8}}, {"scaleY", {0.3, 2, 0.8}}})
        .call([this, amount] {
            score_ += amount;
            scoreFieldEntity_->setScore(score_);
        })
        .to(0.8, {{"scaleX", 0.01}, {"scaleY", 0.01}, {"alpha", 0}});
}

void DorvelLevelLogic::completeGame(bool win) {
    messages_.sendMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{score_, win});
}

void DorvelLevelLogic::showEscape(bool on) {
    if (btnQuit_) btnQuit_->sprite2D()->setVisible(on);
    if (labelQuit_) labelQuit_->field()->setVisible(on);
}

}  // namespace game::logic::levels
