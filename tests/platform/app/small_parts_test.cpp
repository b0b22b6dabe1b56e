/*
 * Checks four independent parts of the app layer: one-shot timers, frame pacing, command line
 * parsing and the fitting of a window to the screen. No window is opened and no real time passes,
 * since the timers read a manual clock and the pacer is handed its times. The parser and the
 * fitting function are driven by tables of inputs with their expected results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.hpp"
#include "platform/app/command_line.hpp"
#include "platform/app/frame_pacer.hpp"
#include "platform/app/one_shot_timers.hpp"
#include "platform/base/clock.hpp"

namespace platform::app {
namespace {

TEST(OneShotTimers, FireOnceWhenDueInOrderAndMayChangeTimersWhileFiring) {
    platform::ScopedManualClock clock(0);
    OneShotTimers timers;
    std::vector<std::string> fired;
    timers.start(800, [&] { fired.push_back("800"); });
    const OneShotTimers::Id cancelled = timers.start(100, [&] { fired.push_back("cancelled"); });
    // At 799 ms this timer and the one due at 100 are both overdue, so the cancel must take effect
    // within the same runDue.
    timers.start(50, [&] {
        fired.push_back("50");
        timers.cancel(cancelled);
        // Due at once, yet held back until the next runDue; otherwise a timer that restarts itself
        // with 0 would never let the call return.
        timers.start(0, [&] { fired.push_back("started while firing"); });
    });
    // Equal due times fire in the order the timers were started.
    timers.start(50, [&] { fired.push_back("50 second"); });

    (*clock).set(799);
    timers.runDue();
    EXPECT_EQ(fired, (std::vector<std::string>{"50", "50 second"}));
    timers.runDue();
    EXPECT_EQ(fired.back(), "started while firing") << "a timer started while firing waits a turn";
    (*clock).set(800);
    timers.runDue();
    // The second call would fire "800" again if a timer were not dropped after firing.
    timers.runDue();
    EXPECT_EQ(fired, (std::vector<std::string>{"50", "50 second", "started while firing", "800"}));
    EXPECT_EQ(timers.pending(), 0u);
}

// From 1000 the frames fall due at about 1016.67, 1033.33, 1050 and 1066.67. The call at 1060 is
// 10 ms late for the third, and the next still aims at the fourth. The call at 2000 is over 900 ms
// late, so the count starts again from there.
TEST(FramePacer, KeepsSixtyHertzAndStartsAfreshAfterAStall) {
    FramePacer pacer(60);
    EXPECT_DOUBLE_EQ(pacer.delayBefore(1000), 0);
    EXPECT_NEAR(pacer.delayBefore(1005), 1000.0 / 60 - 5, 1e-9);
    EXPECT_NEAR(pacer.delayBefore(1020), 2000.0 / 60 - 20, 1e-9);  // the schedule, not the last frame
    EXPECT_DOUBLE_EQ(pacer.delayBefore(1060), 0) << "slightly late: no wait";
    EXPECT_NEAR(pacer.delayBefore(1061), 4000.0 / 60 - 61, 1e-9) << "and the schedule holds";
    EXPECT_DOUBLE_EQ(pacer.delayBefore(2000), 0);
    EXPECT_NEAR(pacer.delayBefore(2001), 1000.0 / 60 - 1, 1e-9) << "after a stall the schedule restarts";
}

TEST(CommandLine, ReadsTheTwoOptionsAndRefusesTheRest) {
    struct Case {
        std::vector<const char*> args;
        bool fullscreen;
        std::uint64_t frames;
        bool error;
    };
    // A frame count of 0 is what a line without --frames gives, and asking for 0 outright is an
    // error.
    const Case cases[] = {
        {{"dorvel"}, false, 0, false},
        {{"dorvel", "--fullscreen"}, true, 0, false},
        {{"dorvel", "--frames", "12", "--fullscreen"}, true, 12, false},
        {{"dorvel", "--frames"}, false, 0, true},
        {{"dorvel", "--frames", "0"}, false, 0, true},
        {{"dorvel", "--frames", "3x"}, false, 0, true},
        {{"dorvel", "--frames", "-1"}, false, 0, true},
        {{"dorvel", "--window"}, false, 0, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(!line.error.empty(), c.error) << c.args.size() << " " << line.error;
        if (c.error) continue;
        EXPECT_EQ(line.fullscreen, c.fullscreen);
        EXPECT_EQ(line.frames, c.frames);
    }
}

// An unknown option is named in the message, but a huge one only by its start.
TEST(CommandLine, NamesAnUnknownOptionByItsStartOnly) {
    struct Case {
        std::string arg;
        std::string shown;
    };
    const std::string e = "\xC3\xA9";  // one character of two bytes
    // Up to 43 bytes are shown whole, as long as 40 bytes plus the dots. In the last case the
    // two-byte character lies across byte 40, so the cut moves back to 39 rather than split it.
    const Case cases[] = {
        {"--colour", "--colour"},
        {std::string(43, 'x'), std::string(43, 'x')},
        {std::string(120000, 'x'), std::string(40, 'x') + "..."},
        {std::string(39, 'x') + e + std::string(100, 'x'), std::string(39, 'x') + "..."},
    };
    for (const Case& c : cases) {
        const char* args[] = {"dorvel", c.arg.c_str()};
        const CommandLine line = parseCommandLine(2, args);
        EXPECT_EQ(line.error, "unknown option " + c.shown + " (known: --fullscreen, --frames N, --version, --help)");
    }
}

TEST(FitWindowSize, ShrinksInProportionOnlyWhenTheScreenIsSmaller) {
    struct Case {
        WindowSize usable, fitted;
    };
    // Fractions are dropped: 1300 x 600 / 768 is 1015.6 and gives 1015. For a 1 x 1 screen the
    // height would come to 0, so a side is kept at 1 or more.
    const Case cases[] = {
        {{1920, 1050}, {1300, 768}},  // room enough: as asked
        {{1300, 768}, {1300, 768}},   // exactly
        {{1024, 600}, {1015, 600}},   // the height limits
        {{1000, 768}, {1000, 590}},   // the width limits
        {{0, 0}, {1300, 768}},        // a display that tells no size
        {{1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitWindowSize({1300, 768}, c.usable), c.fitted) << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
}  // namespace platform::app
