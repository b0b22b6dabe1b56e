#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace vexo::utils {

// A uniform generator on [0, 1). The game draws every random number from one replaceable source,
// so tests can seed it or script exact draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : engine_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

// Plays back a fixed list of draws, in a loop.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<double> values) : values_(std::move(values)) {}
    double next() override;
    std::size_t drawn() const { return drawn_; }

private:
    std::vector<double> values_;
    std::size_t drawn_ = 0;
};

}  // namespace vexo::utils
