/*
 * Translates SDL events into calls on the injected handlers. route() scales mouse positions itself
 * and passes finger and window events to routeFinger() and routeWindow(); pointer events of both
 * kinds leave through pointer(), and changes of foreground state through setActive(). The state
 * kept between events is the active flag and the one finger being followed, from its press to its
 * release. Handlers run synchronously inside route(), and its result reports only a quit request.
 */
#include "platform/app/input_router.hpp"

#include <SDL.h>

#include <cmath>

#include "platform/base/clock.hpp"

namespace platform::app {

void InputRouter::pointer(PointerKind kind, double x, double y, int touchId) {
    if (handlers_.pointer) handlers_.pointer(PointerEvent{kind, x, y, touchId});
}

// Several SDL events can mean the same change, such as minimising a window that also loses focus.
// Comparing with active_ first gives the handler one call per real change; since active_ starts
// true, a first focus gain reports nothing.
void InputRouter::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (handlers_.activation) handlers_.activation(active);
}

bool InputRouter::route(const SDL_Event& event, const WindowMetrics& m) {
    // SDL reports mouse positions in window units; on HiDPI screens drawable pixels are more.
    const double sx = static_cast<double>(m.drawableWidth) / std::max(1, m.windowWidth);
    // A 1300 wide window with 2600 drawable pixels gives a factor of 2, so a click at 100 is
    // reported at 200. The lower bound of 1 prevents a division by zero.
    const double sy = static_cast<double>(m.drawableHeight) / std::max(1, m.windowHeight);
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. Dropping them
            // keeps a touch from showing up as a mouse click when touch mode is off.
            if (touchMode_ || event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerKind::MouseDown : PointerKind::MouseUp,
                    event.button.x * sx, event.button.y * sy, 0);
            break;
        case SDL_MOUSEMOTION:
            if (touchMode_ || event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(PointerKind::MouseMove, event.motion.x * sx, event.motion.y * sy, 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            routeFinger(event, m);
            break;
        case SDL_MOUSEWHEEL:
            if (handlers_.wheel && event.wheel.preciseY != 0) {
                // A "natural scrolling" device reports flipped values; turn them back.
                const double sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
                handlers_.wheel(sign * event.wheel.preciseY);
            }
            break;
        case SDL_KEYUP:
            // The cast hands on SDL's keysym, which for printable keys is the character code of
            // the unshifted key.
            if (event.key.repeat == 0 && handlers_.keyUp) handlers_.keyUp(static_cast<int>(event.key.keysym.sym));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_WINDOWEVENT:
            routeWindow(event, m);
            break;
        default:
            break;
    }
    return false;
}

// Touch: one finger at a time; a quick release close to the press is also a tap.
void InputRouter::routeFinger(const SDL_Event& event, const WindowMetrics& m) {
    if (!touchMode_) return;
    // SDL gives finger positions as fractions of the window, so they are scaled by the drawable
    // size directly, without the window-to-drawable factors that mouse positions need.
    const double x = event.tfinger.x * m.drawableWidth;
    const double y = event.tfinger.y * m.drawableHeight;
    const std::int64_t finger = static_cast<std::int64_t>(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) return;  // single touch: a second finger is ignored
        fingerDown_ = true;
        fingerId_ = finger;
        // Handlers get a number of the router's own, counting up from 0 with each press; SDL's
        // finger id serves only to match later events to this press.
        touchId_ = nextTouchId_++;
        pressMs_ = clock().nowMs();
        pressX_ = x;
        pressY_ = y;
        pointer(PointerKind::TouchBegin, x, y, touchId_);
    } else if (!fingerDown_ || finger != fingerId_) {
        return;
    } else if (event.type == SDL_FINGERMOTION) {
        pointer(PointerKind::TouchMove, x, y, touchId_);
    } else {
        fingerDown_ = false;
        pointer(PointerKind::TouchEnd, x, y, touchId_);
        // Both limits are inclusive: a release after 300 ms, 12 pixels right and 16 down (a
        // distance of 20), is still a tap. Only the end points are compared, so a finger that
        // wandered off and came back also counts. The tap follows TouchEnd and carries the same
        // touch id.
        const bool quick = clock().nowMs() - pressMs_ <= kTapMaxMs;
        const bool still = std::hypot(x - pressX_, y - pressY_) <= kTapMaxTravel;
        if (quick && still) pointer(PointerKind::TouchTap, x, y, touchId_);
    }
}

// Focus and minimising pause and resume; leaving the window and resizing are handed on.
void InputRouter::routeWindow(const SDL_Event& event, const WindowMetrics& m) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(true);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (handlers_.pointerLeft) handlers_.pointerLeft();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The size comes from the metrics, not from the event, whose numbers are in window
            // units. The caller must therefore have measured the window after the change.
            if (handlers_.resized) handlers_.resized(m.drawableWidth, m.drawableHeight);
            break;
        default:
            break;
    }
}

}  // namespace platform::app
