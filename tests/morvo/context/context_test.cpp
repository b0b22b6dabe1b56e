/*
 * Checks the mobile game context from two sides: the events its tracking calls hand to a usage
 * tracker, and the state it keeps, such as context flags, the selected level, the game zone and
 * event listeners. The first test passes in a tracker that records what arrives and compares the
 * whole list in order. The second builds a context with no arguments and reads its state back
 * directly.
 */
#include "morvo/context/mobile_game_context.hpp"

#include <gtest/gtest.h>

#include "morvo/net/morvo_net.hpp"

namespace morvo::context {
namespace {

// The defaulted comparison covers the four members, so an event without a label differs from one
// whose label is an empty string.
struct Recorded {
    std::string category, action;
    std::optional<std::string> label;
    std::uint32_t value;
    bool operator==(const Recorded&) const = default;
};

class RecordingTracker : public IUsageTracker {
public:
    void trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                    std::uint32_t value) override {
        events.push_back({category, action, label, value});
    }
    std::vector<Recorded> events;
};

TEST(MobileGameContext, TracksEventsWithTheGameIdAsCategory) {
    auto tracker = std::make_shared<RecordingTracker>();
    MobileGameContext context(tracker, net::MorvoNet::game_id);
    // The id changes after construction and must still appear as the category, so the context has
    // to read this string when it tracks; a copy taken by the constructor would fail the
    // comparison.
    net::MorvoNet::game_id = "dorvel";  // filled in after the context is built, as at start-up
    context.track(TrackType::startLevel(12));
    // Fractions are treated in two ways: 14.9 arrives as 14, cut off, while the duration 62.5
    // below arrives as 63, rounded up.
    context.track(TrackType::readHelp(3, 14.9));
    context.track(TrackType::gameDuration(101, 62.5));
    context.track(TrackType::score(101, 4200));
    context.track(TrackType::fullScreen());
    EXPECT_EQ(tracker->events, (std::vector<Recorded>{{"dorvel", "startLevel", "level 12", 0},
                                                      {"dorvel", "readHelp", "page 3", 14},
                                                      {"dorvel", "gameDuration", "level 101", 63},
                                                      {"dorvel", "score", "level 101", 4200},
                                                      {"dorvel", "openFullscreen", std::nullopt, 0}}));
    // The id is static, so it is cleared to keep it out of later tests.
    net::MorvoNet::game_id.clear();
}

TEST(MobileGameContext, FlagsLevelAndZone) {
    MobileGameContext context;
    EXPECT_TRUE(context.isContext(ContextName::CONTEXT_MOBILE));
    EXPECT_TRUE(context.isContext(ContextName::CONTEXT_ANDROID));
    EXPECT_TRUE(context.isContext(ContextName::CONTEXT_IOS));
    EXPECT_FALSE(context.isContext(ContextName::CONTEXT_FACEBOOK));
    EXPECT_FALSE(context.isContext(ContextName::CONTEXT_DEV));
    // Zero must match no context; a test of the form (flags & x) == x would wrongly say yes.
    EXPECT_FALSE(context.isContext(0));
    context.addContext(ContextName::CONTEXT_DEV);
    EXPECT_TRUE(context.isContext(ContextName::CONTEXT_DEV));

    EXPECT_EQ(context.getSelectedLevel(), 0);
    context.enterLevel(112);
    EXPECT_EQ(context.getSelectedLevel(), 112);
    EXPECT_FALSE(context.isForcedPause(true));

    auto zone = std::make_shared<Rect>(Rect{0, 0, 800, 480});
    context.setGameZoneRect(zone);
    EXPECT_EQ(context.getGameZoneRect(), zone) << "the rectangle itself is kept";

    int sizeChanges = 0;
    context.addEventListener(GameContextEvent::GAME_SIZE_CHANGE, [&] { ++sizeChanges; });
    // Dispatched first as a counter-check: the size listener must ignore it, which leaves the
    // count at 1 and not 2.
    context.dispatchEvent(GameContextEvent::MENU_ENTER);
    context.dispatchEvent(GameContextEvent::GAME_SIZE_CHANGE);
    EXPECT_EQ(sizeChanges, 1);
}

}  // namespace
}  // namespace morvo::context
