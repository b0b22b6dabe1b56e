/*
 * Forms the root of a 2D scene and carries a GUI layer that has its own camera. The layer is not
 * among the children, so stepping, drawing, pointer search, device loss and disposal are each
 * forwarded to it here. It is drawn after the children and takes precedence over them for the
 * pointer.
 */
#include "vexo/display/scene2d.hpp"

#include "platform/gpu/context.hpp"

namespace vexo::display {

Scene2D::Scene2D() : sceneGUICamera(std::make_shared<Camera2D>(1, 1)), sceneGUILayer(std::make_shared<Node2D>()) {
    mouseEnabled = true;
}

Scene2D::~Scene2D() = default;

void Scene2D::setBackgroundColor(std::uint32_t rgb) {
    backgroundColor_ = rgb;
    // Channels become fractions of 1: 0x336699 gives 0.2, 0.4 and 0.6.
    br = ((rgb >> 16) & 0xFF) / 255.0;
    bg = ((rgb >> 8) & 0xFF) / 255.0;
    bb = (rgb & 0xFF) / 255.0;
}

void Scene2D::stepNode(double deltaSeconds, double timeSinceStartSeconds) {
    timeSinceStartInSeconds = timeSinceStartSeconds;
    stepChildren(deltaSeconds, timeSinceStartSeconds);
    // The scene's own step follows its children's, so it sees their state for this frame.
    step(deltaSeconds);
    if (Node2D::Ptr gui = sceneGUILayer) gui->stepNode(deltaSeconds, timeSinceStartSeconds);
}

void Scene2D::drawNode(platform::gpu::Context& context, Camera2D& camera, bool, utils::StatsObject& stats) {
    // Runs of lone sprites may be held from one node to the next within the walk, never past it.
    const platform::gpu::Context::HoldingScope holding(context);
    drawChildren(context, camera, false, stats);
    if (!sceneGUILayer) return;
    if (sceneGUICamera->sceneWidth() != camera.sceneWidth()) {
        // The GUI camera starts at 1 x 1, and this gives it the scene camera's size.
        sceneGUICamera->resizeCameraStage(camera.sceneWidth(), camera.sceneHeight());
    }
    // Local owners keep the layer and its camera alive even if the members are cleared during the
    // draw.
    Node2D::Ptr gui = sceneGUILayer;
    std::shared_ptr<Camera2D> guiCamera = sceneGUICamera;
    gui->drawNode(context, *guiCamera, false, stats);
}

Node2D* Scene2D::processMouseEvent(const geom::Vector4& clipPoint, events::NodeEventKind kind,
                                   const geom::Matrix4& viewProjection, bool isTouch, int touchPointID,
                                   PointerSearch& search) {
    // Both searches run, even when the GUI layer has a hit.
    Node2D* first = searchPointer(clipPoint, kind, viewProjection, isTouch, touchPointID, search);
    Node2D* gui = nullptr;
    if (sceneGUILayer) {
        gui = sceneGUILayer->processMouseEvent(clipPoint, kind, sceneGUICamera->getViewProjectionMatrix(true), isTouch,
                                               touchPointID, search);
    }
    return gui ? gui : first;
}

bool Scene2D::hitTest() {
    if (!camera_) return false;
    return mouseX_ >= 0 && mouseX_ <= camera_->sceneWidth() && mouseY_ >= 0 && mouseY_ <= camera_->sceneHeight();
}

void Scene2D::setStageAndCamRef(const Stage* stage, std::shared_ptr<Camera2D> camera) {
    Node2D::setStageAndCamRef(stage, std::move(camera));
    // The parameter has been moved from, so the stored camera is read.
    if (camera_) setIntrinsicSize(camera_->sceneWidth(), camera_->sceneHeight());
    if (sceneGUILayer) sceneGUILayer->setStageAndCamRef(stage, sceneGUICamera);
}

void Scene2D::handleDeviceLoss() {
    Node2D::handleDeviceLoss();
    if (sceneGUILayer) sceneGUILayer->handleDeviceLoss();
}

void Scene2D::dispose() {
    if (sceneGUILayer) {
        // Moving the pointer out empties the member first, so code run by the layer's disposal
        // already finds no GUI layer.
        Node2D::Ptr gui = std::move(sceneGUILayer);
        gui->dispose();
    }
    Node2D::dispose();
}

}  // namespace vexo::display
