/*
 * Gives each host flag its own bit, so several fit in one integer joined with `|`, and names the
 * notices as plain strings to be matched by their text.
 */
#pragma once

#include <cstdint>

namespace morvo::context {

// The context flags of the host.
struct ContextName {
    static constexpr std::int32_t CONTEXT_FACEBOOK = 1;
    static constexpr std::int32_t CONTEXT_ANDROID = 2;
    static constexpr std::int32_t CONTEXT_IOS = 4;
    static constexpr std::int32_t CONTEXT_DEV = 8;
    // Equals 2 | 4 = 6, so a test such as `(context & CONTEXT_MOBILE) != 0` holds when either
    // platform bit is set.
    static constexpr std::int32_t CONTEXT_MOBILE = CONTEXT_ANDROID | CONTEXT_IOS;
};

// The names of the host's notifications.
struct GameContextEvent {
    static constexpr const char* GAME_SIZE_CHANGE = "onGameSizeChange";
    static constexpr const char* LIVE_SCORE_CHANGE = "onLiveScoreChange";
    static constexpr const char* LEVEL_ENTER = "onEnterLevel";
    static constexpr const char* RESULT_ENTER = "onResultEnter";
    static constexpr const char* MENU_ENTER = "onMenuEnter";
    static constexpr const char* OPEN_SCORE_POPUP = "openScorePopup";
};

}  // namespace morvo::context
