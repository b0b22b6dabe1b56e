#include "game/logic/levels/dorvel_level_logic.hpp"

#include <cmath>

#include "game/entities/flying_point.hpp"
#include "game/entities/rotator.hpp"
#include "game/entities/score_field_entity.hpp"
#include "game/model/game_history.hpp"
#include "morvo/components/multiplicator.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/pool/pool.hpp"

// The points of a cell that turns right, and the frame work: the game's duration, hover
// detection and the multiplier stepping down.

namespace game::logic::levels {

using model::GameHistory;
using morvo::core::GameStage;
using morvo::media::GlobalSoundManager;

void DorvelLevelLogic::onNumberExplode() {
    score_ += 10 * multiplicatorValue_;
    const std::uint32_t reached = score_;
    auto coin = std::dynamic_pointer_cast<entities::FlyingPoint>(flyingPointPool_->getItem());
    if (coin)
        coin->fly({CENTER_X, CENTER_Y}, entities::FlyingPoint::targetFor({SCORE_X, SCORE_Y}));
    delay(2, [this, reached] { scoreFieldEntity_->setScore(reached); });
    rotator_->punch();
}

bool DorvelLevelLogic::ringsTurning() const {
    // Within a thousandth of a degree a ring stands where the turn puts it: no cell moves by a
    // pixel, and a value that lands a rounding away still lets the hover back.
    constexpr double STANDING = 1e-3;
    for (unsigned r = 0; r < codeData_->ringCount(); ++r)
        if (const auto layer = rotator_->getLayer("layer" + std::to_string(r));
            layer && std::abs(layer->rotation() - mainRotation_) > STANDING)
            return true;
    return false;
}

void DorvelLevelLogic::onFrame(double delta) {
    if (!builded_) return;
    GameHistory::GAME_DURATION += delta / 60;
    if (!morvo::core::PlatformStage::supportsTouchEvents) {
        // While the rings spin in or turn, the cells move under a still pointer and stand
        // elsewhere than the pointer mapping places them: lighting them would light cells away
        // from the pointer, and each one left would show its number before the reveal. The hover
        // waits until every ring stands where the safe's turn puts it.
        if (ringsTurning()) {
            mouseCodeDetector_->detectNoCell();
        } else {
            const auto clip = GameStage::getClip();
            mouseCodeDetector_->detect(clip->mouseX(), clip->mouseY(), true);
        }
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

}  // namespace game::logic::levels
