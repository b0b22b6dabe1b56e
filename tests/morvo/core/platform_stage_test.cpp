#include "morvo/core/platform_stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/allocation_counter.hpp"

namespace {

using morvo::core::PlatformStage;

// Scrolling sends a wheel event every frame: telling the listeners must not allocate.
TEST(PlatformStage, AWheelEventReachesItsListenersInOrderWithoutAllocating) {
    PlatformStage stage;
    std::vector<double> heard;
    heard.reserve(8);
    stage.addWheelListener([&](double d) { heard.push_back(d); });
    stage.addKeyUpListener([&](int) { heard.push_back(-100); });
    stage.addWheelListener([&](double d) { heard.push_back(d * 10); });
    const testsupport::AllocationScope allocations;
    stage.wheel(1);
    stage.wheel(-2);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(heard, (std::vector<double>{1, 10, -2, -20}));
}

// Listeners that come and go while an event is told: one removed meanwhile (itself or another) is
// not called again, one added meanwhile first hears the next event, and nested events work.
TEST(PlatformStage, ListenersAddedOrRemovedWhileAnEventIsToldTakeEffectAsTheyShould) {
    PlatformStage stage;
    std::vector<std::string> heard;
    PlatformStage::Id self = 0, later = 0;
    bool added = false;
    self = stage.addWheelListener([&](double) {
        heard.push_back("self");
        stage.removeListener(self);
        stage.removeListener(later);
        if (!added) {
            added = true;
            stage.addWheelListener([&](double) { heard.push_back("new"); });
        }
    });
    stage.addWheelListener([&](double d) {
        heard.push_back("nested " + std::to_string(static_cast<int>(d)));
        if (d > 0) stage.wheel(-1);
    });
    later = stage.addWheelListener([&](double) { heard.push_back("later"); });
    stage.wheel(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "nested 1", "nested -1", "new"}));
    heard.clear();
    stage.wheel(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"nested 2", "nested -1", "new", "new"}));
}

}  // namespace
