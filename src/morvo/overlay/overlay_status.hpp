#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace morvo::core {
class GameLogic;
}

namespace morvo::overlay {

// A command for an overlay: its type, a status id and named properties. Commands are plain values.
class OverlayStatus {
public:
    // What the transition calls once it covers the view, with the screen to start.
    using TransitionCallback = std::function<void(std::shared_ptr<core::GameLogic>)>;

    OverlayStatus(std::string overlayType, std::string statusID)
        : overlayType(std::move(overlayType)), statusID(std::move(statusID)) {}

    std::string overlayType;
    std::string statusID;

    // The value, or an empty value when there is none.
    std::any getProperty(const std::string& name) const;
    OverlayStatus& setProperty(const std::string& name, std::any value);
    void dispose() { properties_.clear(); }

    static OverlayStatus pause();
    static OverlayStatus resume();
    static OverlayStatus togglePause();
    // Properties "callBack" (a TransitionCallback) and "nextGameLogic" (a shared GameLogic).
    static OverlayStatus startTransition(TransitionCallback callBack, std::shared_ptr<core::GameLogic> next);
    static OverlayStatus endTransition();
    // Properties "outerColor" and "innerColor" (0xRRGGBB, std::uint32_t).
    static OverlayStatus colorizeTransition(std::uint32_t outer, std::uint32_t inner);

private:
    std::map<std::string, std::any> properties_;
};

}  // namespace morvo::overlay
