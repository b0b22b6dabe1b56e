#pragma once

#include <string>
#include <vector>

namespace vexo::materials::texture {

// One named animation of a sheet: frame indices shown in turn at the sheet's frame rate.
class SpriteSheetAnimation {
public:
    SpriteSheetAnimation(std::vector<unsigned> frames, bool loop)
        : loop(loop), frames(std::move(frames)), numFrames(static_cast<unsigned>(this->frames.size())) {}

    void dispose() { frames.clear(); }

    bool loop;
    std::vector<unsigned> frames;
    unsigned numFrames;
};

// Sent by a sheet when its animation reaches its end.
struct SpriteSheetAnimationEvent {
    static constexpr const char* ANIMATION_FINISHED = "animationFinished";

    explicit SpriteSheetAnimationEvent(std::string type) : type(std::move(type)) {}

    std::string type;
};

}  // namespace vexo::materials::texture
