#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/input_events.hpp"
#include "vexo/display/stage.hpp"
#include "vexo/morvo/game_zone.hpp"
#include "vexo/morvo/morvo_world2d.hpp"

namespace morvo::core {

// The platform stage the game stage sits on: the GPU surfaces, the raw input the platform
// delivers (pointer, wheel, key releases, the pointer leaving), the pointer cursor and what the
// device tells about itself. The application shell feeds it; tests feed it by hand. It also keeps
// the one GPU world of the process, shared by every game stage built on it.
class PlatformStage {
public:
    using Id = std::uint64_t;
    using PointerListener = std::function<void(const platform::app::PointerEvent&)>;

    PlatformStage() = default;
    ~PlatformStage();
    PlatformStage(const PlatformStage&) = delete;
    PlatformStage& operator=(const PlatformStage&) = delete;

    vexo::display::Stage& displayStage() { return displayStage_; }

    // ---- Input entry: the platform calls these ------------------------------------------------
    void pointer(const platform::app::PointerEvent& event);
    // Positive when the wheel turns away from the user.
    void wheel(double delta);
    void keyUp(int keyCode);
    void pointerLeft();

    // ---- Listeners, called in subscription order ---------------------------------------------
    Id addPointerListener(PointerListener listener);
    Id addWheelListener(std::function<void(double)> listener);
    Id addKeyUpListener(std::function<void(int)> listener);
    Id addPointerLeftListener(std::function<void()> listener);
    void removeListener(Id id);

    // ---- The device ------------------------------------------------------------------------
    // The window's size in pixels and the screen's dots per inch.
    double width = 1300;
    double height = 768;
    double dpi = 96;
    // Whether the device delivers touch events (then it delivers no mouse events).
    static inline bool supportsTouchEvents = false;
    // The hand (true) or automatic (false) cursor; the shell shows it.
    std::function<void(bool hand)> onCursor;
    void setCursor(bool hand);
    bool handCursor() const { return handCursor_; }
    // Full-screen display: the state the stage asks for, and the shell's switch (none: the state
    // is only kept).
    bool fullscreen = false;
    std::function<void(bool on)> onFullscreen;
    void setFullscreen(bool on);
    // A visible error over everything (a second game stage); kept for the shell and tests.
    bool errorShown = false;

    // ---- The world -------------------------------------------------------------------------
    vexo::morvo::MorvoWorld2D* world() const { return world_.get(); }
    // Makes the world on the game zone `zone` and connects it to the pointer input.
    vexo::morvo::MorvoWorld2D& makeWorld(const vexo::geom::Rectangle& zone, unsigned frameRate);
    // The world's own copy of the game zone.
    void setWorldZone(const vexo::geom::Rectangle& zone);

private:
    enum class Kind { Pointer, Wheel, KeyUp, PointerLeft };
    struct Entry {
        Id id;
        Kind kind;
        std::shared_ptr<void> listener;
    };
    Id add(Kind kind, std::shared_ptr<void> listener);
    template <class F, class... A>
    void dispatch(Kind kind, A&&... args);

    struct Zone : vexo::morvo::IGameZone {
        vexo::geom::Rectangle rect;
        vexo::geom::Rectangle getGameZoneRect() const override { return rect; }
    };

    vexo::display::Stage displayStage_;
    std::vector<Entry> entries_;
    // Dispatches under way (a listener may cause another), and whether one removed a listener.
    int dispatching_ = 0;
    bool removedWhileDispatching_ = false;
    Id nextId_ = 1;
    bool handCursor_ = false;
    std::shared_ptr<Zone> zone_;
    std::unique_ptr<vexo::morvo::MorvoWorld2D> world_;
};

}  // namespace morvo::core
