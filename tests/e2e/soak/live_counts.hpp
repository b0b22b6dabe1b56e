#pragma once

// What the program holds alive, counted cheaply: what a screen makes must be gone once it has
// cleared, so on a screen shown again these never grow from one visit to the next.
#include <array>
#include <cstddef>
#include <string_view>

namespace e2e {
class PlayDriver;
}

namespace e2e::soak {

struct LiveCounts {
    enum Kind : std::size_t {
        SceneNodes,     // nodes in the drawn scene
        LiveNodes,      // nodes alive anywhere
        Entities,       // entities of the stage
        Tweens,         // tweens not finished
        Delays,         // frame delays pending
        Subscriptions,  // subscriptions on the message bus
        FrameListeners, // listeners of the platform's frame events
        Sheets,         // sheets and fonts of the texture cache
        GpuObjects,     // buffers, programs and textures of the GPU device
        KindCount
    };
    std::array<std::size_t, KindCount> values{};

    std::size_t operator[](Kind k) const { return values[k]; }
    static std::string_view name(std::size_t kind);
};

LiveCounts countLive(PlayDriver& play);

}  // namespace e2e::soak
