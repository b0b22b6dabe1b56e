#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "vexo/display/node2d.hpp"

namespace platform::gpu {
class Context;
}
namespace vexo::materials {
class Sprite2DBatchMaterial;
}

namespace vexo::display {

class Camera2D;
class Sprite2D;

// Lone sprites side by side under one parent, each a leaf cut from the same sheet's texture and
// drawn plain with the same blend, come out of the GPU the same whether each is drawn alone or
// all are drawn as one batch run (the batch's plain program is the sprite's, fed per sprite): a
// parent draws such neighbours in runs of up to 18, one draw call a run. Sprites between which
// only hidden siblings stand are neighbours too, since those draw nothing. A run held open by the
// draw just before (a batch's last run, or a run under another parent) is continued instead.
class SpriteRun {
public:
    static constexpr std::size_t kMaxSprites = 18;
    // Off: every lone sprite draws alone, as its own material (frame comparisons turn it off).
    static inline bool enabled = true;

    struct Gathered {
        std::size_t sprites = 0;  // the run's sprites, in `run`
        std::size_t end = 0;      // the index after the last sibling the run took in
    };
    // The run that starts at kids[from] among the children of `parent`; no sprite means
    // kids[from] is drawn on its own.
    static Gathered gather(std::span<const Node2D::Ptr> kids, std::size_t from, const Node2D* parent,
                           std::array<Sprite2D*, kMaxSprites>& run);

    SpriteRun();
    ~SpriteRun();
    SpriteRun(const SpriteRun&) = delete;
    SpriteRun& operator=(const SpriteRun&) = delete;

    // Draws the sprites as one run, matrices brought up to date as their own draw would.
    void draw(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
              utils::StatsObject& stats, std::span<Sprite2D* const> sprites);
    void handleDeviceLoss();

private:
    std::unique_ptr<materials::Sprite2DBatchMaterial> material_;
    const platform::gpu::Context* contextAddress_ = nullptr;
};

}  // namespace vexo::display
