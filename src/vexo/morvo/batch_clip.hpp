#pragma once

#include "vexo/display/sprite2d_batch.hpp"

namespace vexo::morvo {

// The system's sprite batch: every batch of the application is one.
class BatchClip : public display::Sprite2DBatch {
public:
    explicit BatchClip(TexturePtr texture) : Sprite2DBatch(std::move(texture)) {}
};

}  // namespace vexo::morvo
