#pragma once

#include <cstdint>

#include "platform/app/input_events.hpp"

union SDL_Event;

namespace platform::app {

// Window sizes the router needs to turn SDL coordinates into drawable pixels.
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// Turns SDL events into the runtime's events. In touch mode only finger events count (one touch
// point at a time; the others are ignored until it lifts) and a short press that stays in place
// also gives a touch tap after its end; otherwise only the left mouse button and mouse moves count.
class InputRouter {
public:
    // A press is a tap when it lasts at most this long and ends this close to where it began.
    static constexpr std::int64_t kTapMaxMs = 300;
    static constexpr double kTapMaxTravel = 20.0;  // drawable pixels

    InputRouter(InputHandlers& handlers, bool touchMode) : handlers_(handlers), touchMode_(touchMode) {}

    bool touchMode() const { return touchMode_; }
    bool active() const { return active_; }

    // Routes one event; returns true when the application was asked to quit.
    bool route(const SDL_Event& event, const WindowMetrics& metrics);

private:
    void routeFinger(const SDL_Event& event, const WindowMetrics& metrics);
    void routeWindow(const SDL_Event& event, const WindowMetrics& metrics);
    void pointer(PointerKind kind, double x, double y, int touchId);
    void setActive(bool active);

    InputHandlers& handlers_;
    bool touchMode_;
    bool active_ = true;
    // The touch point being followed.
    bool fingerDown_ = false;
    std::int64_t fingerId_ = 0;
    int touchId_ = 0;
    int nextTouchId_ = 0;
    std::int64_t pressMs_ = 0;
    double pressX_ = 0;
    double pressY_ = 0;
};

}  // namespace platform::app
