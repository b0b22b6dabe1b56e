#include <gtest/gtest.h>

#include "support/allocation_counter.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/support/world_fixture.hpp"

namespace vexo::display {
namespace {

class SteadyFrame : public testing::WorldFixture {};

TEST_F(SteadyFrame, StepAndDrawAllocateNothing) {
    std::vector<Node2D::Ptr> groups;
    for (int g = 0; g < 20; ++g) {
        auto group = add<Node2D>(*scene, 10.0 * g, 5.0 * g);
        groups.push_back(group);
        for (int i = 0; i < 20; ++i) {
            if (i % 4 == 0) {
                add<Quad2D>(*group, i, i, 10.0, 10.0);
            } else {
                add<Node2D>(*group, i, i);
            }
        }
    }
    for (int warm = 0; warm < 3; ++warm) {
        world->step();
        gpu.clearRecords();
    }
    {
        testsupport::AllocationScope probe;  // the counter sees allocations at all
        auto p = std::make_unique<int>(1);
        ASSERT_EQ(probe.count(), 1u);
    }
    testsupport::AllocationScope scope;
    for (int frame = 0; frame < 30; ++frame) {
        groups[frame % 20]->setX(frame);
        groups[(frame + 3) % 20]->setAlpha(frame % 2 ? 0.5 : 0.75);
        clock->advance(16);
        world->step();
        gpu.clearRecords();
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(world->statsObject.totalDrawCalls, 100);
}

}  // namespace
}  // namespace vexo::display
