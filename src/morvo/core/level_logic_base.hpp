#pragma once

#include <memory>
#include <utility>

#include "morvo/core/entities/base_entity.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/message/message_subscriber.hpp"

namespace morvo::core {

// A sub-screen: one state of a screen. It makes its entities through the stage, so they are
// cleared with it.
class LevelLogicBase : public MessageSubscriber {
public:
    ~LevelLogicBase() override = default;

    // Run when the sub-screen becomes current.
    virtual void start();
    // Called every frame after the screen's, while frame calls are on.
    virtual void onFrame(double delta);
    // Run when the sub-screen is dropped.
    virtual void clear();

protected:
    template <class Kind = BaseEntity, class... Args>
    std::shared_ptr<Kind> createEntity(Args&&... args) {
        return GameStageBase::require().createEntity<Kind>(std::forward<Args>(args)...);
    }
    // Destroys the entity and drops all its subscriptions.
    virtual void destroyEntity(const std::shared_ptr<BaseEntity>& entity);
};

}  // namespace morvo::core
