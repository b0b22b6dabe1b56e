#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/tweener.hpp"

namespace game::entities {

// The game screen's clock: the police delay (frames of 1/60 s), the countdown (hundredths of a
// second) drawn on a digital face of the "chrono" sheet, and the gain of an opened safe.
// Sends "startWarning" (once, never once hacked), "chronoStart" and "timeComplete" (once per run
// out, never once hacked). Put the node into the screen and call `build`; the police delay runs
// from there, on frames.
class ChronoEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* SOUND = "asset.sounds.chrono";
    // Where the clock rests once in play, in its parent's units.
    static constexpr double PLAY_X = 140;

    // Police delay in frames, money in points, clock length in seconds.
    ChronoEntity(double warningDelay, double money, double gameDuration);

    void build();
    void onFrame(double delta) override;
    // Marks the count started, turns frames on and sends "chronoStart".
    void startCount();
    // Frames off: the countdown and the police delay freeze. Also cancels a pending `enter`.
    void stop();
    // Time left in whole hundredths.
    unsigned getTimeLeft() const;
    // Shown at the next counted frame.
    void setTimeLeft(double seconds);
    void percentMoney(double factor);
    // The gain: the money by the time left, plus up to 800 while the police delay still runs in
    // adventure mode, at least a tenth of the money once hacked. Never negative.
    unsigned getMoney() const;
    // Drains the display to 0 over `duration` s with the glow circling; the time left is kept.
    void flush(double duration);
    // The slide onto the screen: after `delay` s the sound, a move to x 140 over `duration` s
    // (elastic ease-out), then `startCount`. `stop` before it has run cancels it, so a clock
    // stopped by a win or the blowtorch never starts counting again by itself.
    void enter(double delay, double duration);

    // Set by the level when the police scrambler is used.
    bool hacked = false;

    // The six characters shown for a time in hundredths, e.g. 12000 -> "X20000".
    static std::array<char, 6> displayChars(unsigned hundredths);
    // The characters on the face now.
    const std::array<char, 6>& shownChars() const { return shown_; }
    double warningDelayLeft() const { return warningDelay_; }
    bool isCounting() const { return countStarted_ && requireFrame; }
    const std::shared_ptr<morvo::core::Sprite2dCloudEntity>& glowCloud() const { return glowCloud_; }

    // Kills its tweens and the pending entry, then the base's clear.
    void clear() override;

private:
    void show(unsigned hundredths);

    double warningDelay_;
    double startWarningDelay_;
    double money_;
    double currentDuration_;
    double maxDuration_;
    bool warningStarted_ = false;
    bool countStarted_ = false;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> chronoCloud_;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> glowCloud_;
    std::shared_ptr<morvo::core::Sprite2DEntity> face_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> digits_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> dots_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> glow_;
    std::vector<std::array<double, 2>> glowInfo_;
    std::shared_ptr<platform::tween::Tweenable> flushValue_;
    double k_ = 0;
    std::array<char, 6> shown_{};
    platform::tween::TweenHandle entry_;
};

}  // namespace game::entities
