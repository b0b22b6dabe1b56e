#include "game/logic/levels/dorvel_level_logic.hpp"

#include <algorithm>

#include "game/dorvel_message.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/warning_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "platform/tween/tweener.hpp"

// The police call and the scrambler, the clock's entry, time up and more time, and the alarm's
// flashes paced by the time left.

namespace game::logic::levels {

using morvo::media::GlobalSoundManager;
using platform::tween::tweener;

namespace {

// More time bought at time up ("+20 SECONDS"): the clock restarts at this, and the safe's money
// is cut to this share of what it was.
constexpr double kMoreTimeSeconds = 20;
constexpr double kMoreTimeMoneyShare = 0.9;

}  // namespace

void DorvelLevelLogic::onGameStart() {
    if (codeData_->warningDelay == 0) {
        clockIn(0.1, 0.5);
        warn(false);
    }
}

void DorvelLevelLogic::onStartWarning() {
    if (codeData_->warningDelay > 0 && phase_ == Phase::Play) {
        GlobalSoundManager::playFX("asset.sounds.police");
        warningEntity_->open(entities::WarningEntity::WARNING_FROM_POLICE);
        clockIn(10, 1.5);
        warn(true);
    }
}

void DorvelLevelLogic::onHackPolice() {
    warningEntity_->open(entities::WarningEntity::WARNING_FROM_HACK);
    chronoEntity_->hacked = true;
    stopWarn();
}

void DorvelLevelLogic::onTimeComplete() {
    if (phase_ != Phase::Play) return;
    phase_ = Phase::TimeUp;
    GlobalSoundManager::playFX(LOSE_SOUND);
    mouseCodeDetector_->enabled = false;
    chronoEntity_->stop();
    if (inGameShop_) inGameShop_->hide();
    showEscape(false);
    looseLayer_->open();
}

void DorvelLevelLogic::onPlayMoreTime() {
    if (phase_ != Phase::TimeUp) return;
    phase_ = Phase::Play;
    mouseCodeDetector_->enabled = true;
    chronoEntity_->setTimeLeft(kMoreTimeSeconds);
    chronoEntity_->percentMoney(kMoreTimeMoneyShare);
    chronoEntity_->startCount();
    showEscape(true);
    if (inGameShop_) inGameShop_->show();
}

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

}  // namespace game::logic::levels
