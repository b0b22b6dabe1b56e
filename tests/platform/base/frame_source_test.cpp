/*
 * Checks that dispatch() copes with listeners that subscribe and unsubscribe while it runs, that a
 * scoped subscription stops with its object, and that a manual clock stands in for clock() inside
 * its scope.
 */
#include "platform/base/frame_source.hpp"

#include <gtest/gtest.h>

#include "platform/base/clock.hpp"

namespace platform {
namespace {

TEST(FrameSource, ListenersChangedDuringAFrameTakeEffectSafely) {
    FrameSource source;
    std::vector<int> calls;
    // Declared ahead of the first listener so that its lambda can refer to it; the real token is
    // stored once the second subscription is made, still before any dispatch.
    FrameSource::Token second = 0;
    FrameSource::Token first = source.subscribe([&] {
        calls.push_back(1);
        source.unsubscribe(first);   // itself
        source.unsubscribe(second);  // a later one: must not be called this frame
        source.subscribe([&] { calls.push_back(3); });
    });
    second = source.subscribe([&] { calls.push_back(2); });
    source.dispatch();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    source.dispatch();
    // Listener 3 joined during frame one and first runs in frame two.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(source.listenerCount(), 1u);
    EXPECT_EQ(source.frameCount(), 2u);
}

TEST(FrameSource, SubscriptionEndsWithItsOwner) {
    FrameSource source;
    int calls = 0;
    {
        FrameSubscription sub(source, [&] { ++calls; });
        source.dispatch();
    }
    source.dispatch();
    EXPECT_EQ(calls, 1);
}

TEST(Clock, ManualClockReplacesTheProcessClock) {
    {
        ScopedManualClock manual(100);
        EXPECT_EQ(clock().nowMs(), 100);
        manual->advance(16);
        EXPECT_EQ(clock().nowMs(), 116);
    }
    EXPECT_NE(&clock(), nullptr);
}

}  // namespace
}  // namespace platform
