#pragma once

#include "vexo/utils/random_source.hpp"

namespace vexo::utils {

// Random numbers between bounds, used throughout the game.
class NumberUtil {
public:
    static double rnd0_1();
    static double rndMinus1_1();
    static double rndMinMax(double min, double max);
    // Rounds `rndMinMax` to the nearest integer, halves upward: the bounds come out half as often
    // as the values between them, which the game's draws rely on.
    static int rndMinMaxInt(int min, int max);
    static double sin0_1(double radians);

    // Replaces the process-wide source; nullptr goes back to the default, seeded from the device.
    static void setSource(RandomSource* source);
    static RandomSource& source();
};

// Installs a random source for the lifetime of a test scope.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source) { NumberUtil::setSource(&source); }
    ~ScopedRandomSource() { NumberUtil::setSource(nullptr); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

}  // namespace vexo::utils
