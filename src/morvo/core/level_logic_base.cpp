/*
 * Gives sub-screens empty default hooks, and a destroyEntity that takes the entity off the current
 * stage's list before dropping its subscriptions.
 */
#include "morvo/core/level_logic_base.hpp"

namespace morvo::core {

void LevelLogicBase::start() {}

void LevelLogicBase::onFrame(double) {}

void LevelLogicBase::clear() {}

void LevelLogicBase::destroyEntity(const std::shared_ptr<BaseEntity>& entity) {
    GameStageBase& stage = GameStageBase::require();
    stage.getCollector().destroyEntity(entity);
    stage.getMessenger().clearListener(entity.get());
}

}  // namespace morvo::core
