/*
 * Plays a page from its key table: registration walks the table once, and each play starts one
 * tween chain per built item. The chains run side by side and share nothing but their starting
 * moment, so items stay in step only through their frame counts.
 */
#include "screens/intro/keyframe_animation.hpp"

#include <algorithm>

#include "morvo/core/animation/property_sprite_tint.hpp"
#include "platform/tween/tweener.hpp"

namespace screens::intro {

namespace {
constexpr double FRAMES_PER_SECOND = 60;
}

void KeyframeAnimation::autoRegisterItems() {
    for (const KeyItem& item : table_) registerItem(item.container, item.name, item.asset, item.start);
    // The pages fill pictures with a colour; binding the tint again is harmless.
    morvo::core::PropertySpriteTint::registerProperty();
}

// Adds up each item's steps and keeps the largest sum. A set step counts 0 frames, and an empty
// table gives 0.
int KeyframeAnimation::lengthInFrames(const KeyTable& table) {
    int longest = 0;
    for (const KeyItem& item : table) {
        int frames = 0;
        for (const KeyStep& step : item.steps) frames += step.frames;
        longest = std::max(longest, frames);
    }
    return longest;
}

void KeyframeAnimation::animate(double duration, bool loop) {
    morvo::core::FlashTimelineAnimationBase::animate(duration, loop);
    auto& tweener = platform::tween::tweener();
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const KeyItem& key = table_[i];
        const auto& sprite = getItem(key.name).sprite;
        if (!sprite) continue;  // not built: nothing to play on
        auto chain = tweener.chain(sprite->sprite2D());
        chain.set(key.start);
        for (const KeyStep& step : key.steps) {
            // Frames become seconds and are then stretched: 30 frames at a duration of 2 take 30 /
            // 60 * 2 = 1 second.
            const double seconds = step.frames / FRAMES_PER_SECOND * duration;
            switch (step.kind) {
                case KeyStep::Kind::Wait: chain.wait(seconds); break;
                case KeyStep::Kind::Set: chain.set(step.properties); break;
                case KeyStep::Kind::Tween:
                    chain.to(seconds, step.properties, {getFlashEaze(step.ease), true});
                    break;
            }
        }
        // The end is reported from the last row's chain alone, so that row must be built and must
        // be as long as the page.
        if (i + 1 == table_.size()) chain.call(completion(duration, loop));
    }
}

}  // namespace screens::intro
