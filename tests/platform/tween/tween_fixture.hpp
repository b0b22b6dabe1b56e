/*
 * Drives tweens by hand, so a test decides how far time moves and when a frame arrives. The
 * fixture pairs a manual clock with its own frame source and a tweener listening to it, and the
 * node offers named numbers for the tweener to read and write.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/tween/tweener.hpp"

namespace platform::tween::testing {

// A scene-node stand-in with a few numeric properties and children.
class Node : public Tweenable {
public:
    double x = 0, y = 0, alpha = 1, rotation = 0, scaleX = 1;
    std::vector<std::shared_ptr<Node>> children;
    int writes = 0;

    bool tweenGet(std::string_view p, double& v) const override {
        const double* f = field(p);
        if (!f) return false;
        v = *f;
        return true;
    }
    bool tweenSet(std::string_view p, double v) override {
        // field() also serves the const getter and so returns a const pointer; this method is
        // non-const, so the member may be written.
        double* f = const_cast<double*>(field(p));
        if (!f) return false;
        *f = v;
        ++writes;
        return true;
    }
    void forEachTweenChild(const std::function<void(Tweenable&)>& visit) const override {
        for (const auto& c : children) visit(*c);
    }

private:
    const double* field(std::string_view p) const {
        if (p == "x") return &x;
        if (p == "y") return &y;
        if (p == "alpha") return &alpha;
        if (p == "rotation") return &rotation;
        if (p == "scaleX") return &scaleX;
        return nullptr;
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Moves the manual clock on and delivers one frame event.
    void step(std::int64_t ms) {
        clock->advance(ms);
        frames.dispatch();
    }
    void stepFor(std::int64_t totalMs, std::int64_t frameMs = 10) {
        // Only whole frames run: 25 ms in frames of 10 moves the clock 30 ms.
        for (std::int64_t t = 0; t < totalMs; t += frameMs) step(frameMs);
    }

    ScopedManualClock clock{1000};
    FrameSource frames;
    // Built from frames, which must therefore stay declared above it.
    Tweener tw{frames};
};

}  // namespace platform::tween::testing
