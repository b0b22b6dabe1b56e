#include "morvo/context/mobile_game_context.hpp"

#include "morvo/net/morvo_net.hpp"

namespace morvo::context {

std::shared_ptr<IGameContextAPI> GameContext::api;

MobileGameContext::MobileGameContext(std::shared_ptr<IUsageTracker> tracker)
    : tracker_(tracker ? std::move(tracker) : std::make_shared<NullUsageTracker>()) {}

void MobileGameContext::track(const TrackType& event) {
    tracker_->trackEvent(net::MorvoNet::game_id, event.action, event.label, event.value);
}

}  // namespace morvo::context
