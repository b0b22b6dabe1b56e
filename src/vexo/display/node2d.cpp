/*
 * Keeps a tree of drawable nodes, where a parent holds its children by shared pointer and a child
 * points back at its parent. Property setters store a value and raise a flag; the draw walk goes
 * from parent to child, brings colours and matrices up to date and then draws, because a child's
 * world matrix and colours build on its parent's. Pointer search takes siblings in the opposite
 * order, last drawn first, and collects events without sending them. Entering or leaving the stage
 * passes down the tree and is announced to listeners, which may change the tree while it is
 * walked.
 */
#include "vexo/display/node2d.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "platform/base/error.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/node_matrices.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/display/sprite2d_batch.hpp"
#include "vexo/display/sprite_run.hpp"
#include "vexo/materials/blend_mode_presets.hpp"

namespace vexo::display {

namespace {

using events::NodeEvent;
using events::NodeEventKind;

// One stack shared by every walk: a walk pushes the children it is about to visit and pops them when
// done, so each node visited stays alive for its call and the tree may change under the walk. The
// stack keeps its capacity, so steady frames allocate nothing.
std::vector<Node2D::Ptr>& walkStack() {
    static std::vector<Node2D::Ptr> stack;
    return stack;
}

// Marks its range by index rather than by pointer, since a nested snapshot may grow the vector and
// move its storage. Snapshots share one stack, so they must end in the reverse order of their
// creation, as nested locals do.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node2D::Ptr>& children)
        : stack_(walkStack()), begin_(stack_.size()) {
        stack_.insert(stack_.end(), children.begin(), children.end());
        end_ = stack_.size();
    }
    ~ChildSnapshot() {
        // Pop one by one: a node freed here may run code that walks (and pushes) again.
        while (stack_.size() > begin_) {
            // Moving the pointer out first delays the node's destruction to the end of the
            // iteration, when the stack has already shrunk and can take new pushes.
            Node2D::Ptr last = std::move(stack_.back());
            stack_.pop_back();
        }
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    std::size_t size() const { return end_ - begin_; }
    Node2D* operator[](std::size_t i) const { return stack_[begin_ + i].get(); }
    std::span<const Node2D::Ptr> nodes() const { return {stack_.data() + begin_, size()}; }

private:
    std::vector<Node2D::Ptr>& stack_;
    std::size_t begin_;
    std::size_t end_;
};

}  // namespace

Node2D::Node2D() : blendMode(&materials::BlendModePresets::NORMAL_PREMULTIPLIED_ALPHA) { ++liveCount_; }

Node2D::~Node2D() {
    --liveCount_;
    // A child held only by this list dies with it and gets no RemovedFromScene; the use count
    // tells the two cases apart. A reference on the walk stack counts as a holder too.
    for (auto& child : children_) {
        if (child->parent_ != this) continue;
        child->parent_ = nullptr;
        // A child that someone else still holds leaves the drawn tree with its dead parent.
        if (child.use_count() > 1 && child->stage_) child->setStageAndCamRef(nullptr, nullptr);
    }
}

// ---- Transform -------------------------------------------------------------------------------

void Node2D::setX(double v) {
    if (v == x_) return;
    x_ = v;
    invalidateMatrix = true;
}
void Node2D::setY(double v) {
    if (v == y_) return;
    y_ = v;
    invalidateMatrix = true;
}
void Node2D::setZ(double v) {
    if (v == z_) return;
    z_ = v;
    invalidateMatrix = true;
}
void Node2D::setPosition(double x, double y, double z) {
    if (x == x_ && y == y_ && z == z_) return;
    x_ = x;
    y_ = y;
    z_ = z;
    invalidateMatrix = true;
}
void Node2D::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    invalidateMatrix = true;
}
void Node2D::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    invalidateMatrix = true;
}
void Node2D::setRotationX(double v) {
    if (v == rotationX_) return;
    rotationX_ = v;
    invalidateMatrix = true;
}
void Node2D::setRotationY(double v) {
    if (v == rotationY_) return;
    rotationY_ = v;
    invalidateMatrix = true;
}
void Node2D::setRotationZ(double v) {
    if (v == rotationZ_) return;
    rotationZ_ = v;
    invalidateMatrix = true;
}
void Node2D::setPivot(geom::Point p) {
    if (p.x == pivot_.x && p.y == pivot_.y) return;
    pivot_ = p;
    invalidateMatrix = true;
}

