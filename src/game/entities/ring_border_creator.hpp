#pragma once

#include <string>

#include "platform/picture/picture.hpp"

namespace game::entities {

// Draws ring borders and the tutorial's spotlight masks at run time, at the screen's density,
// and files each as a one-frame sheet in the texture cache. Angles grow clockwise on screen from
// the direction pointing right.
class RingBorderCreator {
public:
    // Pixel sizes of a run-time ring or mask picture at VexoConfig::ASSET_DPI_RATIO: F the canvas
    // side in pixels, P the power-of-two bitmap side, W the frame side.
    struct BitmapSize {
        int canvas = 0;
        int side = 0;
        int frame = 0;
    };
    static BitmapSize bitmapSize(double outer);

    // "RuntimeRing<inner>&<outer>&<cells>", numbers in their shortest decimal form.
    static std::string ringName(double inner, double outer, unsigned cells);

    // Two circles, one divider per cell from `startAngle` (radians) and, with marks, a triangle at
    // every odd divider (between the two cells of a pair), all black, 5 units wide. Files the sheet
    // N (frame N, straight alpha) and returns "N.N". Drawing the same ring again replaces it.
    static std::string create(double inner, double outer, unsigned cells, double startAngle = 0,
                              bool marks = true);
    // A black disc of radius `outer` with a transparent window over the sector inner..outer from
    // 0 to 360 / cells degrees. Files the sheet `name` (premultiplied) and returns "name.name".
    static std::string createOneNumberMask(double inner, double outer, unsigned cells, const std::string& name);

    // The pictures alone, P x P, premultiplied, as they are filed.
    static platform::picture::Picture drawRing(double inner, double outer, unsigned cells, double startAngle,
                                               bool marks);
    static platform::picture::Picture drawMask(double inner, double outer, unsigned cells);
};

}  // namespace game::entities
