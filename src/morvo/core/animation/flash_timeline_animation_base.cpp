/*
 * Builds a tree of containers and sprites from the registered items, then plays and loops it.
 * Registration happens once, at the first build, play or item lookup. A play runs from `animate`
 * to `animationComplete`, which sends the message and, when looping, goes through `replay` back to
 * `animate`. Callbacks hold a weak pointer to `alive_`, so one that fires after destruction does
 * nothing.
 */
#include "morvo/core/animation/flash_timeline_animation_base.hpp"

#include <algorithm>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/messenger.hpp"
#include "platform/base/error.hpp"

namespace morvo::core {

FlashTimelineAnimationBase::FlashTimelineAnimationBase()
    : alive_(std::make_shared<FlashTimelineAnimationBase*>(this)) {}

FlashTimelineAnimationBase::~FlashTimelineAnimationBase() {
    // Expires the weak pointers held by completion and deferred callbacks before the members go,
    // so none can reach this object.
    alive_.reset();
    deferred_.kill();
}

void FlashTimelineAnimationBase::ensureRegistered() {
    // C++ reaches no override from a constructor: the items are registered at first use.
    if (registered_) return;
    // Set before the call, so that an `autoRegisterItems` that uses `getItem` does not start
    // registering again.
    registered_ = true;
    autoRegisterItems();
}

void FlashTimelineAnimationBase::registerItem(const std::string& container, const std::string& name,
                                              const std::string& texture, platform::tween::Properties initial) {
    items_.push_back({name, container, texture, std::move(initial), nullptr});
}

void FlashTimelineAnimationBase::buildNodeEntity(const std::shared_ptr<vexo::display::Node2D>& parent,
                                                 bool useClouds) {
    ensureRegistered();
    GameStageBase& stage = GameStageBase::require();
    // A container is created when its first item is met in this reverse order, so containers are
    // also added to `parent` from the last registered to the first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        AnimatedItem& item = *it;
        auto found = containers_.find(item.containerName);
        if (found == containers_.end()) {
            std::shared_ptr<vexo::display::Node2D> container;
            if (useClouds) {
                // The cloud's sheet comes from the item that first needs the container, which is
                // the last one registered for it; later items do not change it.
                container = stage.createEntity<Sprite2dCloudEntity>(item.getAtlasName())->cloud();
            } else {
                container = stage.createEntity<Node2DEntity>()->node2D();
            }
            parent->addChild(container);
            found = containers_.emplace(item.containerName, container).first;
        }
        item.sprite = parent->isBatchNode ? stage.createEntity<Sprite2DEntity>()
                                          : stage.createEntity<Sprite2DEntity>(item.textureName);
        found->second->addChild(item.sprite->sprite2D());
        if (parent->isBatchNode) item.sprite->sprite2D()->playAnimation(item.getSpriteName());
        if (!item.initialParam.empty()) platform::tween::tweener().set(item.sprite->sprite2D(), item.initialParam);
    }
}

void FlashTimelineAnimationBase::animate(double duration, bool loop) {
    ensureRegistered();
    // Each sub-animation gets the same duration and loop flag and then repeats by itself, without
    // waiting for the others or for this one.
    for (const auto& sub : subAnimations_) sub->animate(duration, loop);
}

AnimatedItem& FlashTimelineAnimationBase::getItem(const std::string& name) {
    ensureRegistered();
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const AnimatedItem& i) { return i.name == name; });
    if (it == items_.end()) throw platform::Error("impossible d'animer " + name);
    // The reference points into `items_`, so registering another item may invalidate it.
    return *it;
}

std::shared_ptr<vexo::display::Node2D> FlashTimelineAnimationBase::getContainer(const std::string& name) const {
    const auto it = containers_.find(name);
    return it == containers_.end() ? nullptr : it->second;
}

bool FlashTimelineAnimationBase::hasContainer(const std::string& name) const { return containers_.count(name) > 0; }

void FlashTimelineAnimationBase::addSubAnimation(std::shared_ptr<FlashTimelineAnimationBase> animation,
                                                 const std::string& itemName) {
    AnimatedItem& item = getItem(itemName);
    // Sprites exist only after `buildNodeEntity`, so this animation must be built before a
    // sub-animation can be attached to one of its items.
    if (!item.sprite) throw platform::Error("impossible d'animer " + itemName);
    auto node = GameStageBase::require().createEntity<Node2DEntity>();
    item.sprite->sprite2D()->addChild(node->node2D());
    animation->buildNodeEntity(node->node2D(), false);
    subAnimations_.push_back(std::move(animation));
}

void FlashTimelineAnimationBase::animationComplete(double duration, bool loop) {
    if (!completeMessage.empty()) {
        // Sent at the end of each play, so a looping animation sends it once per round, before the
        // next play starts.
        if (Messenger* bus = Messenger::getInstance()) bus->sendMessage(completeMessage, completeData);
    }
    if (!loop) return;
    // With a play of no length, the first completion calls `replay`, whose `animate` completes
    // again inside it. That second completion finds `completing_` set and schedules the next play
    // instead of nesting deeper.
    if (completing_) {
        // Completed while its next play was being started: the play took no time.
        std::weak_ptr<FlashTimelineAnimationBase*> alive = alive_;
        deferred_ = platform::tween::tweener().delayedCall(0, [alive, duration, loop] {
            if (auto self = alive.lock()) (*self)->replay(duration, loop);
        });
        return;
    }
    replay(duration, loop);
}

void FlashTimelineAnimationBase::replay(double duration, bool loop) {
    completing_ = true;
    try {
        animate(duration, loop);
    } catch (...) {
        // If the flag stayed set after a throw, every later looping completion would be deferred
        // as though it had happened during a start.
        completing_ = false;
        throw;
    }
    completing_ = false;
}

std::function<void()> FlashTimelineAnimationBase::completion(double duration, bool loop) {
    std::weak_ptr<FlashTimelineAnimationBase*> alive = alive_;
    return [alive, duration, loop] {
        if (auto self = alive.lock()) (*self)->animationComplete(duration, loop);
    };
}

// Mixes a straight line with a quadratic curve by the size of `amount`, which is clamped to -1..1.
// At t = 0.5, an amount of 0.5 gives 0.5 * (1.5 * 0.5 + 0.5) = 0.625, and -0.5 gives 0.5 * (0.25 +
// 0.5) = 0.375. Each branch maps 0 to 0 and 1 to 1.
platform::tween::Ease FlashTimelineAnimationBase::getFlashEaze(double amount) {
    const double a = std::clamp(amount, -1.0, 1.0);
    if (a == 0) return [](double t) { return t; };
    if (a < 0) return [a](double t) { return t * (t * -a + 1 + a); };
    return [a](double t) { return t * ((2 - t) * a + (1 - a)); };
}

}  // namespace morvo::core
