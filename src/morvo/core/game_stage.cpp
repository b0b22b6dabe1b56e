#include "morvo/core/game_stage.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "morvo/context/context_name.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/level_logic_base.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "morvo/ressources/catalogue.hpp"
#include "platform/app/input_events.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace morvo::core {

using overlay::OverlayStatus;
using vexo::morvo::VexoConfig;

GameStage* GameStage::instance_ = nullptr;

namespace {

double nowMs() { return static_cast<double>(platform::clock().nowMs()); }

context::IGameContextAPI& contextApi() {
    if (!context::GameContext::api) throw platform::Error("MORVO ERROR : no platform context before the stage");
    return *context::GameContext::api;
}

}  // namespace

const std::vector<GameStage::DpiTier>& GameStage::tiers() {
    static const std::vector<DpiTier> table = {{"ldpi", 480}, {"mdpi", 800}, {"hdpi", 960}, {"xhdpi", 1300}};
    return table;
}

GameStage::DpiTier GameStage::chooseTier(double zoneWidth) {
    std::vector<DpiTier> present;
    for (const DpiTier& t : tiers()) {
        if (ressources::findCatalogue("ressources." + t.name)) present.push_back(t);
    }
    if (present.empty()) throw platform::Error("MORVO ERROR : no image catalogue");
    for (const DpiTier& t : present) {
        if (t.width >= zoneWidth) return t;
    }
    return present.back();
}

GameStage::GameStage(PlatformStage& host, std::shared_ptr<GameLogic> firstScreen, std::function<void()> beforeStart)
    : GameStageBase(std::move(firstScreen)),
      host_(host),
      container_(std::make_shared<vexo::morvo::Node2DClip>()),
      overlay_(std::make_shared<vexo::morvo::Node2DClip>()),
      alive_(std::make_shared<GameStage*>(this)) {
    lastForcedPauseStatus_ = contextApi().isForcedPause();
    // 1. A second stage shows a visible error; it replaces the first as the instance all the same.
    if (host_.world()) {
        host_.errorShown = true;
        if (const auto& scene = host_.world()->scene()) {
            auto red = std::make_shared<vexo::display::Quad2D>(1300, 768);
            red->setPosition(650, 384);
            for (int corner = 0; corner < 4; ++corner) {
                const std::uint32_t color = 0xE6FF0000;  // red at alpha 0.9
                if (corner == 0) red->setTopLeftColor(color);
                if (corner == 1) red->setTopRightColor(color);
                if (corner == 2) red->setBottomRightColor(color);
                if (corner == 3) red->setBottomLeftColor(color);
            }
            scene->sceneGUILayer->addChild(red);
        }
    }
    // 2.
    instance_ = this;
    // 3. The density tier and the first size update (no scene, world or bus message yet).
    goodDPI_ = chooseTier(gameZone().width);
    VexoConfig::ASSET_DPI_NAME = goodDPI_.name;
    updateSize();
    // 4. One world per platform stage: a second stage reuses it and does not listen again.
    if (!host_.world()) {
        auto& world = host_.makeWorld(gameZone(), static_cast<unsigned>(host_.displayStage().frameRate));
        world.selectedAssetWidth = goodDPI_.width;
        std::weak_ptr<GameStage*> alive = alive_;
        readyListener_ = world.addReadyListener([alive] {
            if (auto self = alive.lock()) (*self)->onWorldReady();
        });
        world.addedToStage(host_.displayStage());
    }
    // 5. Key releases and the pointer leaving the stage.
    hostListeners_.push_back(host_.addKeyUpListener([this](int key) {
        if (key == platform::app::kKeySpace) setOverlayStatus(OverlayStatus::togglePause());
    }));
    hostListeners_.push_back(host_.addPointerLeftListener([this] { mouseIsOnStage_ = false; }));
    hostListeners_.push_back(host_.addPointerListener([this](const platform::app::PointerEvent&) {
        mouseIsOnStage_ = true;
    }));
    // 7. The content layer follows every pointer event.
    container_->mouseEnabled = true;
    // 8.
    std::weak_ptr<GameStage*> alive = alive_;
    contextApi().addEventListener(context::GameContextEvent::GAME_SIZE_CHANGE, [alive] {
        if (auto self = alive.lock()) (*self)->updateSize();
    });
    constructing_ = false;
    if (beforeStart) beforeStart();
    // A world whose context was ready at once told it during construction: handled now, so the
    // first screen starts on a whole stage.
    if (readyPending_) {
        readyPending_ = false;
        onWorldReady();
    }
}

GameStage::~GameStage() {
    alive_.reset();
    for (const auto id : hostListeners_) host_.removeListener(id);
    if (auto* world = host_.world()) {
        if (readyListener_) world->removeReadyListener(readyListener_);
        if (scene_ && world->scene() == scene_) world->setActiveScene(nullptr);
    }
    if (instance_ == this) instance_ = nullptr;
}

GameStage* GameStage::getInstance() { return instance_; }

std::shared_ptr<vexo::morvo::Node2DClip> GameStage::getClip() {
    return instance_ ? instance_->container_ : nullptr;
}

PlatformStage* GameStage::getStage() { return instance_ ? &instance_->host_ : nullptr; }

vexo::geom::Rectangle GameStage::gameZone() const {
    const auto zone = contextApi().getGameZoneRect();
    if (!zone) throw platform::Error("MORVO ERROR : no game zone before the stage");
    return *zone;
}

double GameStage::designUnitsPerPixel() const {
    const auto* world = host_.world();
    if (!world || world->stageHeight <= 0) return 1;
    return world->camera->sceneHeight() / world->stageHeight;
}

