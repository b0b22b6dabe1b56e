#pragma once

#include <memory>

#include "vexo/display/world2d.hpp"
#include "vexo/morvo/game_zone.hpp"

namespace vexo::morvo {

// The application's world: one frame per `step`, and the back buffer and camera fitted so that the
// whole 1300 x 768 design space spans the game zone's height (plus 2 pixels on every side), centred
// on its width.
class MorvoWorld2D : public display::World2D {
public:
    MorvoWorld2D(std::shared_ptr<const IGameZone> gameZone, std::string renderMode = RENDER_MODE_AUTO,
                 unsigned frameRate = 60, std::optional<geom::Rectangle> bounds = std::nullopt,
                 unsigned stageID = 0);

    // How many asset pixels of the chosen density tier span the 1300 design units.
    double selectedAssetWidth = 0;
    bool firstResizeTime = true;

    void step() { mainLoop(); }
    void updateBound() { resizeStage(); }
    void setBound(const geom::Rectangle&) {}

protected:
    void resizeStage() override;

private:
    std::shared_ptr<const IGameZone> gameZone_;
};

}  // namespace vexo::morvo
