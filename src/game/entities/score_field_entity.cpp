/*
 * Counts the shown score toward a target, one step per frame. `setScore` fixes the step and asks
 * for frames; `onFrame` adds the step until the target is reached, then plays the sound, reports
 * the value and stops asking for frames.
 */
#include "game/entities/score_field_entity.hpp"

#include <algorithm>
#include <cmath>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"

namespace game::entities {

ScoreFieldEntity::ScoreFieldEntity() {
    field_ = morvo::core::GameStageBase::require().createEntity<morvo::core::TextFieldEntity>("MorvoScore", GLYPHS);
    field_->enchorPoint(morvo::core::EnchorPoint::TOP_RIGHT);
    field_->text(morvo::lang::Lang::score(0));
    node2D()->addChild(field_->field());
    node2D()->mouseChildren = false;
}

void ScoreFieldEntity::setScore(unsigned value) {
    targetScore_ = value;
    // From 0 to 250 the step is 10 and the count takes 25 frames; from 0 to 4 it is 4 and takes
    // one. For an equal or lower value the step is 1, so the next frame is already past the target
    // and snaps to it.
    incScore_ = std::clamp(std::floor(static_cast<double>(value) - movingScore_), 1.0, 10.0);
    requireFrame = true;
}

void ScoreFieldEntity::onFrame(double) {
    movingScore_ += incScore_;
    if (movingScore_ >= targetScore_) {
        morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::SCORE_INC, true);
        // The last step may overshoot, so the exact target is put in before the text is written.
        movingScore_ = targetScore_;
        requireFrame = false;
        incScore_ = 0;
        if (updateScoreBoard && morvo::context::GameContext::api) {
            morvo::context::GameContext::api->setScore(static_cast<std::int32_t>(targetScore_));
        }
    }
    field_->text(morvo::lang::Lang::score(static_cast<std::uint32_t>(movingScore_)));
}

}  // namespace game::entities
