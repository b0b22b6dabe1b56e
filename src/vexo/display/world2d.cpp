/*
 * Ties one GPU surface of a stage to a scene and a camera, from taking the context to the last
 * cleared frame. Joining the stage installs the context's handlers, and each ready notice sizes
 * the surface, hands the stage and camera to the scene and tells the listeners. A second ready
 * notice marks the device as lost, and the next frame that draws rebuilds the GPU state before
 * drawing. Pointer events take a separate path: the position is stored on the stage, mapped to the
 * -1..1 range, searched for in the scene and sent to the nodes as events.
 */
#include "vexo/display/world2d.hpp"

#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"
#include "platform/gpu/context.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace vexo::display {

using events::NodeEvent;
using events::NodeEventKind;

// The camera starts at 1 by 1 as a placeholder; resizeStage gives it its size once a context is
// ready. No GPU work happens before addedToStage.
World2D::World2D(std::string mode, unsigned rate, std::optional<geom::Rectangle> rect, unsigned surface,
                 std::string profile)
    : renderMode(std::move(mode)),
      renderProfile(std::move(profile)),
      frameRate(rate),
      bounds(rect),
      stageID(surface),
      camera(std::make_shared<Camera2D>(1, 1)) {}

World2D::~World2D() {
    releaseContext();
    // The scene outlives the world only in its owner's hands; it leaves the drawn tree here, so no
    // node keeps a stage or camera of a dead world.
    if (scene_) scene_->setStageAndCamRef(nullptr, nullptr);
}

// context_ is a bare pointer, so the weak reference decides whether it may still be used. Callers
// must expect null, both before addedToStage and after the context is gone.
platform::gpu::Context* World2D::context() const { return contextAlive_.expired() ? nullptr : context_; }

void World2D::addedToStage(Stage& stage) {
    stage_ = &stage;
    stage.frameRate = frameRate;
    platform::gpu::Context* surface = stage.surface(stageID);
    // Stage::surface gives null for an id of 4 or more as well as for an unset slot, and both end
    // here.
    if (!surface) throw platform::Error("the stage has no GPU surface " + std::to_string(stageID));
    context_ = surface;
    contextAlive_ = surface->weakRef();
    // Listen to later devices too, so that a loss on a context taken ready still recovers.
    surface->setReadyHandler([this] { contextReady(); });
    // Both handlers are in place before request, so its answer cannot be missed. They capture
    // this, which is why releaseContext must clear them before the world goes.
    surface->setErrorHandler([this](const std::string& why) { contextError(why); });
    if (surface->isReady()) {
        contextReady();
    } else {
        // Setup continues in contextReady when the context reports itself ready.
        surface->request();
    }
}

void World2D::contextReady() {
    platform::gpu::Context* ctx = context();
    if (!ctx) return;
    ctx->setErrorChecking(enableErrorChecking);
    resizeStage();
    // The first notice only sets deviceInitialized; each later one means a new device without the
    // old resources. The rebuilding waits for mainLoop, which does it just before drawing.
    if (deviceInitialized) deviceWasLost = true;
    deviceInitialized = true;
    // A scene set before the world joined the stage was given a null stage, so it gets the real
    // one here.
    if (scene_) scene_->setStageAndCamRef(stage_, camera);
    // Listeners come last, so they find the back buffer and camera already sized.
    dispatchReady();
}

void World2D::contextError(const std::string& why) {
    throw platform::Error(
        "The GPU context cannot be created: the application must be configured for direct GPU rendering (" + why +
        ")");
}

void World2D::resizeStage() {
    platform::gpu::Context* ctx = context();
    if (!ctx || !ctx->isReady()) return;
    // Bounds of 10, 20, 300, 200 put a 300 by 200 buffer at 10, 20; without bounds the surface
    // fills the drawable from 0, 0.
    const geom::Rectangle rect =
        bounds ? *bounds : geom::Rectangle{0, 0, double(ctx->drawableWidth()), double(ctx->drawableHeight())};
    ctx->setSurfacePosition(rect.x, rect.y);
    ctx->configureBackBuffer(static_cast<int>(rect.width), static_cast<int>(rect.height));
    camera->resizeCameraStage(rect.width, rect.height);
}