// ---- Colour and visibility -------------------------------------------------------------------

void Node2D::setVisible(bool v) {
    if (v && !visible_) invalidateMatrix = true;  // the parent may have moved meanwhile
    if (v != visible_) {
        visible_ = v;
        invalidateVisibility = true;
    }
}

// Full opacity is stored as 0.9999, and tweenGet reads that value back. A changed alpha also
// decides visibility: 0 hides the node and a positive value shows it, even after
// setVisible(false).
void Node2D::setAlpha(double v) {
    if (v == alpha_) return;
    alpha_ = v == 1 ? 0.9999 : v;
    invalidateColors = true;
    setVisible(alpha_ > 0);
}

void Node2D::setTint(std::uint32_t rgb) {
    if (rgb == tint_) return;
    tint_ = rgb;
    // Each byte becomes a multiplier from 0 to 1: 0xFF8000 gives red 1, green 128 / 255 (about
    // 0.502) and blue 0. This replaces a transform set earlier through setColorTransform.
    colorTransform_ = geom::ColorTransform{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                           (rgb & 0xFF) / 255.0, 1, 0, 0, 0, 0};
    invalidateColors = true;
}

void Node2D::setColorTransform(const geom::ColorTransform& ct) {
    colorTransform_ = ct;
    invalidateColors = true;
}

// ---- Tree ------------------------------------------------------------------------------------

Node2D::Ptr Node2D::addChild(Ptr child) { return addChildAt(std::move(child), children_.size()); }

Node2D::Ptr Node2D::addChildAt(Ptr child, std::size_t index) {
    if (!child || child.get() == this) return child;
    // A batch draws its whole subtree itself: one anywhere below another would be drawn with the
    // outer one's texture and never itself.
    if (Sprite2DBatch::wouldNest(*this, *child)) throw platform::Error("You can't nest Sprite2DBatches");
    if (child->parent_ == this) {
        removeChild(child.get());
    } else if (child->parent_) {
        // A node lives in one child list only: it leaves its old parent before it joins this one.
        child->parent_->removeChild(child.get());
    }
    // Clamped only after a re-added child has left the list. With [A, B, C], adding A at 3 first
    // leaves [B, C], so the index becomes 2 and the result is [B, C, A].
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->setParent(this);
    child->setStageAndCamRef(stage_, camera_);
    if (isBatchNode) {
        child->isBatchNode = true;
        if (Sprite2D* sprite = child->asSprite2D()) applyBatch(*sprite);
    }
    return child;
}

void Node2D::removeChild(const Node2D* child) {
    const int i = getChildIndex(child);
    if (i >= 0) removeChildAt(static_cast<std::size_t>(i));
}

void Node2D::removeChildAt(std::size_t index) { detachChild(index); }

void Node2D::detachChild(std::size_t index) {
    if (index >= children_.size()) return;
    // Taken out of the list first, and held here, so that the leaving announcement sees a
    // consistent tree and the child outlives this call.
    Ptr child = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // The world matrix and combined colours were built on the old parent, so the flags go up to
    // have them rebuilt under the next one.
    child->invalidateColors = true;
    child->invalidateMatrix = true;
    child->invalidateVisibility = true;
    child->setParent(nullptr);
    child->setStageAndCamRef(nullptr, nullptr);
}

