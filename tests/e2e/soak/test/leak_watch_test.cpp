// The leak watch tells a count that grows at each visit of a page from the ups and downs of play,
// and the live counts see what a screen leaves behind in the booted program.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "e2e/driver/play_driver.hpp"
#include "e2e/soak/leak_watch.hpp"
#include "e2e/soak/live_counts.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/level_logic.hpp"
#include "vexo/display/node2d.hpp"

namespace {

using e2e::soak::LeakWatch;
using e2e::soak::LiveCounts;

LiveCounts withNodes(std::size_t n) {
    LiveCounts c;
    c.values.fill(10);
    c.values[LiveCounts::LiveNodes] = n;
    return c;
}

struct Case {
    const char* name;
    std::vector<std::size_t> visits;
    bool leak;
};

TEST(LeakWatch, TellsGrowthFromPlay) {
    const std::vector<Case> cases{
        {"steady", {500, 500, 500, 500, 500, 500}, false},
        {"a level won adds a star once", {500, 504, 504, 504, 504, 504}, false},
        {"popups come and go", {500, 530, 500, 531, 499, 530, 500}, false},
        {"three rises in a row", {500, 501, 502, 503, 503}, false},
        {"a node more at each visit", {500, 501, 502, 503, 504}, true},
        {"a rise after noise", {500, 490, 495, 501, 502, 510}, true},
        {"a page first seen half built", {177, 485, 485, 480, 485}, false},
    };
    for (const auto& c : cases) {
        LeakWatch watch;
        bool leaked = false;
        for (std::size_t n : c.visits) {
            if (auto leak = watch.visit("home", withNodes(n))) {
                leaked = true;
                EXPECT_EQ(leak->kind, LiveCounts::LiveNodes) << c.name;
                EXPECT_EQ(leak->describe().rfind("live nodes on home grow from visit to visit:", 0), 0u) << c.name;
            }
        }
        EXPECT_EQ(leaked, c.leak) << c.name;
    }
}

TEST(LeakWatch, ReportsALeakOnceAndKeepsPagesApart) {
    LeakWatch watch;
    int reports = 0;
    for (std::size_t n = 500; n < 520; ++n) {
        reports += watch.visit("home", withNodes(n)) ? 1 : 0;
        // Another page at its own steady count never adds to home's rises.
        EXPECT_FALSE(watch.visit("map", withNodes(300)));
    }
    EXPECT_EQ(reports, 1);
}

// A screen whose page leaves a node behind on every start, held from outside the game as a
// forgotten listener would hold it; the test lets them go at its end, so that the sanitizer
// build's leak check is left with real leaks only.
std::vector<std::shared_ptr<vexo::display::Node2D>> leftBehind;

class LeakyPage : public morvo::core::LevelLogic {
public:
    void start() override { leftBehind.push_back(std::make_shared<vexo::display::Node2D>()); }
};
class LeakyScreen : public morvo::core::GameLogic {
public:
    void start() override { changeLevel(std::make_shared<LeakyPage>()); }
};

TEST(LiveCounts, SeeWhatAScreenLeavesBehindFromVisitToVisit) {
    LeakWatch watch;
    bool found = false;
    {
        e2e::PlayDriver::Options o;
        o.width = 325;
        o.height = 192;
        o.firstScreen = [] { return std::make_shared<LeakyScreen>(); };
        e2e::PlayDriver play(o);
        play.waitForStage();
        play.game().entry().removeSplash();
        for (int visit = 0; visit < 6 && !found; ++visit) {
            play.stage().changeGame(std::make_shared<LeakyScreen>());
            play.advance(2);
            const auto counts = e2e::soak::countLive(play);
            EXPECT_GT(counts[LiveCounts::SceneNodes], 0u);
            EXPECT_GT(counts[LiveCounts::Entities], 0u);
            EXPECT_GT(counts[LiveCounts::GpuObjects], 0u);
            if (auto leak = watch.visit("leaky", counts)) found = leak->kind == LiveCounts::LiveNodes;
        }
    }
    EXPECT_TRUE(found);
    // The program gone, only the leaked nodes are left.
    EXPECT_GE(vexo::display::Node2D::liveCount(), 5u);
    const auto left = vexo::display::Node2D::liveCount();
    const auto planted = leftBehind.size();
    leftBehind.clear();
    EXPECT_EQ(vexo::display::Node2D::liveCount(), left - planted);
}

}  // namespace
