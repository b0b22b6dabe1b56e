#pragma once

#include <cstdint>
#include <memory>

#include "vexo/display/camera2d.hpp"
#include "vexo/display/node2d.hpp"

namespace vexo::display {

// The root of the drawn tree, with the clear colour of each frame and a second root, the GUI layer,
// drawn above everything with a camera of its own. The scene's own transform and colour are not
// applied to its children.
class Scene2D : public Node2D {
public:
    Scene2D();
    ~Scene2D() override;

    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t rgb);
    double br = 0, bg = 0, bb = 0;

    std::shared_ptr<Camera2D> sceneGUICamera;
    Node2D::Ptr sceneGUILayer;

    void stepNode(double deltaSeconds, double timeSinceStartSeconds) override;
    void drawNode(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                  utils::StatsObject& stats) override;
    Node2D* processMouseEvent(const geom::Vector4& clipPoint, events::NodeEventKind kind,
                              const geom::Matrix4& viewProjection, bool isTouch, int touchPointID,
                              PointerSearch& search) override;
    bool hitTest() override;
    void setStageAndCamRef(const Stage* stage, std::shared_ptr<Camera2D> camera) override;
    void handleDeviceLoss() override;
    void dispose() override;

private:
    std::uint32_t backgroundColor_ = 0;
};

}  // namespace vexo::display
