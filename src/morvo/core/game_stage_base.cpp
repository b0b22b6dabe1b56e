/*
 * Holds the current screen, forwards start and clear to it, and records the newest stage in a
 * static pointer that current and require read.
 */
#include "morvo/core/game_stage_base.hpp"

#include "morvo/core/game_logic.hpp"
#include "morvo/core/level_logic_base.hpp"
#include "platform/base/error.hpp"

namespace morvo::core {

GameStageBase* GameStageBase::instance_ = nullptr;

GameStageBase::GameStageBase(std::shared_ptr<GameLogic> gameLogic) : gameLogic_(std::move(gameLogic)) {
    instance_ = this;
}

GameStageBase::~GameStageBase() {
    // A newer stage may hold the slot by now, and it must stay registered.
    if (instance_ == this) instance_ = nullptr;
}

GameStageBase* GameStageBase::current() { return instance_; }

GameStageBase& GameStageBase::require() {
    if (!instance_) throw platform::Error("MORVO ERROR : no stage");
    return *instance_;
}

std::shared_ptr<LevelLogicBase> GameStageBase::getLevelLogic() const {
    return gameLogic_ ? gameLogic_->getLevelLogic() : nullptr;
}

void GameStageBase::clear() {
    if (const auto logic = gameLogic_) logic->clear();
    // GameLogic::clear reaches these two as well; repeating them covers a null screen or an
    // override that leaves them out.
    entityCollector_.clearLevel();
    messenger_.clearLevel();
}

void GameStageBase::start() {
    if (const auto logic = gameLogic_) logic->start();
}

}  // namespace morvo::core
