/*
 * Keeps pending delays in a registry by id, each owning the frame timer that fires it. Firing,
 * cancelling and the zero-frame case all take the delay out through `clear`, so an id is pending
 * exactly while it is in the registry.
 */
#include "morvo/core/delay_manager.hpp"

#include <vector>

namespace morvo::core {

std::uint32_t DelayManager::nextId_ = 0;

// The timer's callback captures `this`, so the object must stay at one address; the registry holds
// it by pointer.
DelayManager::DelayObject::DelayObject(std::uint32_t id, Callback callback, std::uint32_t frames)
    : id_(id), callback_(std::move(callback)), framer_([this] { execute(); }, frames, 1) {
    framer_.start();
}

void DelayManager::DelayObject::execute() {
    // Unregistering destroys this object, so keep what is needed on the stack.
    const std::uint32_t id = id_;
    // A copy, because a callback that clears its own delay would otherwise destroy the function
    // while it runs.
    const Callback callback = callback_;
    if (callback) callback();
    DelayManager::clear(id);
}

void DelayManager::DelayObject::kill() { framer_.stop(); }

std::map<std::uint32_t, std::unique_ptr<DelayManager::DelayObject>>& DelayManager::registry() {
    static std::map<std::uint32_t, std::unique_ptr<DelayObject>> delays;
    return delays;
}

std::uint32_t DelayManager::create(Callback callback, std::uint32_t frames) {
    // Ids start at 0, so 0 is a valid id and cannot stand for "no delay".
    const std::uint32_t id = nextId_++;
    auto delay = std::make_unique<DelayObject>(id, std::move(callback), frames);
    DelayObject* raw = delay.get();
    registry()[id] = std::move(delay);
    // Runs after registration so that `clear` finds the entry; the id returned is then no longer
    // pending.
    if (frames == 0) raw->execute();
    return id;
}

bool DelayManager::clear(std::uint32_t id) {
    auto& delays = registry();
    auto it = delays.find(id);
    if (it == delays.end()) return false;
    std::unique_ptr<DelayObject> gone = std::move(it->second);
    delays.erase(it);
    gone->kill();
    return true;
}

void DelayManager::clearAll() {
    // Emptying the registry first keeps this loop apart from any change made to it meanwhile.
    auto gone = std::move(registry());
    registry().clear();
    for (auto& [id, delay] : gone) delay->kill();
}

bool DelayManager::isPending(std::uint32_t id) { return registry().count(id) != 0; }

std::size_t DelayManager::pendingCount() { return registry().size(); }

}  // namespace morvo::core
