#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/input_events.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/display/stage.hpp"
#include "vexo/events/node_event.hpp"
#include "vexo/geom/matrix4.hpp"
#include "vexo/geom/rectangle.hpp"
#include "vexo/utils/stats_object.hpp"

namespace platform::gpu {
class Context;
}

namespace vexo::display {

// Owns the use of one GPU surface of the stage: sets the context up, notices a new device after a
// loss, maps pointer input into the scene and runs a frame (clear, step, recover, draw, present).
class World2D {
public:
    static constexpr const char* RENDER_MODE_AUTO = "auto";
    static constexpr const char* PROFILE_BASELINE_CONSTRAINED = "baselineConstrained";

    explicit World2D(std::string renderMode = RENDER_MODE_AUTO, unsigned frameRate = 60,
                     std::optional<geom::Rectangle> bounds = std::nullopt, unsigned stageID = 0,
                     std::string renderProfile = PROFILE_BASELINE_CONSTRAINED);
    virtual ~World2D();
    World2D(const World2D&) = delete;
    World2D& operator=(const World2D&) = delete;

    // The world joins the stage: takes the surface's context (or requests one) and starts
    // listening to the pointer. The stage must outlive the world.
    virtual void addedToStage(Stage& stage);
    virtual void setActiveScene(std::shared_ptr<Scene2D> scene);
    virtual void start() { wakeUp(); }
    virtual void pause() { isPaused = true; }
    virtual void resume() { isPaused = false; }
    // Frames run only through the owner's calls; sleeping also shows one cleared frame.
    virtual void sleep();
    virtual void wakeUp() {}
    virtual void dispose();

    // A ready notice each time a context has been set up (the first one and every one after a loss).
    using ReadyListener = std::function<void()>;
    std::uint64_t addReadyListener(ReadyListener listener);
    void removeReadyListener(std::uint64_t id);

    // The platform's pointer entry: records the stage pointer position and routes the event.
    void onPointerEvent(const platform::app::PointerEvent& event);
    // The stage handlers: they read the stage's current pointer position.
    virtual void mouseEventHandler(events::NodeEventKind kind);
    virtual void touchEventHandler(events::NodeEventKind kind, int touchPointID);

    std::string renderMode;
    std::string renderProfile;
    unsigned frameRate;
    std::optional<geom::Rectangle> bounds;
    unsigned stageID;
    std::shared_ptr<Camera2D> camera;
    bool isPaused = false;
    double lastFramesTime = 0;
    bool enableErrorChecking = false;
    unsigned antialiasing = 0;
    bool deviceInitialized = false;
    bool deviceWasLost = false;
    double stageWidth = 0;
    double stageHeight = 0;
    std::weak_ptr<Node2D> topMostMouseNode;
    geom::Vector4 mousePosition{0, 0, 0, 1};
    utils::StatsObject statsObject;

    const std::shared_ptr<Scene2D>& scene() const { return scene_; }
    platform::gpu::Context* context() const;
    Stage* stage() const { return stage_; }

protected:
    virtual void contextReady();
    virtual void contextError(const std::string& why);
    virtual void resizeStage();
    virtual void mainLoop();
    void dispatchReady();

    Stage* stage_ = nullptr;
    platform::gpu::Context* context_ = nullptr;
    std::weak_ptr<platform::gpu::Context> contextAlive_;
    std::shared_ptr<Scene2D> scene_;

private:
    void handlePointer(events::NodeEventKind kind, bool isTouch, int touchPointID);
    void releaseContext();

    struct ReadyEntry {
        std::uint64_t id;
        std::shared_ptr<ReadyListener> listener;
    };
    std::vector<ReadyEntry> readyListeners_;
    std::uint64_t nextReadyId_ = 1;
};

}  // namespace vexo::display
