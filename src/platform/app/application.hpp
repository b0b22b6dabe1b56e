#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/frame_pacer.hpp"
#include "platform/app/input_events.hpp"
#include "platform/app/input_router.hpp"
#include "platform/app/one_shot_timers.hpp"
#include "platform/gpu/gles_context.hpp"

struct SDL_Window;
struct SDL_Cursor;

namespace platform::app {

struct AppOptions {
    int width = 1300;  // the desktop window, landscape
    int height = 768;
    bool fullscreen = false;  // the whole screen instead
    std::string title = "Dorvel";
    // The window shrinks, in proportion, to fit a smaller screen's usable area (the program's
    // window; the tests keep the size they ask for).
    bool fitScreen = false;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The asked size when it fits in the usable area, else the largest size of its proportions that
// does (no side below 1 pixel); an area of no size fits anything.
WindowSize fitWindowSize(WindowSize asked, WindowSize usable);

enum class Cursor : std::uint8_t { Auto, Hand };

struct ScreenInfo {
    int width = 0;  // the display's resolution in pixels
    int height = 0;
    float dpi = 96.0f;  // 96 when the display does not say
};

// The application runtime on SDL2: one window with a GPU context (not yet requested), the event
// loop, frame events paced to 60 Hz that dispatch platform::frames(), input through one set of
// handlers, one-shot timers, the cursor, and what the device tells about itself.
// Only one may exist at a time.
class Application {
public:
    // Raises platform::Error with a clear text when there is no display (unless
    // SDL_VIDEODRIVER names the offscreen driver) or the window cannot be opened.
    explicit Application(const AppOptions& options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    gpu::Context& gpu() { return *gpu_; }
    InputHandlers& handlers() { return handlers_; }
    OneShotTimers& timers() { return timers_; }

    // Runs frames at 60 Hz until the window is closed, quit() is called or, when maxFrames is
    // above 0, that many frames ran. Exceptions of frame listeners and handlers pass through.
    void run(std::uint64_t maxFrames = 0);
    // One turn without pacing (for tests on the manual clock): events, due timers, one frame
    // event. Returns false once quitting was asked.
    bool step();
    void quit() { quitRequested_ = true; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Finger events (touch) or mouse events, fixed at start from the devices present.
    bool touchSupported() const { return router_.touchMode(); }
    bool active() const { return router_.active(); }
    void setCursor(Cursor cursor);
    int windowWidth() const;  // drawable pixels
    int windowHeight() const;
    ScreenInfo screen() const;
    // The system's preferred language as "ll" or "ll-CC" (e.g. "fr-FR"); "en" when unknown.
    static std::string systemLanguage();
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    static std::string videoDriver();

private:
    WindowMetrics metrics() const;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<gpu::GlesContext> gpu_;
    InputHandlers handlers_;
    InputRouter router_;
    OneShotTimers timers_;
    FramePacer pacer_;
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    Cursor cursor_ = Cursor::Auto;
    bool quitRequested_ = false;
    std::uint64_t frameCount_ = 0;
};

}  // namespace platform::app
