#pragma once

#include <cstdint>

#include "vexo/geom/point.hpp"

namespace vexo::utils {

// The parameters of a GPU particle system. Speeds are node units per life of a particle, angles
// degrees (0 points down the screen, 90 along +x), times milliseconds, sizes factors of the
// texture's half size.
struct ParticleSystemPreset {
    double minSpeed = 100;
    double maxSpeed = 300;
    double minEmitAngle = 0;
    double maxEmitAngle = 360;
    std::uint32_t startColor = 0xD60606;
    std::uint32_t startColorVariance = 0xD60606;
    double startAlpha = 1;
    std::uint32_t endColor = 0xF9D101;
    std::uint32_t endColorVariance = 0xF9D101;
    double endAlpha = 0;
    double spawnDelay = 10;
    double minLife = 2000;
    double maxLife = 3000;
    double minStartSize = 1;
    double maxStartSize = 1;
    double minEndSize = 1;
    double maxEndSize = 2;
    geom::Point minStartPosition{-5, 0};
    geom::Point maxStartPosition{5, 0};
};

}  // namespace vexo::utils
