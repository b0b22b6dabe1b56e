#include "game/logic/levels/dorvel_level_logic.hpp"

#include "game/dorvel_message.hpp"
#include "game/entities/chrono_entity.hpp"

// The bonuses the level acts on itself: the blowtorch, which opens the safe, and the bag, which
// adds a tenth to the money counted at the win. The scrambler is the police's (dorvel_level_police.cpp).

namespace game::logic::levels {

void DorvelLevelLogic::onLaunchChalumeau() {
    if (phase_ != Phase::Play) return;
    phase_ = Phase::Blowtorch;
    chronoEntity_->stop();
    mouseCodeDetector_->enabled = false;
    showEscape(false);
    chalumeauAnimation_->startAnimation();
}

void DorvelLevelLogic::onActivateSacBonus() { useSacBonus_ = true; }

}  // namespace game::logic::levels
