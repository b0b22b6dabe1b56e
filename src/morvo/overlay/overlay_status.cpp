#include "morvo/overlay/overlay_status.hpp"

#include "morvo/overlay/overlay_type.hpp"

namespace morvo::overlay {

std::any OverlayStatus::getProperty(const std::string& name) const {
    const auto it = properties_.find(name);
    return it == properties_.end() ? std::any() : it->second;
}

OverlayStatus& OverlayStatus::setProperty(const std::string& name, std::any value) {
    properties_[name] = std::move(value);
    return *this;
}

OverlayStatus OverlayStatus::pause() { return {OverlayType::PAUSE, "open"}; }
OverlayStatus OverlayStatus::resume() { return {OverlayType::PAUSE, "close"}; }
OverlayStatus OverlayStatus::togglePause() { return {OverlayType::PAUSE, "toggle"}; }

OverlayStatus OverlayStatus::startTransition(TransitionCallback callBack, std::shared_ptr<core::GameLogic> next) {
    OverlayStatus status(OverlayType::TRANSITION, "start");
    status.setProperty("callBack", std::move(callBack)).setProperty("nextGameLogic", std::move(next));
    return status;
}

OverlayStatus OverlayStatus::endTransition() { return {OverlayType::TRANSITION, "end"}; }

OverlayStatus OverlayStatus::colorizeTransition(std::uint32_t outer, std::uint32_t inner) {
    OverlayStatus status(OverlayType::TRANSITION, "colorize");
    status.setProperty("outerColor", outer).setProperty("innerColor", inner);
    return status;
}

}  // namespace morvo::overlay
