/*
 * Drives Framer and DelayManager frame by frame and compares the frame numbers at which their
 * callbacks ran with the expected ones. The fixture plugs a private frame source into Framer,
 * step() dispatches it by hand, and the callbacks write into locals of the test. DelayManager is
 * used through static calls and outlives a test, so the fixture empties it before the source goes
 * away.
 */
#include <gtest/gtest.h>

#include "morvo/core/delay_manager.hpp"
#include "morvo/core/framer.hpp"

namespace morvo::core {
namespace {

// Every timer of a test listens to its own frame source, stepped by hand.
class TimersTest : public ::testing::Test {
protected:
    TimersTest() { Framer::setFrameSource(&frames); }
    ~TimersTest() override {
        // Delays still waiting hold references to locals of a finished test, so none may survive
        // into the next one; they are dropped while the source is still installed and alive.
        DelayManager::clearAll();
        Framer::setFrameSource(nullptr);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) frames.dispatch();
    }
    platform::FrameSource frames;
};

TEST_F(TimersTest, FramerCallsEveryDelayWithoutEnd) {
    std::vector<std::uint64_t> calls;
    Framer timer([&] { calls.push_back(frames.frameCount()); }, 2, 0);
    timer.start();
    step(7);
    // Seven frames with a delay of 2 give calls at 2, 4 and 6; frame 7 is only halfway to the
    // next.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{2, 4, 6}));
    EXPECT_TRUE(timer.running());
}

TEST_F(TimersTest, FramerRepeatCountGivesOneCallMoreThenStops) {
    std::vector<std::uint64_t> calls;
    Framer timer([&] { calls.push_back(frames.frameCount()); }, 1, 2);
    timer.start();
    step(6);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_FALSE(timer.running());
    // The count ends at 2, the repeat limit, although three calls were made.
    EXPECT_EQ(timer.currentCount(), 2u);
}

TEST_F(TimersTest, FramerDelayZeroActsAsOneAndStopKeepsCounters) {
    int calls = 0;
    Framer timer([&] { ++calls; }, 0, 0);
    timer.start();
    step(2);
    timer.stop();
    step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timer.currentCount(), 2u);
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0u);
}

TEST_F(TimersTest, AFramerMayBeDestroyedByItsOwnCallback) {
    int calls = 0;
    std::unique_ptr<Framer> timer;
    timer = std::make_unique<Framer>([&] {
        ++calls;
        // This is unique_ptr::reset, not Framer::reset: the timer dies while its callback runs, so
        // it must be the last statement.
        timer.reset();
    });
    timer->start();
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frames.listenerCount(), 0u);
}

TEST_F(TimersTest, DelayZeroRunsBeforeCreateReturns) {
    int calls = 0;
    const auto id = DelayManager::create([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DelayManager::clear(id));
}

TEST_F(TimersTest, DelayRunsOnceOnTheThirdFrameWithItsArguments) {
    std::vector<std::uint64_t> calls;
    int seen = 0;
    const auto id = DelayManager::create(
        [&](int value) {
            calls.push_back(frames.frameCount());
            seen = value;
        },
        3, 7);
    step(6);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{3}));
    EXPECT_EQ(seen, 7);
    EXPECT_FALSE(DelayManager::clear(id));
}

TEST_F(TimersTest, ClearedDelayNeverRuns) {
    int calls = 0;
    const auto id = DelayManager::create([&] { ++calls; }, 2);
    EXPECT_TRUE(DelayManager::clear(id));
    EXPECT_FALSE(DelayManager::clear(id));
    step(4);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimersTest, IdsAreConsecutive) {
    const auto a = DelayManager::create(DelayManager::Callback(), 5);
    const auto b = DelayManager::create(DelayManager::Callback(), 5);
    EXPECT_EQ(b, a + 1);
    step(5);  // a delay without a callback goes silently
    EXPECT_FALSE(DelayManager::isPending(a));
}

TEST_F(TimersTest, DelaysAddedOrClearedFromCallbacks) {
    std::vector<std::string> log;
    // Captured by reference, as the id exists only after the first delay has been created.
    std::uint32_t victim = 0;
    DelayManager::create(
        [&] {
            log.push_back("first");
            DelayManager::clear(victim);                                        // a delay due this same frame
            DelayManager::create([&] { log.push_back("chained"); }, 1);         // a new one from inside
            DelayManager::create([&] { log.push_back("immediate"); }, 0);
        },
        2);
    victim = DelayManager::create([&] { log.push_back("victim"); }, 2);
    step(4);
    // Frame 2 logs first and, inside create, immediate; chained waits one more frame and runs on
    // frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "immediate", "chained"}));
}

TEST_F(TimersTest, ClearAllFromACallbackIsSafe) {
    int calls = 0;
    DelayManager::create(
        [&] {
            ++calls;
            DelayManager::clearAll();
        },
        1);
    DelayManager::create([&] { calls += 10; }, 1);
    step(3);
    // 11 would mean that the second delay, due on the same frame, had outlived clearAll.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace morvo::core
