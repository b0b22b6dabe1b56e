#pragma once

namespace morvo::core {

// The notices a screen sends to its observers.
struct GameEvent {
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* RESET = "reset";
};

}  // namespace morvo::core