void World2D::setActiveScene(std::shared_ptr<Scene2D> scene) {
    // The old scene is detached before the new one is attached, so setting the same scene again
    // makes it leave and rejoin. A null scene just leaves the world empty.
    if (scene_) scene_->setStageAndCamRef(nullptr, nullptr);
    scene_ = std::move(scene);
    if (scene_) scene_->setStageAndCamRef(stage_, camera);
}

// Times are in seconds: frames 16 ms apart give a delta of 0.016. Pausing skips only the step, so
// a paused scene is still drawn.
void World2D::mainLoop() {
    const double now = static_cast<double>(platform::clock().nowMs()) * 0.001;
    const double delta = now - lastFramesTime;
    platform::gpu::Context* ctx = context();
    if (scene_ && ctx && ctx->isReady()) {
        // Held for the frame, so a handler that replaces the scene cannot free it mid-walk.
        std::shared_ptr<Scene2D> scene = scene_;
        std::shared_ptr<Camera2D> cam = camera;
        ctx->clear(static_cast<float>(scene->br), static_cast<float>(scene->bg), static_cast<float>(scene->bb), 1);
        if (!isPaused) scene->stepNode(delta, now);
        if (deviceWasLost) {
            // Recovery must precede drawNode, which would otherwise use resources of the lost
            // device.
            materials::shader::ShaderCache::getInstance().handleDeviceLoss();
            scene->handleDeviceLoss();
            deviceWasLost = false;
        }
        // Drawing adds to these counts, so they start at zero each frame.
        statsObject.totalTris = 0;
        statsObject.totalDrawCalls = 0;
        scene->drawNode(*ctx, *cam, false, statsObject);
        ctx->present();
    }
    // Updated even when nothing was drawn, so the first delta after a wait for the context does
    // not cover the whole wait.
    lastFramesTime = now;
}

void World2D::sleep() {
    wakeUp();
    platform::gpu::Context* ctx = context();
    if (ctx && ctx->isReady()) {
        // Without a scene the cleared frame is black.
        const double r = scene_ ? scene_->br : 0, g = scene_ ? scene_->bg : 0, b = scene_ ? scene_->bb : 0;
        ctx->clear(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1);
        ctx->present();
    }
}

// Can be called twice: after the first call context() is null and the handlers are left alone. The
// destructor relies on this when dispose has already run.
void World2D::releaseContext() {
    if (platform::gpu::Context* ctx = context()) {
        ctx->setReadyHandler(nullptr);
        ctx->setErrorHandler(nullptr);
    }
    context_ = nullptr;
    contextAlive_.reset();
}

void World2D::dispose() {
    pause();
    // The last frame needs both the context and the scene's colours, so it comes before either is
    // let go.
    sleep();
    materials::shader::ShaderCache::getInstance().dispose();
    releaseContext();
    stage_ = nullptr;
    if (scene_) {
        // Moved out first, so scene_ is already null while the scene disposes itself, and the
        // destructor has nothing left to detach.
        std::shared_ptr<Scene2D> scene = std::move(scene_);
        scene->dispose();
    }
}

std::uint64_t World2D::addReadyListener(ReadyListener listener) {
    // Ids start at 1 and are not reused, so a stale id cannot remove a later listener.
    const std::uint64_t id = nextReadyId_++;
    readyListeners_.push_back({id, std::make_shared<ReadyListener>(std::move(listener))});
    return id;
}

void World2D::removeReadyListener(std::uint64_t id) {
    std::erase_if(readyListeners_, [id](const ReadyEntry& e) { return e.id == id; });
}

void World2D::dispatchReady() {
    // A copy: listeners may subscribe or unsubscribe while they are told.
    const std::vector<ReadyEntry> listeners = readyListeners_;
    // The copy shares each callable, so a listener that removes itself stays alive until it
    // returns. One removed by an earlier listener is still called this round; one added waits for
    // the next.
    for (const auto& e : listeners) (*e.listener)();
}

// ---- Pointer ---------------------------------------------------------------------------------

