/*
 * Opens the SDL window with its GL context and turns SDL events, due timers and frame ticks into
 * calls on the program. The constructor starts video, builds the router with the touch mode found
 * there, then makes the window and the context on it; the destructor releases the context before
 * the window and stops video last. run() waits for the pacer and repeats step(), which does one
 * turn of events, timers and a frame. Both watch quitRequested_, set by quit() or by an event the
 * router answers with true.
 */
#include "platform/app/application.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/base/error.hpp"
#include "platform/base/frame_source.hpp"

namespace platform::app {

namespace {

// A null name counts as not offscreen, which covers an unset environment variable as well as SDL
// reporting no driver.
bool offscreenDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// One touch screen is enough. Indirect devices such as trackpads do not count, as their positions
// are not places in the window.
bool hasDirectTouch() {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    }
    return false;
}

// Starts SDL video before the router is built, since the touch mode depends on the devices.
bool startVideo() {
    // GLES through EGL on X11 as on Wayland and headless, so one GL library serves them all.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // One pointer family only: SDL must not make mouse events from touches or the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw Error(std::string("no display: ") + SDL_GetError() +
                    " (set SDL_VIDEODRIVER=offscreen to run without a display)");
    }
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    // An invisible driver is accepted only if the environment named one. With the variable unset
    // and SDL on "offscreen", the game would run unseen, so this raises an error instead.
    if (offscreenDriver(SDL_GetCurrentVideoDriver()) && !offscreenDriver(wanted)) {
        // Video is stopped by hand because the Application destructor does not run when its
        // constructor throws.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Error("no display found (set SDL_VIDEODRIVER=offscreen to run without a display)");
    }
    return hasDirectTouch();
}

// The counter starts at an arbitrary point, so these milliseconds are good for differences, not as
// a time of day.
double wallMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowSize fitWindowSize(WindowSize asked, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0) return asked;
    if (asked.width <= usable.width && asked.height <= usable.height) return asked;
    // The tighter side decides. Asking 1300x768 in an area of 650x700 gives ratios 0.5 and about
    // 0.91, so the window becomes 650x384.
    const double scale = std::min(static_cast<double>(usable.width) / asked.width,
                                  static_cast<double>(usable.height) / asked.height);
    return {std::max(1, static_cast<int>(asked.width * scale)), std::max(1, static_cast<int>(asked.height * scale))};
}

// handlers_ is declared before router_, so it is already constructed when the router receives it;
// moving the members would break that.
Application::Application(const AppOptions& options) : router_(handlers_, startVideo()) {
    // SDL reads the GL attributes while creating the window, so they must be set before that.
    gpu::GlesContext::prepareWindowAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowSize size{options.width, options.height};
    // A window larger than the screen opens partly off it, with the game's edges (and buttons) out
    // of reach: it opens smaller instead, the game scaling to it as to any screen.
    SDL_Rect usable;
    // If the query fails, usable stays unset and must not be read; the asked size is then kept.
    if (options.fitScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = fitWindowSize(size, {usable.w, usable.h});
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!window_) {
        // The message is copied first, since stopping the subsystem could change what
        // SDL_GetError() returns.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Error("cannot open the game window: " + why);
    }
    gpu_ = std::make_unique<gpu::GlesContext>(window_);
}

Application::~Application() {
    // The context was made on this window, so it has to go while the window still exists.
    gpu_.reset();
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window size is in screen units and drawable size in pixels; the two can differ on a high-density
// display.
WindowMetrics Application::metrics() const {
    WindowMetrics m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    m.drawableWidth = gpu_->drawableWidth();
    m.drawableHeight = gpu_->drawableHeight();
    return m;
}

bool Application::step() {
    SDL_Event event;
    WindowMetrics m = metrics();
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The context handles the new size before the metrics are read again, so this event
            // and the later ones of the turn are routed with current sizes.
            gpu_->limitWindow();
            m = metrics();
        }
        if (router_.route(event, m)) quitRequested_ = true;
    }
    timers_.runDue();
    // A quit from an event or a timer ends the turn here, with no frame counted or dispatched. The
    // flag is read again at the end because a frame listener may call quit().
    if (quitRequested_) return false;
    ++frameCount_;
    frames().dispatch();
    return !quitRequested_;
}

void Application::run(std::uint64_t maxFrames) {
    while (!quitRequested_) {
        const double delay = pacer_.delayBefore(wallMs());
        // SDL_Delay takes whole milliseconds: a wait of 7.8 becomes 7, and one below 1 is skipped.
        if (delay >= 1.0) SDL_Delay(static_cast<Uint32>(delay));
        if (!step()) break;
        if (maxFrames > 0 && frameCount_ >= maxFrames) break;
    }
}

void Application::setCursor(Cursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    // The slot is a reference to the member, so each system cursor is created at its first use and
    // kept for the destructor to free.
    SDL_Cursor*& slot = cursor == Cursor::Hand ? handCursor_ : arrowCursor_;
    if (!slot) slot = SDL_CreateSystemCursor(cursor == Cursor::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (slot) SDL_SetCursor(slot);  // a display without cursors keeps its own
}

int Application::windowWidth() const { return metrics().drawableWidth; }

int Application::windowHeight() const { return metrics().drawableHeight; }

ScreenInfo Application::screen() const {
    ScreenInfo info;
    // SDL gives a negative index on failure, which becomes display 0.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        info.width = mode.w;
        info.height = mode.h;
    } else {
        info.width = windowWidth();
        info.height = windowHeight();
    }
    float ddpi = 0;
    // A failed or zero reading leaves the default dpi of ScreenInfo in place.
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) info.dpi = ddpi;
    return info;
}

std::string Application::systemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        // SDL ends the list with an entry whose language is null, so an empty list can be read
        // here and falls through to "en".
        if (locales[0].language) {
            code = locales[0].language;
            if (locales[0].country) code += std::string("-") + locales[0].country;
        }
        // The strings belong to this allocation, so code had to copy them before the release.
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    return "en";
}

std::string Application::videoDriver() {
    const char* name = SDL_GetCurrentVideoDriver();
    // The name is null while video is not started, and a std::string cannot be built from null.
    return name ? name : "";
}

}  // namespace platform::app
