#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/game_stage_base.hpp"
#include "morvo/core/platform_stage.hpp"
#include "platform/base/frame_source.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/geom/rectangle.hpp"
#include "vexo/morvo/node2d_clip.hpp"

namespace morvo::overlay {
class OverlayBase;
class OverlayStatus;
}  // namespace morvo::overlay

namespace morvo::core {

// The stage of the application: picks the image density, fixes the part of the 1300 x 768 design
// space the screen shows, builds the scene with its content and overlay layers once the GPU world
// is ready, runs the frame loop with its smoothed delta and counted pause, keeps the overlay
// registry, and changes screens through the transition overlay.
class GameStage : public GameStageBase {
public:
    static constexpr double PERFECT_FRAME_DURATION = 1000.0 / 60;
    // The measured frame ratio is clamped to this range before it is smoothed.
    static constexpr double MIN_FRAME_RATIO = 0.25;
    static constexpr double MAX_FRAME_RATIO = 4;
    static constexpr double DELTA_SMOOTHING = 1.0 / 100;
    // Sent when SCREEN_RECT changes after the stage is built.
    static constexpr const char* SCREEN_RECT_CHANGE = "screenRectChange";
    // SCREEN_RECT (inherited) is set here once the density is known.

    struct DpiTier {
        std::string name;
        double width = 0;
    };

    // Needs the platform context (`GameContext::api`) with its game zone. `beforeStart` runs once
    // the stage is whole and before the first screen starts, even when the GPU world is ready
    // at once: what the start-up registers then (fonts, overlays) is there for the first screen.
    GameStage(PlatformStage& host, std::shared_ptr<GameLogic> firstScreen, std::function<void()> beforeStart = {});
    ~GameStage() override;

    // The stage built last, or null.
    static GameStage* getInstance();
    // The content layer of the stage; screens add their nodes to it.
    static std::shared_ptr<vexo::morvo::Node2DClip> getClip();
    // The platform stage, for raw pointer and wheel input.
    static PlatformStage* getStage();

    void changeGame(std::shared_ptr<GameLogic> next);
    void setOverlayStatus(const overlay::OverlayStatus& status);
    void addOverlay(std::shared_ptr<overlay::OverlayBase> overlay);
    // Whether an overlay drawn above this one hides the whole view, so nothing of it can be seen.
    bool hiddenByOverlayAbove(const overlay::OverlayBase& overlay) const;
    void updateSize();
    void displayHandCursor(bool on) { isOnButton_ = on; }
    void pause();
    void resume();
    // True whenever frame calls are off, a screen change included.
    bool isPaused() const { return !callOnFrame_; }
    const std::shared_ptr<vexo::morvo::Node2DClip>& getContainerSprite() const { return container_; }
    const std::shared_ptr<vexo::morvo::Node2DClip>& getOverlaySprite() const { return overlay_; }
    // Switch the platform stage between full-screen and normal display; nothing in the game calls them.
    void toggleFullscreen() { host_.setFullscreen(!host_.fullscreen); }
    void quitFullscreen() { host_.setFullscreen(false); }

    const DpiTier& goodDPI() const { return goodDPI_; }
    double delta() const { return delta_; }
    std::uint32_t pauseCount() const { return pauseCount_; }
    const std::shared_ptr<vexo::display::Scene2D>& scene() const { return scene_; }
    vexo::morvo::MorvoWorld2D* world() const { return host_.world(); }
    // Design units per window pixel, as the world maps the pointer (1 before the world is fitted).
    double designUnitsPerPixel() const;

    // The tiers in the order they are tried.
    static const std::vector<DpiTier>& tiers();
    // The first present tier at least as wide as the zone, else the widest present one.
    static DpiTier chooseTier(double zoneWidth);

private:
    void onWorldReady();
    void onFrame();
    void switchGame(std::shared_ptr<GameLogic> next);
    bool hasOverlay(const std::string& type) const;
    vexo::geom::Rectangle gameZone() const;

    PlatformStage& host_;
    std::shared_ptr<vexo::display::Scene2D> scene_;
    std::shared_ptr<vexo::morvo::Node2DClip> container_;
    std::shared_ptr<vexo::morvo::Node2DClip> overlay_;
    double lastTime_ = 0;
    bool isOnButton_ = false;
    bool callOnFrame_ = true;
    bool mouseIsOnStage_ = true;
    DpiTier goodDPI_;
    double delta_ = 1;
    std::uint32_t pauseCount_ = 0;
    std::vector<std::shared_ptr<overlay::OverlayBase>> overlays_;
    bool lastForcedPauseStatus_ = false;

    bool constructing_ = true;
    bool readyPending_ = false;
    std::uint64_t readyListener_ = 0;
    std::vector<PlatformStage::Id> hostListeners_;
    platform::FrameSubscription frames_;
    // Callbacks handed out (transition, context notices) hold it weakly: none outlives the stage.
    std::shared_ptr<GameStage*> alive_;
    // A screen change asked for while one is being switched waits for the end of that one.
    bool switching_ = false;
    std::shared_ptr<GameLogic> pendingChange_;

    static GameStage* instance_;
};

}  // namespace morvo::core
