#pragma once

#include <cstdint>
#include <functional>

namespace platform::app {

// The seven pointer event kinds of the stage. A device with touch delivers the touch kinds only,
// any other the mouse kinds only, so nothing arrives twice.
enum class PointerKind : std::uint8_t { MouseDown, MouseMove, MouseUp, TouchTap, TouchBegin, TouchMove, TouchEnd };

// One pointer event: the position in window pixels (drawable pixels, origin top-left) and, for
// touch, the touch point's id (0 for the mouse).
struct PointerEvent {
    PointerKind kind = PointerKind::MouseMove;
    double x = 0;
    double y = 0;
    int touchId = 0;
};

constexpr int kKeySpace = 32;

// What the runtime reports, each to one injected handler (unset handlers are skipped).
struct InputHandlers {
    std::function<void(const PointerEvent&)> pointer;
    // A key was released (not repeats); the code is the key's character code, kKeySpace for space.
    std::function<void(int keyCode)> keyUp;
    // The application came to the foreground (true) or left it (false): focus and minimising.
    std::function<void(bool active)> activation;
    // The pointer left the window.
    std::function<void()> pointerLeft;
    // The mouse wheel turned: notches, positive when it turns away from the user.
    std::function<void(double delta)> wheel;
    // The window's drawable size changed (pixels).
    std::function<void(int width, int height)> resized;
};

}  // namespace platform::app
