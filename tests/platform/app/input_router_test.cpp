/*
 * Feeds hand-built SDL events to InputRouter::route and compares the calls that reach the
 * InputHandlers with the expected ones. The small builders fill in just the fields a test needs
 * and leave the rest zero. The fixture gathers pointer events in one list and holds a manual
 * clock, so the length of a press is exact. The flag given to the router picks mouse or touch
 * mode, and each mode must drop the other's pointer events. Handlers are set before the router is
 * built.
 */
#include "platform/app/input_router.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/clock.hpp"

namespace platform::app {
namespace {

// A HiDPI-like window: 100 x 50 units drawn on 200 x 100 pixels.
const WindowMetrics kMetrics{100, 50, 200, 100};

// A `which` of 0 stands for an ordinary mouse, while SDL_TOUCH_MOUSEID marks an event SDL made
// from a touch. x and y are in window units, not pixels.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's window units. Calls
// that leave out the id all mean the same finger.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        handlers.pointer = [this](const PointerEvent& e) { events.push_back(e); };
    }
    std::vector<PointerKind> kinds() const {
        std::vector<PointerKind> out;
        for (const PointerEvent& e : events) out.push_back(e.kind);
        return out;
    }

    platform::ScopedManualClock clock{1000};
    InputHandlers handlers;
    std::vector<PointerEvent> events;
};

TEST_F(InputRouterTest, MouseGivesMouseKindsInDrawablePixels) {
    InputRouter router(handlers, false);
    router.route(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kMetrics);
    router.route(mouseMove(30, 40), kMetrics);
    router.route(mouseButton(SDL_MOUSEBUTTONUP, 30, 40), kMetrics);
    router.route(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kMetrics);         // not the finger
    router.route(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kMetrics);  // made from a touch
    router.route(finger(SDL_FINGERDOWN, 0.5f, 0.5f), kMetrics);  // touch ignored in mouse mode
    ASSERT_EQ(kinds(), (std::vector<PointerKind>{PointerKind::MouseDown, PointerKind::MouseMove, PointerKind::MouseUp}));
    // 10 of 100 units across 200 pixels is 20, and 20 of 50 units down 100 pixels is 40.
    EXPECT_DOUBLE_EQ(events[0].x, 20);
    EXPECT_DOUBLE_EQ(events[0].y, 40);
    EXPECT_EQ(events[0].touchId, 0);
}

TEST_F(InputRouterTest, TouchFollowsOneFingerAndMakesTapsOfShortStillPresses) {
    InputRouter router(handlers, true);
    router.route(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kMetrics);  // mouse ignored in touch mode
    router.route(finger(SDL_FINGERDOWN, 0.25f, 0.5f), kMetrics);
    router.route(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), kMetrics);  // a second finger: ignored
    // 0.01 of the 200 px width moves the finger by 2 px, too little to spoil the tap.
    router.route(finger(SDL_FINGERMOTION, 0.26f, 0.5f), kMetrics);
    (*clock).advance(InputRouter::kTapMaxMs);
    router.route(finger(SDL_FINGERUP, 0.26f, 0.5f, 8), kMetrics);  // not the followed finger
    // The clock has moved by exactly kTapMaxMs, so this is the longest press that still makes a
    // tap.
    router.route(finger(SDL_FINGERUP, 0.26f, 0.5f), kMetrics);
    ASSERT_EQ(kinds(), (std::vector<PointerKind>{PointerKind::TouchBegin, PointerKind::TouchMove, PointerKind::TouchEnd,
                                                 PointerKind::TouchTap}));
    EXPECT_DOUBLE_EQ(events[0].x, 50);
    EXPECT_DOUBLE_EQ(events[0].y, 50);
    EXPECT_EQ(events[3].touchId, events[0].touchId);

    // No motion event is sent, so the travel shows only in where the finger is lifted: from 0.25
    // to 0.36 is 22 px and no tap, to 0.34 is 18 px and a tap. 301 ms is too long even without
    // travel.
    struct Press {
        std::int64_t ms;
        float endX;
        bool tap;
    };
    // 20 px of travel is 0.1 of the 200 px width.
    for (const Press& p : {Press{301, 0.25f, false}, Press{10, 0.36f, false}, Press{10, 0.34f, true}}) {
        events.clear();
        router.route(finger(SDL_FINGERDOWN, 0.25f, 0.5f), kMetrics);
        (*clock).advance(p.ms);
        router.route(finger(SDL_FINGERUP, p.endX, 0.5f), kMetrics);
        // TouchBegin and TouchEnd come either way; a tap adds a third event.
        EXPECT_EQ(events.size(), p.tap ? 3u : 2u) << p.ms << " ms to " << p.endX;
        EXPECT_NE(events[0].touchId, 0) << "each press is a new touch point";
    }
}

TEST_F(InputRouterTest, ActivationKeysLeavingAndQuit) {
    std::vector<bool> activations;
    std::vector<int> keys;
    int left = 0;
    handlers.activation = [&](bool a) { activations.push_back(a); };
    handlers.keyUp = [&](int k) { keys.push_back(k); };
    handlers.pointerLeft = [&] { ++left; };
    InputRouter router(handlers, false);

    router.route(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kMetrics);
    router.route(windowEvent(SDL_WINDOWEVENT_MINIMIZED), kMetrics);  // already inactive: no second notice
    router.route(windowEvent(SDL_WINDOWEVENT_RESTORED), kMetrics);
    router.route(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), kMetrics);
    EXPECT_EQ(activations, (std::vector<bool>{false, true}));

    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_SPACE;
    router.route(key, kMetrics);
    // A release flagged as a repeat gives no second entry, and neither does the key press sent
    // after it.
    key.key.repeat = 1;
    router.route(key, kMetrics);
    key.type = SDL_KEYDOWN;
    key.key.repeat = 0;
    router.route(key, kMetrics);
    EXPECT_EQ(keys, (std::vector<int>{kKeySpace}));

    router.route(windowEvent(SDL_WINDOWEVENT_LEAVE), kMetrics);
    EXPECT_EQ(left, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The result tells the caller whether to quit, so an ordinary event must give false.
    EXPECT_TRUE(router.route(quit, kMetrics));
    EXPECT_FALSE(router.route(mouseMove(1, 1), kMetrics));
}

TEST_F(InputRouterTest, WheelIsPositiveAwayFromTheUserWhateverTheDevicesDirection) {
    std::vector<double> deltas;
    handlers.wheel = [&](double d) { deltas.push_back(d); };
    for (const bool touch : {false, true}) {
        InputRouter router(handlers, touch);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The integer y field stays 0, so the deltas can come only from preciseY.
        e.wheel.preciseY = 1.5f;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        router.route(e, kMetrics);
        e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
        router.route(e, kMetrics);
        // With no vertical part the handler must not be called at all; a delta of 0 would lengthen
        // the list.
        e.wheel.preciseY = 0;  // a sideways turn only
        e.wheel.preciseX = 2;
        router.route(e, kMetrics);
    }
    EXPECT_EQ(deltas, (std::vector<double>{1.5, -1.5, 1.5, -1.5}));
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace platform::app