Node2D::Ptr Node2D::getChildAt(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int Node2D::getChildIndex(const Node2D* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Node2D::swapChildren(const Node2D* a, const Node2D* b) {
    const int ia = getChildIndex(a);
    const int ib = getChildIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(children_[static_cast<std::size_t>(ia)], children_[static_cast<std::size_t>(ib)]);
}

// The child trades places with the one at the index and the others do not shift: in [A, B, C],
// moving A to 2 gives [C, B, A]. An index past the end or an unknown child changes nothing.
void Node2D::setChildIndex(const Node2D* child, std::size_t index) {
    if (index >= children_.size()) return;
    swapChildren(child, children_[index].get());
}

void Node2D::removeAllChildren() {
    while (!children_.empty()) removeChildAt(0);
}

Node2D::Ptr Node2D::getChildByTag(int wanted) const {
    for (const auto& c : children_)
        if (c->tag == wanted) return c;
    return nullptr;
}

// Does nothing when the stage is unchanged, so a node hears AddedToScene or RemovedFromScene once
// per change, and before its children do.
void Node2D::setStageAndCamRef(const Stage* stage, std::shared_ptr<Camera2D> camera) {
    if (stage == stage_) return;
    camera_ = std::move(camera);
    if (stage) {
        stage_ = stage;
        dispatchEvent(NodeEvent{NodeEventKind::AddedToScene});
    } else {
        // Listeners run while stage_ still holds the stage being left, the mirror of entering,
        // where it is set first. The camera has already been replaced by now.
        dispatchEvent(NodeEvent{NodeEventKind::RemovedFromScene});
        stage_ = nullptr;
    }
    ChildSnapshot kids(children_);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // A listener may have moved a child elsewhere, so those no longer under this node are
        // skipped. The members are passed on because the camera argument has been moved from.
        if (kids[i]->parent_ == this) kids[i]->setStageAndCamRef(stage_, camera_);
    }
}

void Node2D::applyBatch(Sprite2D& sprite) {
    if (parent_) parent_->applyBatch(sprite);
}

// Goes depth first: children are disposed from a snapshot, since each removes itself from this
// list as it goes. The flag is set before leaving the parent, so a RemovedFromScene listener that
// calls dispose again returns at once.
void Node2D::dispose() {
    if (disposed_) return;
    {
        ChildSnapshot kids(children_);
        for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->dispose();
    }
    // Children that did not remove themselves (a subclass may keep them) are let go here.
    while (!children_.empty()) detachChild(children_.size() - 1);
    children_.shrink_to_fit();
    spriteRun_.reset();
    disposed_ = true;
    if (parent_) {
        Ptr self = weak_from_this().lock();  // the parent may hold the last reference
        parent_->removeChild(this);
        parent_ = nullptr;
    }
}

// ---- Frame -----------------------------------------------------------------------------------

void Node2D::updateLocalMatrix() {
    invalidateMatrix = false;
    // The steps apply in this order: the pivot goes to the origin, scale and rotation act around
    // it, and the translation puts it at (x, y, z). With pivot x 10, scale 2 and x 100, local x 10
    // lands on 100 and local x 15 on 110.
    geom::Matrix4& m = localModelMatrix;
    m.identity();
    m.appendTranslation(-pivot_.x, -pivot_.y, 0);
    m.appendScale(scaleX_, scaleY_, 1);
    if (rotationZ_ != 0) m.appendRotationZ(rotationZ_);
    if (rotationY_ != 0) m.appendRotationY(rotationY_);
    if (rotationX_ != 0) m.appendRotationX(rotationX_);
    m.appendTranslation(x_, y_, z_);
}

void Node2D::updateWorldMatrix() {
    if (parent_) {
        worldModelMatrix = geom::Matrix4::product(localModelMatrix, parent_->worldModelMatrix);
    } else {
        worldModelMatrix = localModelMatrix;
    }
}

// A premultiplied texture already carries alpha in its colours, so they are scaled along with it:
// alpha 0.5 turns a red multiplier of 1 into 0.5. The call goes through the whole subtree, because
// each combined transform includes the parent's, and it lowers the children's flags so drawNode
// does not repeat the work.
void Node2D::updateColors() {
    invalidateColors = false;
    geom::ColorTransform own = colorTransform_;
    if (hasPremultipliedAlphaTexture) {
        own.redMultiplier *= alpha_;
        own.greenMultiplier *= alpha_;
        own.blueMultiplier *= alpha_;
    }
    own.alphaMultiplier *= alpha_;
    combinedColorTransform = parent_ ? geom::ColorTransform::combine(own, parent_->combinedColorTransform) : own;
    nodeIsTinted = !combinedColorTransform.isIdentity();
    for (const auto& c : children_) c->updateColors();
}

void Node2D::stepNode(double deltaSeconds, double timeSinceStartSeconds) {
    timeSinceStartInSeconds = timeSinceStartSeconds;
    step(deltaSeconds);
    stepChildren(deltaSeconds, timeSinceStartSeconds);
}

void Node2D::stepChildren(double deltaSeconds, double timeSinceStartSeconds) {
    if (children_.empty()) return;
    // A child removed by an earlier sibling's step is skipped, and one added to this node during
    // the walk waits for the next walk.
    ChildSnapshot kids(children_);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (kids[i]->parent_ == this) kids[i]->stepNode(deltaSeconds, timeSinceStartSeconds);
    }
}

