#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/tweenable.hpp"
#include "vexo/events/node_event.hpp"
#include "vexo/geom/color_transform.hpp"
#include "vexo/geom/matrix4.hpp"
#include "vexo/geom/point.hpp"
#include "vexo/utils/node_blend_mode.hpp"
#include "vexo/utils/stats_object.hpp"

namespace platform::gpu {
class Context;
}

namespace vexo::display {

class Camera2D;
class Stage;
class Sprite2D;
class SpriteRun;
struct PointerSearch;

// A node of the retained scene graph: transform, colour, visibility and ordered children. Nodes
// are owned by std::shared_ptr (make them with std::make_shared); a parent owns its children and a
// child's parent link is a plain back-reference that the parent clears when it lets go or dies.
//
// Matrices and colours are rebuilt lazily during the draw recursion. The step, draw and pointer
// walks keep every node they visit alive and skip children removed meanwhile, so handlers may add,
// remove or dispose nodes while a walk runs.
class Node2D : public platform::tween::Tweenable, public std::enable_shared_from_this<Node2D> {
public:
    using Ptr = std::shared_ptr<Node2D>;
    using Listener = std::function<void(const events::NodeEvent&)>;
    using ListenerId = std::uint64_t;

    Node2D();
    ~Node2D() override;
    Node2D(const Node2D&) = delete;
    Node2D& operator=(const Node2D&) = delete;
    // The nodes alive in the process, in or out of a scene: a count that keeps growing from one
    // visit of a screen to the next is a leak.
    static std::size_t liveCount() { return liveCount_; }

    // ---- Public state ------------------------------------------------------------------------
    bool invalidateMatrix = true;
    bool invalidateVisibility = true;
    bool invalidateColors = true;
    bool hasPremultipliedAlphaTexture = true;
    bool isBatchNode = false;
    bool nodeIsTinted = false;
    int tag = 0;
    bool mouseEnabled = false;
    bool mouseChildren = true;
    geom::Matrix4 localModelMatrix;
    geom::Matrix4 worldModelMatrix;
    const utils::NodeBlendMode* blendMode;
    geom::ColorTransform combinedColorTransform;

    // ---- Transform ---------------------------------------------------------------------------
    double x() const { return x_; }
    void setX(double v);
    double y() const { return y_; }
    void setY(double v);
    double z() const { return z_; }
    void setZ(double v);
    geom::Vector4 position() const { return {x_, y_, z_, 1}; }
    void setPosition(double x, double y, double z);
    // Keeps z.
    void setPosition(double x, double y) { setPosition(x, y, z_); }
    double scaleX() const { return scaleX_; }
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    double rotation() const { return rotationZ_; }
    void setRotation(double v) { setRotationZ(v); }
    double rotationX() const { return rotationX_; }
    void setRotationX(double v);
    double rotationY() const { return rotationY_; }
    void setRotationY(double v);
    double rotationZ() const { return rotationZ_; }
    void setRotationZ(double v);
    geom::Point pivot() const { return pivot_; }
    void setPivot(geom::Point p);
    // |intrinsic size x scale|; a plain node has no intrinsic size (not a number).
    virtual double width() const { return std::abs(width_ * scaleX_); }
    virtual void setWidth(double v) { setScaleX(v / width_); }
    virtual double height() const { return std::abs(height_ * scaleY_); }
    virtual void setHeight(double v) { setScaleY(v / height_); }
    bool hasIntrinsicSize() const { return !std::isnan(width_) && !std::isnan(height_); }

    // ---- Colour and visibility ---------------------------------------------------------------
    bool visible() const { return visible_; }
    void setVisible(bool v);
    double alpha() const { return alpha_; }
    // An assigned 1 is stored as 0.9999; any change shows the node again unless the new alpha is 0
    // or below.
    void setAlpha(double v);
    std::uint32_t tint() const { return tint_; }
    void setTint(std::uint32_t rgb);
    const geom::ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const geom::ColorTransform& ct);

    // ---- Tree --------------------------------------------------------------------------------
    Node2D* parent() const { return parent_; }
    virtual void setParent(Node2D* p) { parent_ = p; }
    const Stage* stage() const { return stage_; }
    const std::shared_ptr<Camera2D>& camera() const { return camera_; }
    const std::vector<Ptr>& children() const { return children_; }
    std::size_t numChildren() const { return children_.size(); }

    Ptr addChild(Ptr child);
    // A child of another parent leaves it first; an index past the end appends.
    virtual Ptr addChildAt(Ptr child, std::size_t index);
    void removeChild(const Node2D* child);
    virtual void removeChildAt(std::size_t index);
    Ptr getChildAt(std::size_t index) const;
    int getChildIndex(const Node2D* child) const;
    // Exchanges two children's places; nothing happens unless both are children of this node.
    virtual void swapChildren(const Node2D* a, const Node2D* b);
    // Swaps the child with the one standing at `index`; nothing when no child stands there.
    void setChildIndex(const Node2D* child, std::size_t index);
    void removeAllChildren();
    Ptr getChildByTag(int tag) const;

