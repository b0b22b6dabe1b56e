/*
 * Draws numbers from one process-wide source: the installed one, or else a default built and
 * seeded on first use.
 */
#include "vexo/utils/number_util.hpp"

#include <cmath>

#include "platform/base/error.hpp"

namespace vexo::utils {

namespace {

RandomSource* current = nullptr;

RandomSource& defaultSource() {
    static SeededRandomSource instance{std::random_device{}()};
    return instance;
}

}  // namespace

double ScriptedRandomSource::next() {
    if (values_.empty()) throw platform::Error("ScriptedRandomSource has no values");
    const double v = values_[drawn_ % values_.size()];
    ++drawn_;
    return v;
}

// Only the pointer is kept, so the source must outlive its installation.
void NumberUtil::setSource(RandomSource* source) { current = source; }

RandomSource& NumberUtil::source() { return current ? *current : defaultSource(); }

double NumberUtil::rnd0_1() { return source().next(); }

double NumberUtil::rndMinus1_1() {
    // Takes two draws, the first minus the second, so results near 0 are likelier than those near
    // -1 or 1.
    const double a = rnd0_1();
    return a - rnd0_1();
}

double NumberUtil::rndMinMax(double min, double max) { return min + rnd0_1() * (max - min); }

int NumberUtil::rndMinMaxInt(int min, int max) {
    // Halves go up for negatives too: -1.5 becomes -1.
    return static_cast<int>(std::floor(rndMinMax(min, max) + 0.5));
}

double NumberUtil::sin0_1(double radians) { return 0.5 + 0.5 * std::sin(radians); }

}  // namespace vexo::utils
