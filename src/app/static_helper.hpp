#pragma once

#include <cstdint>

namespace app {

// A shortcut for screens.
struct StaticHelper {
    // Back to the level list of the last game's mode; the score is not used.
    static void quit(std::int32_t score);
};

}  // namespace app
