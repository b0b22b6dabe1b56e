#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "morvo/core/entities/base_entity.hpp"
#include "morvo/core/live_list.hpp"

namespace morvo::core {

// The live entities in order of creation: their frame calls and their clearing. The list shares
// ownership of its entities. Entities may be made or destroyed during a frame pass or a clear; an
// entity taken out during a pass never makes another one miss its frame.
class EntityCollector {
public:
    using EntityPtr = std::shared_ptr<BaseEntity>;

    void addEntity(EntityPtr entity);
    void onFrame(double delta);
    // Clears the entity, then takes it out of the list (an entity not in the list is only cleared).
    void destroyEntity(const EntityPtr& entity);
    // Clears and drops every entity not flagged overlay; the survivors keep their order.
    void clearLevel();

    std::int32_t getRequireFrameCount() const { return requireFrameCount_; }
    const std::vector<EntityPtr>& getEntities() const { return entities_.items(); }

private:
    LiveList<EntityPtr> entities_;
    std::int32_t requireFrameCount_ = 0;
};

}  // namespace morvo::core