// A hidden node returns before any work, so its subtree is not drawn and a raised matrix flag
// waits until it is shown. Whether this matrix changed is passed down, as a change makes the
// children's world matrices stale.
void Node2D::drawNode(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                      utils::StatsObject& stats) {
    if (!visible_) return;
    if (invalidateColors) updateColors();
    const bool changed = updateMatricesForDraw(*this, parentMatrixChanged);
    draw(context, camera);
    stats.totalDrawCalls += drawCalls();
    stats.totalTris += numTris();
    drawChildren(context, camera, changed, stats);
}

void Node2D::drawChildren(platform::gpu::Context& context, Camera2D& camera, bool changed,
                          utils::StatsObject& stats) {
    if (children_.empty()) return;
    ChildSnapshot kids(children_);
    std::array<Sprite2D*, SpriteRun::kMaxSprites> run;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (kids[i]->parent_ != this) continue;
        // No sprites gathered means the child draws itself. Otherwise the run is drawn together
        // and i jumps to the last child covered, as the loop then adds one: a run from 2 with end
        // 6 sets i to 5, so child 6 comes next.
        const SpriteRun::Gathered g = SpriteRun::gather(kids.nodes(), i, this, run);
        if (g.sprites == 0) {
            kids[i]->drawNode(context, camera, changed, stats);
            continue;
        }
        if (!spriteRun_) spriteRun_ = std::make_unique<SpriteRun>();
        spriteRun_->draw(context, camera, changed, stats, std::span<Sprite2D* const>(run.data(), g.sprites));
        i = g.end - 1;
    }
}

void Node2D::handleDeviceLoss() {
    if (spriteRun_) spriteRun_->handleDeviceLoss();
    ChildSnapshot kids(children_);
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->handleDeviceLoss();
}

// ---- Pointer ---------------------------------------------------------------------------------

Node2D* Node2D::processMouseEvent(const geom::Vector4& clipPoint, NodeEventKind kind,
                                  const geom::Matrix4& viewProjection, bool isTouch, int touchPointID,
                                  PointerSearch& search) {
    return searchPointer(clipPoint, kind, viewProjection, isTouch, touchPointID, search);
}

