#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/picture/picture.hpp"

namespace testsupport {

// Steps the game by hand: installs a manual clock for its lifetime and, per frame, moves it on by
// 1/60 s (16 or 17 ms, exact over every 3 frames) and dispatches the frame event.
class FrameStepper {
public:
    explicit FrameStepper(std::int64_t startMs = 0, platform::FrameSource& source = platform::frames());
    void step(int frames = 1);
    // Moves the clock without a frame.
    void advanceMs(std::int64_t ms) { clock_->advance(ms); }
    // Moves the clock part of the way to the next frame, which then comes on time: for what
    // happens between two frames, as a player's tap does.
    void advanceWithinFrame(std::int64_t ms) {
        clock_->advance(ms);
        withinFrameMs_ += ms;
    }
    std::int64_t nowMs() { return clock_->nowMs(); }
    platform::ManualClock& clock() { return *clock_; }

private:
    platform::ScopedManualClock clock_;
    platform::FrameSource& source_;
    std::int64_t framesStepped_ = 0;
    std::int64_t withinFrameMs_ = 0;
};

// Where test artefacts go: $DORVEL_TEST_OUTPUT (CTest sets it), else the system temp folder.
std::string testOutputDir();
// Saves `frame` as <output>/<name>.png and returns the path: a reference, kept to be looked at.
std::string saveFrame(const platform::picture::Picture& frame, const std::string& name);
// Where the frames of failed pixel checks go, apart from the references: <output>/failures.
std::string failedFramesDir();
// Saves `frame` as <output>/failures/<name>.png and returns the path.
std::string saveFailedFrame(const platform::picture::Picture& frame, const std::string& name);

// Whether the stored pixel at (x, y) is within `tolerance` of `expected` on every channel.
::testing::AssertionResult pixelNear(const platform::picture::Picture& frame, int x, int y,
                                     platform::picture::Rgba8 expected, int tolerance = 2);

// Saves the frame under the current test's name (<output>/failures/<Suite>.<Test><suffix>.png) when
// the test has failed by the end of the scope, so a failing pixel test leaves its picture behind.
class SaveFrameOnFailure {
public:
    explicit SaveFrameOnFailure(const platform::picture::Picture& frame, std::string suffix = "");
    ~SaveFrameOnFailure();
    SaveFrameOnFailure(const SaveFrameOnFailure&) = delete;
    SaveFrameOnFailure& operator=(const SaveFrameOnFailure&) = delete;

private:
    const platform::picture::Picture& frame_;
    std::string suffix_;
};

}  // namespace testsupport
