#include "morvo/core/entity_collector.hpp"

#include "platform/tween/tweener.hpp"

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

namespace {

// An entity's tweens end with it: none goes on moving a view that left the screen, nor calls
// back into a screen that was cleared.
void endTweensOf(const BaseEntity& entity) {
    if (const auto& view = entity.view()) platform::tween::tweener().killTweensOf(*view, true);
}

}  // namespace

void EntityCollector::destroyEntity(const EntityPtr& entity) {
    if (!entity) return;
    const EntityPtr hold = entity;
    endTweensOf(*hold);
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
        endTweensOf(*entity);
        entity->clear();
        const std::size_t now = entities_.find([&](const EntityPtr& e) { return e == entity; });
        if (now < entities_.size() && !entity->isOverlay()) entities_.removeAt(now);
    }
}

}  // namespace morvo::core