// Returns the node under the pointer, with the deepest match winning: a hit in a child replaces
// this node as the result. Turning mouseEnabled off excludes only this node, while turning
// mouseChildren off excludes its descendants.
Node2D* Node2D::searchPointer(const geom::Vector4& clipPoint, NodeEventKind kind,
                              const geom::Matrix4& viewProjection, bool isTouch, int touchPointID,
                              PointerSearch& search) {
    mouseEvents.clear();
    Node2D* result = nullptr;
    const bool shown = visible_ && alpha_ > 0;
    if (mouseEnabled && shown) {
        // World followed by view-projection maps local to clip space, so the inverse brings the
        // pointer into local coordinates.
        geom::Matrix4 toLocal = geom::Matrix4::product(worldModelMatrix, viewProjection);
        // A node scaled to nothing has no inverse: it cannot be under the pointer, and it keeps
        // the last local position it had.
        const bool invertible = toLocal.invert();
        if (invertible) {
            const geom::Vector4 local = toLocal.transform(clipPoint);
            mouseX_ = local.x;
            mouseY_ = local.y;
        }
        const bool wasIn = mouseInNode;
        const bool hit = invertible && hitTest();
        const bool buttonDown = kind == NodeEventKind::MouseDown;
        auto make = [&](NodeEventKind k) {
            NodeEvent e{k, mouseX_, mouseY_};
            if (isTouch) {
                e.touchPointID = touchPointID;
            } else {
                e.buttonDown = buttonDown;
            }
            return e;
        };
        if (hit) {
            if (!wasIn) mouseEvents.push_back(make(isTouch ? NodeEventKind::TouchOver : NodeEventKind::MouseOver));
            mouseEvents.push_back(make(kind));
            result = this;
        } else if (wasIn) {
            search.outs.push_back({weak_from_this(), make(isTouch ? NodeEventKind::TouchOut : NodeEventKind::MouseOut)});
        }
    }
    if (shown && mouseChildren) {
        for (std::size_t i = children_.size(); i-- > 0;) {
            if (Node2D* found = children_[i]->processMouseEvent(clipPoint, kind, viewProjection, isTouch,
                                                                touchPointID, search)) {
                result = found;
                break;
            }
        }
    }
    if (result != this) mouseInNode = false;
    return result;
}

// The box is centred on the local origin, and the size is cut to a whole number before halving:
// width 101 gives 50, so x from -50 to 50 hits, edges included. NaN marks a node without a size
// and must be turned away first, as converting it to an integer is undefined.
bool Node2D::hitTest() {
    if (std::isnan(width_) || std::isnan(height_)) return false;
    const double hw = static_cast<double>(static_cast<long long>(width_) >> 1);
    const double hh = static_cast<double>(static_cast<long long>(height_) >> 1);
    return mouseX_ >= -hw && mouseX_ <= hw && mouseY_ >= -hh && mouseY_ <= hh;
}

// ---- Conversions -----------------------------------------------------------------------------

geom::Point Node2D::localToGlobal(geom::Point p) const {
    if (!camera_) return p;
    const geom::Matrix4 m = geom::Matrix4::product(worldModelMatrix, camera_->getViewProjectionMatrix(true));
    const geom::Vector4 c = m.transformPoint(p.x, p.y, 0);
    // Maps the clip range -1 to 1 onto the design size, with y flipped: for 800 x 600, clip (0.5,
    // 0.5) gives (600, 150).
    return {(c.x + 1) * 0.5 * camera_->sceneWidth(), (1 - c.y) * 0.5 * camera_->sceneHeight()};
}

geom::Point Node2D::globalToLocal(geom::Point p) const {
    if (!camera_) return p;
    geom::Matrix4 m = geom::Matrix4::product(worldModelMatrix, camera_->getViewProjectionMatrix(true));
    if (!m.invert()) return {0, 0};
    const geom::Vector4 c{p.x / camera_->sceneWidth() * 2 - 1, -(p.y / camera_->sceneHeight() * 2 - 1), 0, 1};
    // No division by w is needed, since the orthographic product is affine and keeps w at 1.
    const geom::Vector4 l = m.transform(c);
    return {l.x, l.y};
}

geom::Point Node2D::localToWorld(geom::Point p) const {
    const geom::Vector4 w = worldModelMatrix.transformPoint(p.x, p.y, 0);
    return {w.x, w.y};
}

