#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "morvo/core/entities/base_entity.hpp"
#include "morvo/core/entity_collector.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/utils/class_utils.hpp"
#include "vexo/geom/rectangle.hpp"

namespace morvo::core {

class GameLogic;
class LevelLogicBase;

// The stage's core: the current screen, the entity list and the message bus. Building it builds
// the bus, which becomes the bus every part reaches. The stage proper adds the scene, the frame
// loop, pause and the screen change.
class GameStageBase {
public:
    // The rectangle of the design space that the screen shows (set by the stage proper); kept
    // here so that what the stage holds (the overlays) can read it without the stage's header.
    static inline vexo::geom::Rectangle SCREEN_RECT{0, 0, 0, 0};

    explicit GameStageBase(std::shared_ptr<GameLogic> gameLogic);
    virtual ~GameStageBase();
    GameStageBase(const GameStageBase&) = delete;
    GameStageBase& operator=(const GameStageBase&) = delete;

    // The stage built last, or null.
    static GameStageBase* current();
    // The stage built last; raises an error when there is none.
    static GameStageBase& require();

    std::shared_ptr<GameLogic> getGameLogic() const { return gameLogic_; }
    EntityCollector& getCollector() { return entityCollector_; }
    Messenger& getMessenger() { return messenger_; }
    std::shared_ptr<LevelLogicBase> getLevelLogic() const;

    // The current screen's `clear`, then the entity list's and the bus's level clears.
    void clear();
    // The current screen's `start`.
    void start();

    // Builds an entity of `Kind` with the arguments and appends it to the entity list.
    template <class Kind = BaseEntity, class... Args>
    std::shared_ptr<Kind> createEntity(Args&&... args) {
        static_assert(std::is_base_of_v<BaseEntity, Kind>, "an entity kind derives from BaseEntity");
        auto entity = utils::ClassUtils::buildInstance<Kind>(std::forward<Args>(args)...);
        static_cast<BaseEntity&>(*entity).completeConstruction();
        entityCollector_.addEntity(entity);
        return entity;
    }

protected:
    std::shared_ptr<GameLogic> gameLogic_;
    EntityCollector entityCollector_;
    Messenger messenger_;

private:
    static GameStageBase* instance_;
};

}  // namespace morvo::core
