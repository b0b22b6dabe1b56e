#include "morvo/core/entity_collector.hpp"

namespace morvo::core {

void EntityCollector::addEntity(EntityPtr entity) {
    if (entity) entities_.pushBack(std::move(entity));
}

void EntityCollector::onFrame(double delta) {
    requireFrameCount_ = 0;
    LiveList<EntityPtr>::Walk walk(entities_);
    EntityPtr entity;
    while (walk.next(entity)) {
        if (!entity->requireFrame) continue;
        entity->onFrame(delta);
        ++requireFrameCount_;
    }
}

void EntityCollector::destroyEntity(const EntityPtr& entity) {
    if (!entity) return;
    const EntityPtr hold = entity;
    hold->clear();
    const std::size_t at = entities_.find([&](const EntityPtr& e) { return e == hold; });
    if (at < entities_.size()) entities_.removeAt(at);
}

void EntityCollector::clearLevel() {
    // Front to back; each entity is cleared right before it leaves the list. A `clear` may destroy
    // or make other entities, so the next one is looked up afresh each time.
    for (;;) {
        const std::size_t at = entities_.find([](const EntityPtr& e) { return !e->isOverlay(); });
        if (at >= entities_.size()) break;
        const EntityPtr entity = entities_.items()[at];
        entity->clear();
        const std::size_t now = entities_.find([&](const EntityPtr& e) { return e == entity; });
        if (now < entities_.size() && !entity->isOverlay()) entities_.removeAt(now);
    }
}

}  // namespace morvo::core