// ---- Events ----------------------------------------------------------------------------------

Node2D::ListenerId Node2D::addEventListener(NodeEventKind kind, Listener listener) {
    const ListenerId id = nextListenerId_++;
    // The callback sits in a shared pointer so that dispatchEvent can hold it during the call,
    // even if the callback removes itself.
    listeners_.push_back({id, kind, std::make_shared<Listener>(std::move(listener))});
    return id;
}

// The entry is emptied, not erased, so that a dispatch in progress keeps its indices; it is
// skipped from then on. Erasing waits until no dispatch is running on this node.
void Node2D::removeEventListener(ListenerId id) {
    for (auto& e : listeners_) {
        if (e.id == id) {
            e.listener.reset();
            listenersDirty_ = true;
        }
    }
    if (dispatching_ == 0) compactListeners();
}

bool Node2D::hasEventListener(NodeEventKind kind) const {
    for (const auto& e : listeners_)
        if (e.kind == kind && e.listener) return true;
    return false;
}

void Node2D::compactListeners() {
    if (!listenersDirty_) return;
    std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.listener; });
    listenersDirty_ = false;
}

void Node2D::dispatchEvent(NodeEvent event) {
    if (listeners_.empty()) return;
    event.target = this;
    // A listener may drop the last outside reference to this node, which must live until the loop
    // is done.
    Ptr keepAlive = weak_from_this().lock();
    ++dispatching_;
    // Listeners added during this dispatch fall outside the count and do not hear this event.
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
        if (listeners_[i].kind != event.kind || !listeners_[i].listener) continue;
        std::shared_ptr<Listener> call = listeners_[i].listener;
        (*call)(event);
    }
    --dispatching_;
    if (dispatching_ == 0) compactListeners();
}

// ---- Tween target ----------------------------------------------------------------------------

bool Node2D::tweenGet(std::string_view p, double& v) const {
    // An unknown name, or a size on a node whose size is NaN, returns false and leaves v alone.
    if (p == "x") v = x_;
    else if (p == "y") v = y_;
    else if (p == "z") v = z_;
    else if (p == "scaleX") v = scaleX_;
    else if (p == "scaleY") v = scaleY_;
    else if (p == "rotation" || p == "rotationZ") v = rotationZ_;
    else if (p == "rotationX") v = rotationX_;
    else if (p == "rotationY") v = rotationY_;
    else if (p == "alpha") v = alpha_;
    else if (p == "pivotX") v = pivot_.x;
    else if (p == "pivotY") v = pivot_.y;
    else if (p == "width" && !std::isnan(width_)) v = width();
    else if (p == "height" && !std::isnan(height_)) v = height();
    else return false;
    return true;
}

bool Node2D::tweenSet(std::string_view p, double v) {
    if (p == "x") setX(v);
    else if (p == "y") setY(v);
    else if (p == "z") setZ(v);
    else if (p == "scaleX") setScaleX(v);
    else if (p == "scaleY") setScaleY(v);
    else if (p == "rotation" || p == "rotationZ") setRotationZ(v);
    else if (p == "rotationX") setRotationX(v);
    else if (p == "rotationY") setRotationY(v);
    else if (p == "alpha") setAlpha(v);
    else if (p == "pivotX") setPivot({v, pivot_.y});
    else if (p == "pivotY") setPivot({pivot_.x, v});
    // A size needs an intrinsic size to scale against.
    else if (p == "width" && !std::isnan(width_)) setWidth(v);
    else if (p == "height" && !std::isnan(height_)) setHeight(v);
    else return false;
    return true;
}

void Node2D::forEachTweenChild(const std::function<void(platform::tween::Tweenable&)>& visit) const {
    ChildSnapshot kids(children_);
    // Visits the children that were in the list at the start, even one the visitor has since
    // removed.
    for (std::size_t i = 0; i < kids.size(); ++i) visit(*kids[i]);
}

}  // namespace vexo::display
