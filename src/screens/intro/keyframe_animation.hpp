#pragma once

#include <string>
#include <vector>

#include "morvo/core/animation/flash_timeline_animation_base.hpp"
#include "platform/tween/property_value.hpp"

namespace screens::intro {

// One step of an item's chain on a 60-frames-per-second timeline.
struct KeyStep {
    enum class Kind { Wait, Set, Tween };
    Kind kind = Kind::Wait;
    int frames = 0;
    platform::tween::Properties properties;
    // The editor's ease amount: -1 quadratic in, 0 linear, 1 quadratic out.
    double ease = 0;

    static KeyStep wait(int frames) { return {Kind::Wait, frames, {}, 0}; }
    static KeyStep set(platform::tween::Properties properties) { return {Kind::Set, 0, std::move(properties), 0}; }
    static KeyStep tween(int frames, platform::tween::Properties properties, double ease) {
        return {Kind::Tween, frames, std::move(properties), ease};
    }
};

// One picture of a page: where it lies, how it starts, and its chain.
struct KeyItem {
    std::string container;
    std::string name;
    std::string asset;
    platform::tween::Properties start;
    std::vector<KeyStep> steps;
};

using KeyTable = std::vector<KeyItem>;

// A page drawn on a timeline and kept as a table: every item plays its own chain from its first
// key, and the chain of the last item (the bottom picture, which runs for the whole page) ends
// the play.
class KeyframeAnimation : public morvo::core::FlashTimelineAnimationBase {
public:
    explicit KeyframeAnimation(const KeyTable& table) : table_(table) {}

    // Sets every item back to its first key, then plays the chains; every duration is multiplied
    // by `duration`.
    void animate(double duration = 1, bool loop = true) override;

    const KeyTable& table() const { return table_; }
    // The length of the longest chain, in frames.
    static int lengthInFrames(const KeyTable& table);

protected:
    void autoRegisterItems() override;

private:
    const KeyTable& table_;
};

}  // namespace screens::intro