void GameStage::updateSize() {
    if (scene_) scene_->handleDeviceLoss();
    const vexo::geom::Rectangle zone = gameZone();
    const double v = goodDPI_.width;
    const double h = v * 768 / 1300;
    const double s = std::max(zone.width / v, zone.height / h);
    VexoConfig::ASSET_DPI_RATIO = 1300 / v;
    const double visible = zone.width * VexoConfig::ASSET_DPI_RATIO / s;
    SCREEN_RECT = {650 - visible / 2, 0, visible, 768};
    if (auto* world = host_.world()) {
        host_.setWorldZone(zone);
        world->updateBound();
    }
    if (!constructing_) messenger_.sendMessage(SCREEN_RECT_CHANGE);
}

void GameStage::onWorldReady() {
    if (constructing_) {
        readyPending_ = true;
        return;
    }
    auto* world = host_.world();
    // Later ready notices (after a device loss) are the world's own business.
    if (readyListener_) {
        world->removeReadyListener(readyListener_);
        readyListener_ = 0;
    }
    scene_ = std::make_shared<vexo::display::Scene2D>();
    scene_->addChild(container_);
    scene_->setBackgroundColor(0xFFFFFF);
    scene_->addChild(overlay_);
    world->setActiveScene(scene_);
    world->start();
    world->updateBound();
    start();
    frames_ = platform::FrameSubscription(platform::frames(), [this] { onFrame(); });
    lastTime_ = nowMs();
}

void GameStage::onFrame() {
    const double now = nowMs();
    // The measured ratio, clamped so that one hitch cannot throw the game clock far, and smoothed
    // towards without a dead band, so the delta always comes back to the real frame rate.
    const double r = std::clamp((now - lastTime_) / PERFECT_FRAME_DURATION, MIN_FRAME_RATIO, MAX_FRAME_RATIO);
    delta_ += (r - delta_) * DELTA_SMOOTHING;
    lastTime_ = now;

    const bool forced = contextApi().isForcedPause();
    if (forced != lastForcedPauseStatus_) {
        lastForcedPauseStatus_ = forced;
        if (forced) {
            pause();
        } else {
            resume();
        }
    }
    if (callOnFrame_) {
        if (const auto logic = gameLogic_) logic->onFrame(delta_);
        if (const auto level = getLevelLogic()) level->onFrame(delta_);
        entityCollector_.onFrame(delta_);
        if (mouseIsOnStage_) host_.setCursor(isOnButton_);
    }
    if (auto* world = host_.world()) world->step();
}

void GameStage::pause() {
    ++pauseCount_;
    platform::tween::tweener().holdAll();
    callOnFrame_ = false;
}

void GameStage::resume() {
    if (pauseCount_ > 0) --pauseCount_;
    if (pauseCount_ != 0) return;
    platform::tween::tweener().resumeAll();
    callOnFrame_ = true;
    lastTime_ = nowMs();
}

bool GameStage::hasOverlay(const std::string& type) const {
    return std::any_of(overlays_.begin(), overlays_.end(), [&](const auto& o) { return o->getType() == type; });
}

void GameStage::setOverlayStatus(const OverlayStatus& status) {
    for (const auto& o : overlays_) {
        if (o->getType() != status.overlayType) continue;
        const auto hold = o;
        hold->setStatus(status);
        return;
    }
}

bool GameStage::hiddenByOverlayAbove(const overlay::OverlayBase& overlay) const {
    // Registered later is drawn above.
    const auto it =
        std::find_if(overlays_.begin(), overlays_.end(), [&](const auto& o) { return o.get() == &overlay; });
    if (it == overlays_.end()) return false;
    return std::any_of(std::next(it), overlays_.end(), [](const auto& o) { return o->hidesView(); });
}

void GameStage::addOverlay(std::shared_ptr<overlay::OverlayBase> overlay) {
    if (!overlay) return;
    static_cast<BaseEntity&>(*overlay).completeConstruction();
    overlay_->addChild(overlay->node2D());
    overlays_.push_back(std::move(overlay));
}

void GameStage::changeGame(std::shared_ptr<GameLogic> next) {
    // Asked for from the new screen's `start` (or anything else the switch runs): it waits until
    // the change under way has ended, so neither change is lost.
    if (switching_) {
        pendingChange_ = std::move(next);
        return;
    }
    messenger_.clearLevel();
    callOnFrame_ = false;
    displayHandCursor(false);
    if (!hasOverlay(overlay::OverlayType::TRANSITION)) {
        // No transition to cover the view: the change completes at once.
        switchGame(std::move(next));
        return;
    }
    std::weak_ptr<GameStage*> alive = alive_;
    auto called = std::make_shared<bool>(false);
    setOverlayStatus(OverlayStatus::startTransition(
        [alive, called](std::shared_ptr<GameLogic> logic) {
            auto self = alive.lock();
            if (!self || *called) return;
            *called = true;
            (*self)->switchGame(std::move(logic));
        },
        std::move(next)));
}

void GameStage::switchGame(std::shared_ptr<GameLogic> next) {
    switching_ = true;
    try {
        GameStageBase::clear();
        TextureCollector::getInstance().dispose();
        gameLogic_ = std::move(next);
        // A pause still held (opened under the transition, or before the change) holds the new
        // screen too: its resume turns frame calls back on.
        callOnFrame_ = pauseCount_ == 0;
        start();
        setOverlayStatus(OverlayStatus::endTransition());
    } catch (...) {
        switching_ = false;
        throw;
    }
    switching_ = false;
    if (pendingChange_) {
        auto queued = std::move(pendingChange_);
        pendingChange_.reset();
        changeGame(std::move(queued));
    }
}

}  // namespace morvo::core
