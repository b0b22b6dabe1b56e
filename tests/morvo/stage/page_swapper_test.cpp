/*
 * Drives a page swiper on a small game stage with synthetic touch and mouse events and checks how
 * far its container moves, which page message goes out and which page is then current. Pages
 * receives the messages and writes their names to the log shared with the first screen. Each test
 * makes its own swipers, presses and moves through drag or direct pointer events, and steps the
 * manual clock where a tween or a delay has to run.
 */
#include "morvo/main/page_swapper.hpp"

#include <gtest/gtest.h>

#include "stage_fixture.hpp"

namespace morvo::testing {
namespace {

using main::PageSwapper;
using platform::app::PointerEvent;
using platform::app::PointerKind;

class Pages : public core::BaseEntity {
public:
    explicit Pages(Log log) : log(std::move(log)) {}
    void onMessage(const std::string& name, const std::any&) override { log->push_back(name); }
    Log log;
};

// A window of 650 x 384 pixels: one pixel is about two design units.
class PageSwapperTest : public StageFixture {
protected:
    vexo::geom::Rectangle zone() const override { return {0, 0, 650, 384}; }
    void SetUp() override {
        StageFixture::SetUp();
        // The host is created by StageFixture::SetUp, which also calls the zone override above, so
        // the density can only be set after it.
        host->dpi = 100;
        container = std::make_shared<vexo::display::Node2D>();
        container->setPosition(200, 50);
        auto pages = stage->createEntity<Pages>(log);
        pages->requireMessage("onPrevPage");
        pages->requireMessage("onNextPage");
    }
    std::shared_ptr<PageSwapper> swiper(std::uint32_t current, std::uint32_t total) {
        auto s = stage->createEntity<PageSwapper>("onPrevPage", "onNextPage", current, total);
        s->setPageContainer(container);
        return s;
    }
    // Presses at fromX and makes one move to toX without letting go, so a test can look at the
    // container mid-drag. The positions are window pixels sent straight to the host, unlike the
    // design units that the fixture's own pointer takes.
    void drag(double fromX, double toX, bool touch = true) {
        host->pointer({touch ? PointerKind::TouchBegin : PointerKind::MouseDown, fromX, 100, 0});
        host->pointer({touch ? PointerKind::TouchMove : PointerKind::MouseMove, toX, 100, 0});
    }
    void release(double x, bool touch = true) {
        host->pointer({touch ? PointerKind::TouchEnd : PointerKind::MouseUp, x, 100, 0});
    }
    // Design units for a window distance, as the world maps the pointer.
    double units(double pixels) const { return pixels * stage->designUnitsPerPixel(); }

    std::shared_ptr<vexo::display::Node2D> container;
};

TEST_F(PageSwapperTest, TheContainerFollowsThePointerInDesignUnits) {
    auto s = swiper(1, 3);
    EXPECT_NEAR(stage->designUnitsPerPixel(), 768.0 / 388, 1e-9);
    drag(100, 130);
    EXPECT_NEAR(container->x(), 200 + units(30), 1e-9);
    EXPECT_FALSE(s->isMoving);  // 30 pixels at 100 dpi: 0.3 inch, not more
    host->pointer({PointerKind::TouchMove, 131, 100, 0});
    EXPECT_TRUE(s->isMoving);
}

TEST_F(PageSwapperTest, ReleaseTable) {
    struct Case {
        std::uint32_t current, total;
        double pixels;  // the drag
        std::vector<std::string> sent;
        std::uint32_t after;
        bool springsBack;
        bool touch;
    };
    const double flip = 90 / (768.0 / 388);  // 90 units in pixels
    // flip is about 45.5 pixels, and 6 more make about 102 units, past the limit of 90. A drag to
    // the right asks for the previous page, one to the left for the next.
    const Case cases[] = {
        {0, 3, flip + 6, {}, 0, true, true},              // right on the first page: nothing
        {2, 3, flip + 6, {"onPrevPage"}, 1, false, true},  // previous
        {1, 3, -(flip + 6), {"onNextPage"}, 2, false, true},
        {2, 3, -(flip + 6), {}, 2, true, true},            // left on the last page
        {1, 3, flip, {}, 1, true, true},                  // exactly 90: springs back
        {0, 1, -(flip + 30), {}, 0, true, true},          // one page: never a message
        {1, 3, -(flip + 6), {"onNextPage"}, 2, false, false},  // the mouse works too
    };
    for (const Case& c : cases) {
        container->setX(200);
        // The start of the first screen and the messages of earlier rows go to this same log.
        log->clear();
        auto s = swiper(c.current, c.total);
        drag(300, 300 + c.pixels, c.touch);
        const double left = container->x();
        release(300 + c.pixels, c.touch);
        // No frame has run since the release, so the message and the new page number must come
        // from within the pointer call itself.
        EXPECT_EQ(*log, c.sent) << c.pixels;
        EXPECT_EQ(s->currentPage(), c.after);
        frames.step(20);
        if (c.springsBack) {
            EXPECT_NEAR(container->x(), 200, 0.5) << c.pixels;
        } else {
            EXPECT_DOUBLE_EQ(container->x(), left);  // a flip leaves it where the pointer did
        }
        // A swiper left alive would hear the next row's drag too and move the same container.
        stage->getCollector().destroyEntity(s);
    }
}

TEST_F(PageSwapperTest, IsMovingStaysForATenthOfASecondAfterTheRelease) {
    auto s = swiper(1, 3);
    drag(100, 200);
    EXPECT_TRUE(s->isMoving);
    release(200);
    EXPECT_TRUE(s->isMoving);
    frames.step(4);  // 67 ms
    EXPECT_TRUE(s->isMoving);
    // Eight frames in all are about 133 ms, past the tenth of a second.
    frames.step(4);
    EXPECT_FALSE(s->isMoving);
}

TEST_F(PageSwapperTest, MovesBeforeAPressAndMouseMovesWithoutAButtonAreIgnored) {
    auto s = swiper(1, 3);
    log->clear();
    host->pointer({PointerKind::MouseMove, 400, 100, 0});
    host->pointer({PointerKind::TouchMove, 500, 100, 0});
    // A release with no press before it must neither send a message nor start the isMoving delay.
    release(500);
    EXPECT_DOUBLE_EQ(container->x(), 200);
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(s->isMoving);
}

TEST_F(PageSwapperTest, ANewPressTakesOverFromTheSpringBack) {
    auto s = swiper(1, 3);
    // 20 pixels are about 40 units, too few for a flip, so the release starts a spring-back, of
    // which two frames are run.
    drag(100, 120);
    release(120);
    frames.step(2);
    drag(100, 100);  // held still: the spring-back is gone
    frames.step(20);
    // The drag counts from the resting place at 200, not from where the interrupted tween had
    // brought the container, so a move of no distance puts it at 200.
    EXPECT_NEAR(container->x(), 200, 1e-9);
    host->pointer({PointerKind::TouchMove, 110, 100, 0});
    // A tween still running would pull the container back to 200 during these frames.
    frames.step(20);
    EXPECT_NEAR(container->x(), 200 + units(10), 1e-9);
}

TEST_F(PageSwapperTest, ClearStopsListening) {
    auto s = swiper(1, 3);
    stage->getCollector().destroyEntity(s);
    drag(100, 300);
    EXPECT_DOUBLE_EQ(container->x(), 200);
}

}  // namespace
}  // namespace morvo::testing
