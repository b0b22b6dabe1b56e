#pragma once

#include <array>

namespace platform::gpu {
class Context;
}

namespace vexo::display {

// The runtime stage the world is added to: the window's pointer position, its frame rate and the
// GPU surfaces beneath the display list. Nodes keep a pointer to it only to know that they are in a
// drawn tree. The application shell owns it and keeps it alive as long as any world.
class Stage {
public:
    static constexpr unsigned kSurfaces = 4;

    // The context of GPU surface `id` (none when the platform offers no such surface).
    platform::gpu::Context* surface(unsigned id) const { return id < kSurfaces ? surfaces_[id] : nullptr; }
    void setSurface(unsigned id, platform::gpu::Context* context) {
        if (id < kSurfaces) surfaces_[id] = context;
    }

    double frameRate = 60;
    // Current pointer position in stage pixels.
    double mouseX = 0;
    double mouseY = 0;

private:
    std::array<platform::gpu::Context*, kSurfaces> surfaces_{};
};

}  // namespace vexo::display
