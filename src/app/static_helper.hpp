#pragma once

#include <cstdint>

namespace app {

// A shortcut for screens. Nothing calls it: it stands in app, above the screens, which may not
// include upwards and so go back to the level lists through ScreenFactory themselves.
struct StaticHelper {
    // Back to the level list of the last game's mode; the score is not used.
    static void quit(std::int32_t score);
};

}  // namespace app
