#pragma once

#include <any>
#include <vector>

#include "vexo/display/sprite2d.hpp"
#include "vexo/geom/rectangle.hpp"

namespace vexo::morvo {

// The application's sprite: measured in design units (asset pixels x the density ratio) and hit
// against a rectangle its owner sets instead of its frame. It offers the pool-item operations as
// no-ops (the framework's pool interface lives above this layer).
class SpriteClip : public display::Sprite2D {
public:
    explicit SpriteClip(TexturePtr texture = nullptr);

    // Frame width x scaleX x ratio, signed; first updates the sheet at time 1 (a fresh clone so
    // moves one frame on). Without a sheet: the intrinsic width x scaleX x ratio.
    double width() const override;
    // With a sheet sets scaleX; without one the intrinsic width (value / ratio).
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    // Inside hitTestBound: left and top edges in, right and bottom edges out.
    bool hitTest() override;

    void build() {}
    void startUse(const std::vector<std::any>&) {}
    void endUse() {}
    void destroy() {}

    // Stored for the sprite entity; the renderer does not read it.
    bool useStageScale = true;
    // In the sprite's local design units; the empty default is never hit.
    geom::Rectangle hitTestBound;
};

}  // namespace vexo::morvo
