#pragma once

#include <limits>

#include "vexo/geom/vertex.hpp"

namespace vexo::geom {

// A corner of a particle quad with the particle's start values, written once when the system is
// built. Colour channels are fractions 0 to 1, times milliseconds; all unset (not a number) until
// the system writes them.
class ParticleVertex : public Vertex {
public:
    using Vertex::Vertex;

    static constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();
    double startColorR = UNSET, startColorG = UNSET, startColorB = UNSET, startAlpha = UNSET;
    double startX = UNSET, startY = UNSET;
    double endColorR = UNSET, endColorG = UNSET, endColorB = UNSET, endAlpha = UNSET;
    double vx = UNSET, vy = UNSET;
    double startTime = UNSET, life = UNSET;
    double startSize = UNSET, endSize = UNSET;
};

}  // namespace vexo::geom