void World2D::onPointerEvent(const platform::app::PointerEvent& event) {
    if (!stage_) return;
    // Stored before the switch because the handlers read the position from the stage, not from the
    // event.
    stage_->mouseX = event.x;
    stage_->mouseY = event.y;
    using platform::app::PointerKind;
    switch (event.kind) {
        case PointerKind::MouseDown: mouseEventHandler(NodeEventKind::MouseDown); break;
        case PointerKind::MouseMove: mouseEventHandler(NodeEventKind::MouseMove); break;
        case PointerKind::MouseUp: mouseEventHandler(NodeEventKind::MouseUp); break;
        case PointerKind::TouchTap: touchEventHandler(NodeEventKind::TouchTap, event.touchId); break;
        case PointerKind::TouchBegin: touchEventHandler(NodeEventKind::TouchBegin, event.touchId); break;
        case PointerKind::TouchMove: touchEventHandler(NodeEventKind::TouchMove, event.touchId); break;
        case PointerKind::TouchEnd: touchEventHandler(NodeEventKind::TouchEnd, event.touchId); break;
    }
}

void World2D::mouseEventHandler(NodeEventKind kind) { handlePointer(kind, false, 0); }

void World2D::touchEventHandler(NodeEventKind kind, int touchPointID) { handlePointer(kind, true, touchPointID); }

void World2D::handlePointer(NodeEventKind kind, bool isTouch, int touchPointID) {
    if (!scene_ || !scene_->mouseEnabled || !stage_ || !camera) return;
    // Before the first design-space fitting there is no mapping: nothing can be hit, and nodes
    // keep their last pointer position instead of taking one divided by zero.
    if (stageWidth <= 0 || stageHeight <= 0) return;
    platform::gpu::Context* ctx = context();
    // Makes the position relative to the surface, which bounds may have moved away from the
    // stage's corner.
    const double px = stage_->mouseX - (ctx ? ctx->surfaceX() : 0);
    const double py = stage_->mouseY - (ctx ? ctx->surfaceY() : 0);
    // Maps pixels to -1..1 with y pointing up. On an 800 by 600 stage, pointer 600, 150 gives x =
    // 200 / 800 * 2 = 0.5 and y = -(-150 / 600 * 2) = 0.5.
    mousePosition = {(px - stageWidth / 2) / stageWidth * 2, -((py - stageHeight / 2) / stageHeight * 2), 0, 1};

    std::shared_ptr<Scene2D> scene = scene_;
    PointerSearch search;
    Node2D* found = scene->processMouseEvent(mousePosition, kind, camera->getViewProjectionMatrix(true), isTouch,
                                             touchPointID, search);
    // Holds the node through the dispatches below, since a handler may drop the last other
    // reference to it.
    Node2D::Ptr hit = found ? found->weak_from_this().lock() : nullptr;
    std::vector<NodeEvent> queue;
    // Copied, so handlers that cause changes to the node's own list do not disturb the loop below.
    if (hit) queue = hit->mouseEvents;

    // The out events the search owed, now that the search is over and the tree may change.
    for (const auto& out : search.outs) {
        // A node destroyed by an earlier handler is skipped.
        if (Node2D::Ptr node = out.node.lock()) node->dispatchEvent(out.event);
    }
    if (!hit) return;
    const NodeEventKind over = isTouch ? NodeEventKind::TouchOver : NodeEventKind::MouseOver;
    for (const NodeEvent& e : queue) {
        if (e.kind == over) {
            // The node last on top hears its out event before the new one hears its over event.
            // The hit's flag is set after that dispatch, so it ends up true even when both are the
            // same node.
            if (Node2D::Ptr previous = topMostMouseNode.lock()) {
                previous->mouseInNode = false;
                NodeEvent out{isTouch ? NodeEventKind::TouchOut : NodeEventKind::MouseOut, previous->mouseX(),
                              previous->mouseY()};
                out.touchPointID = isTouch ? -1 : 0;
                previous->dispatchEvent(out);
                hit->mouseInNode = true;
            }
        }
        hit->dispatchEvent(e);
    }
    // Reached only with a hit, so a pointer over empty space leaves the last node remembered. The
    // reference is weak and does not keep that node alive.
    topMostMouseNode = hit;
}

}  // namespace vexo::display