    // ---- Frame -------------------------------------------------------------------------------
    virtual int numTris() const { return 0; }
    virtual int drawCalls() const { return 0; }
    virtual void updateLocalMatrix();
    void updateWorldMatrix();
    virtual void updateColors();
    virtual void stepNode(double deltaSeconds, double timeSinceStartSeconds);
    virtual void drawNode(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                          utils::StatsObject& stats);
    // Drops GPU objects; the base passes the call to every child.
    virtual void handleDeviceLoss();
    virtual void setStageAndCamRef(const Stage* stage, std::shared_ptr<Camera2D> camera);
    // The base passes the call up to the parent; the batch node that receives it equips the sprite.
    virtual void applyBatch(Sprite2D& sprite);
    // Non-null for sprites, so a node can tell one without knowing the type.
    virtual Sprite2D* asSprite2D() { return nullptr; }
    virtual void dispose();
    bool disposed() const { return disposed_; }
    double timeSinceStartInSeconds = 0;

    // ---- Pointer -----------------------------------------------------------------------------
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    // Searches this subtree for the topmost pointer-enabled node under the clip-space point.
    virtual Node2D* processMouseEvent(const geom::Vector4& clipPoint, events::NodeEventKind kind,
                                      const geom::Matrix4& viewProjection, bool isTouch, int touchPointID,
                                      PointerSearch& search);
    virtual bool hitTest();
    bool mouseInNode = false;
    // The events queued for this node by the last search that reached it.
    std::vector<events::NodeEvent> mouseEvents;

    // ---- Conversions (matrices as the last draw left them) ------------------------------------
    geom::Point localToGlobal(geom::Point p) const;
    geom::Point globalToLocal(geom::Point p) const;
    geom::Point localToWorld(geom::Point p) const;

    // ---- Events ------------------------------------------------------------------------------
    // Listeners are called synchronously in subscription order; one added during a dispatch is
    // first called at the next one, one removed is not called again.
    ListenerId addEventListener(events::NodeEventKind kind, Listener listener);
    void removeEventListener(ListenerId id);
    bool hasEventListener(events::NodeEventKind kind) const;
    void dispatchEvent(events::NodeEvent event);

    // ---- Tween target ------------------------------------------------------------------------
    bool tweenGet(std::string_view property, double& value) const override;
    bool tweenSet(std::string_view property, double value) override;
    void forEachTweenChild(const std::function<void(platform::tween::Tweenable&)>& visit) const override;

protected:
    // Hooks for drawables.
    virtual void step(double deltaSeconds) { (void)deltaSeconds; }
    virtual void draw(platform::gpu::Context& context, Camera2D& camera) {
        (void)context;
        (void)camera;
    }
    // The node search without the Scene2D override, so the scene can run it on itself.
    Node2D* searchPointer(const geom::Vector4& clipPoint, events::NodeEventKind kind,
                          const geom::Matrix4& viewProjection, bool isTouch, int touchPointID,
                          PointerSearch& search);
    void stepChildren(double deltaSeconds, double timeSinceStartSeconds);
    void drawChildren(platform::gpu::Context& context, Camera2D& camera, bool changed, utils::StatsObject& stats);
    void setIntrinsicSize(double w, double h) {
        width_ = w;
        height_ = h;
    }
    double intrinsicWidth() const { return width_; }
    double intrinsicHeight() const { return height_; }

    double x_ = 0, y_ = 0, z_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    double rotationX_ = 0, rotationY_ = 0, rotationZ_ = 0;
    geom::Point pivot_;
    double width_ = std::numeric_limits<double>::quiet_NaN();
    double height_ = std::numeric_limits<double>::quiet_NaN();
    bool visible_ = true;
    double alpha_ = 1;
    std::uint32_t tint_ = 0xFFFFFF;
    geom::ColorTransform colorTransform_;
    double mouseX_ = 0, mouseY_ = 0;
    const Stage* stage_ = nullptr;
    Node2D* parent_ = nullptr;
    std::shared_ptr<Camera2D> camera_;
    std::vector<Ptr> children_;

private:
    struct ListenerEntry {
        ListenerId id;
        events::NodeEventKind kind;
        std::shared_ptr<Listener> listener;
    };
    void detachChild(std::size_t index);
    void compactListeners();

    static inline std::size_t liveCount_ = 0;

    std::vector<ListenerEntry> listeners_;
    // Draws lone sprite children side by side in runs; made at the first such run.
    std::unique_ptr<SpriteRun> spriteRun_;
    ListenerId nextListenerId_ = 1;
    int dispatching_ = 0;
    bool listenersDirty_ = false;
    bool disposed_ = false;
};

// The out events that the pointer search owes to nodes the pointer left. They are sent after the
// search, in the order met, so their handlers never run while the tree is being searched.
struct PointerSearch {
    struct PendingOut {
        std::weak_ptr<Node2D> node;
        events::NodeEvent event;
    };
    std::vector<PendingOut> outs;
};

}  // namespace vexo::display
