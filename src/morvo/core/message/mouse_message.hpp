#pragma once

namespace morvo::core {

// The pointer states a sprite entity hands to its `onMouse` hook.
struct MouseMessage {
    static constexpr const char* CLICK = "mouseClick";
    static constexpr const char* DOWN = "mouseDown";
    static constexpr const char* OVER = "mouseOver";
    static constexpr const char* OUT = "mouseOut";
};

}  // namespace morvo::core
