/*
 * Files usage events under a category read through a pointer at each event, and calls listeners by
 * notice name in the order they were added.
 */
#include "morvo/context/mobile_game_context.hpp"

namespace morvo::context {

std::shared_ptr<IGameContextAPI> GameContext::api;

// Keeps the address of `category`, not its text, so that string must outlive this object. A null
// tracker becomes one that records nothing, which lets `track` call it untested.
MobileGameContext::MobileGameContext(std::shared_ptr<IUsageTracker> tracker, const std::string& category)
    : tracker_(tracker ? std::move(tracker) : std::make_shared<NullUsageTracker>()), category_(&category) {}

const std::string& MobileGameContext::noCategory() {
    static const std::string none;
    return none;
}

void MobileGameContext::track(const TrackType& event) {
    tracker_->trackEvent(*category_, event.action, event.label, event.value);
}

void MobileGameContext::addEventListener(const std::string& type, Listener listener) {
    // An empty function is dropped here because calling it in `dispatchEvent` would throw.
    if (listener) listeners_.emplace_back(type, std::move(listener));
}

void MobileGameContext::dispatchEvent(const std::string& type) {
    const auto listeners = listeners_;  // a listener may add another
    for (const auto& [name, listener] : listeners) {
        if (name == type) listener();
    }
}

}  // namespace morvo::context
