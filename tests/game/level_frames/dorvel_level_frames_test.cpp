// The safe level drawn for real (GLES on Mesa, headless) at both image tiers: a swap in flight,
// kept as PNG for a look.

#include <gtest/gtest.h>

#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/support/level_fixture.hpp"
#include "support/headless_gl.hpp"

namespace game::testing {
namespace {

class LevelFrames : public LevelFixture, public ::testing::WithParamInterface<int> {
protected:
    platform::gpu::Context& surface() override { return gl_.gpu(); }
    vexo::geom::Rectangle zone() const override {
        return GetParam() == 1300 ? vexo::geom::Rectangle{0, 0, 1300, 768} : vexo::geom::Rectangle{0, 0, 800, 480};
    }
    testsupport::HeadlessGl gl_{1300, 768};
};

TEST_P(LevelFrames, ASwapInFlight) {
    auto code = codeOf("B", 4, 3, 9);
    code->addBonus("supNumber");
    startLevel(code);
    run(6.5);
    tapCell(2, 1);
    tapCell(2, 6);
    run(0.3);
    const auto& views = *level->numberEntityBrowser();
    const auto& a = level->swapAnimation().flyingNumberA->sprite2D();
    const auto& from = views.getNumberEntity(2, 1)->node2D();
    const auto& to = views.getNumberEntity(2, 6)->node2D();
    // Half way: shown, off both ends, the two views hidden under the flight.
    EXPECT_TRUE(a->visible());
    EXPECT_GT(std::hypot(a->x() - from->x(), a->y() - from->y()), 20);
    EXPECT_GT(std::hypot(a->x() - to->x(), a->y() - to->y()), 20);
    EXPECT_LT(views.getNumberEntity(2, 1)->number()->sprite2D()->alpha(), 0.01);
    const auto frame = gl_.gpu().readFrame();
    testsupport::saveFrame(frame, "safe_level_mid_swap_" + std::to_string(GetParam()));
    run(0.6);
    EXPECT_FALSE(a->visible());
    EXPECT_GT(views.getNumberEntity(2, 1)->number()->sprite2D()->alpha(), 0.99);
}

INSTANTIATE_TEST_SUITE_P(Tiers, LevelFrames, ::testing::Values(1300, 800));

}  // namespace
}  // namespace game::testing
