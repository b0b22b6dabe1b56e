#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "platform/picture/picture.hpp"
#include "support/frames.hpp"

namespace platform::app {
class Application;
}
namespace platform::storage {
class ScopedStores;
}
namespace vexo::display {
class Node2D;
}
namespace morvo::core {
class BaseEntity;
class GameLogic;
class GameStage;
}  // namespace morvo::core
namespace morvo::net {
class Shop;
}

namespace e2e {

// The real game, booted headless from the program's own entry on the manual clock, its stores in
// a data folder of its own. Time moves only when the test steps it, 1/60 s per frame; pointer
// input goes in as window events, the way the platform delivers it.
class PlayDriver {
public:
    struct Options {
        // The window, which is the screen on the desktop, in pixels.
        int width = 1300;
        int height = 768;
        // What the device reports; 0 for the window's size.
        int screenWidth = 0;
        int screenHeight = 0;
        std::string systemLanguage = "en-GB";
        // Empty: the game's own first screen.
        app::FirstScreen firstScreen;
        // Empty: a fresh temporary folder, removed at the end. A folder given is kept, so a second
        // driver on it is the game's second start.
        std::filesystem::path dataFolder;
    };

    struct Message {
        std::string name;
        std::any data;
    };

    PlayDriver();
    explicit PlayDriver(Options options);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // ---- Time ---------------------------------------------------------------------------------
    // Frames of 1/60 s on the clock (16 or 17 ms, exact over every three).
    void step(int frames = 1);
    // As many frames as cover that many seconds.
    void advance(double seconds);
    // Steps until `done` holds (checked before each frame); false when maxFrames ran out first.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Steps until the stage exists and its first screen has started (about 0.9 s after the boot).
    void waitForStage();
    std::int64_t nowMs();
    // Called after every frame with the wall time the program took for it, in ms (null: none).
    void watchFrames(std::function<void(double wallMs)> watch) { watchFrames_ = std::move(watch); }

    // ---- Finding ------------------------------------------------------------------------------
    // The shown nodes of sprite entities built with that asset name ("sheet.animation"), and of
    // text entities showing that text, in the order the entities were made. Shown: the node and
    // all its parents are visible and it hangs in the drawn scene.
    std::vector<std::shared_ptr<vexo::display::Node2D>> findAll(const std::string& assetName) const;
    std::shared_ptr<vexo::display::Node2D> find(const std::string& assetName) const;
    std::vector<std::shared_ptr<vexo::display::Node2D>> findAllText(const std::string& text) const;
    std::shared_ptr<vexo::display::Node2D> findText(const std::string& text) const;
    // The first live entity of that kind.
    template <class Kind>
    std::shared_ptr<Kind> entity() const {
        for (const auto& e : entities()) {
            if (auto k = std::dynamic_pointer_cast<Kind>(e)) return k;
        }
        return nullptr;
    }
    // Where a node stands in the design space: the centre of its hit area, else its origin.
    static std::pair<double, double> designPointOf(const vexo::display::Node2D& node);
    static bool shown(const vexo::display::Node2D& node);

    // ---- Input, through the platform's own entry ----------------------------------------------
    // A click (press and release) on a node or at a design-space point, then one frame.
    void tap(const std::shared_ptr<vexo::display::Node2D>& node);
    void tapAt(double designX, double designY);
    // The pointer moves to a design-space point without a button, then one frame.
    void pointAt(double designX, double designY);
    // A key pressed or released (platform key code, e.g. platform::app::kKeySpace), then one frame.
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    // The window loses (false) or regains (true) the foreground, then one frame.
    void setActive(bool active);
    // Taps made since the boot.
    std::uint64_t taps() const { return taps_; }
    // The window pixel of a design-space point.
    std::pair<int, int> pixelOf(double designX, double designY) const;

    // ---- Messages on the bus, from the boot on ------------------------------------------------
    const std::vector<Message>& messages() const { return *messages_; }
    int count(const std::string& name) const;
    void clearMessages() { messages_->clear(); }

    // ---- Frames -------------------------------------------------------------------------------
    // The last presented frame.
    platform::picture::Picture frame();
    // Saved as <test-output>/<name>.png; returns the path.
    std::string saveFrame(const std::string& name);

    // ---- The game -----------------------------------------------------------------------------
    morvo::core::GameStage& stage() const;
    bool hasStage() const;
    std::shared_ptr<morvo::core::GameLogic> screen() const;
    morvo::net::Shop& shop() const;
    app::GameApp& game() { return *game_; }
    platform::app::Application& application() { return *application_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The lines the stores reported since the boot (a file moved aside, a save that failed, ...).
    const std::vector<std::string>& storeReports() const { return *storeReports_; }
    const std::vector<std::shared_ptr<morvo::core::BaseEntity>>& entities() const;

private:
    static void resetProcessState();

    Options options_;
    std::filesystem::path dataFolder_;
    bool ownFolder_ = false;
    std::unique_ptr<testsupport::FrameStepper> time_;
    std::unique_ptr<platform::storage::ScopedStores> stores_;
    std::unique_ptr<platform::app::Application> application_;
    std::unique_ptr<app::GameApp> game_;
    std::shared_ptr<std::vector<Message>> messages_ = std::make_shared<std::vector<Message>>();
    std::shared_ptr<std::vector<std::string>> storeReports_ = std::make_shared<std::vector<std::string>>();
    int frame_ = 0;
    std::uint64_t taps_ = 0;
    std::function<void(double)> watchFrames_;
};

}  // namespace e2e
