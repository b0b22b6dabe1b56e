/*
 * Passes a screen's complete and reset notices to its observers and swaps its sub-screens.
 * changeLevel clears the outgoing one through clearLevel, which raises an error without a stage,
 * and then starts the next. With no sub-screen yet, nothing is cleared.
 */
#include "morvo/core/game_logic.hpp"

#include "morvo/core/game_event.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/level_logic_base.hpp"

namespace morvo::core {

GameLogic::~GameLogic() = default;

void GameLogic::start() {}

void GameLogic::gameComplete() { notify(GameEvent::COMPLETE); }

void GameLogic::gameReset() { notify(GameEvent::RESET); }

void GameLogic::clear() { clearLevel(); }

void GameLogic::onFrame(double) {}

std::shared_ptr<LevelLogicBase> GameLogic::getLevelLogic() const { return levelLogic_; }

void GameLogic::addObserver(Observer observer) { observers_.push_back(std::move(observer)); }

void GameLogic::notify(const std::string& event) {
    // A copy, so an observer may add another during the call; the new one hears only later
    // notices.
    const auto observers = observers_;
    for (const auto& o : observers) o(event);
}

void GameLogic::changeLevel(std::shared_ptr<LevelLogicBase> next) {
    if (levelLogic_) {
        // Must come before the reset: clearLevel finds the outgoing sub-screen through
        // levelLogic_.
        clearLevel();
        levelLogic_.reset();
    }
    levelLogic_ = std::move(next);
    // Hold it: `start` may change the sub-screen again.
    if (const auto current = levelLogic_) current->start();
}

void GameLogic::clearLevel() {
    if (const auto current = levelLogic_) current->clear();
    GameStageBase& stage = GameStageBase::require();
    stage.getCollector().clearLevel();
    stage.getMessenger().clearLevel();
    // Memory is released as owners let go; there is nothing further to reclaim here.
}

}  // namespace morvo::core
