/*
 * Gives an entity a fresh group node as its view, also kept under its concrete type, and unhooks
 * that node when the entity is cleared.
 */
#include "morvo/core/entities/node2d_entity.hpp"

namespace morvo::core {

namespace {
std::shared_ptr<vexo::morvo::Node2DClip> makeGroup() { return std::make_shared<vexo::morvo::Node2DClip>(); }
}  // namespace

Node2DEntity::Node2DEntity() : BaseEntity(makeGroup()) {
    node_ = std::static_pointer_cast<vexo::morvo::Node2DClip>(view_);
}

void Node2DEntity::clear() {
    BaseEntity::clear();
    detachFromParent(*node_);
}

void detachFromParent(vexo::display::Node2D& node) {
    // A node without a parent is left as it is.
    if (vexo::display::Node2D* parent = node.parent()) parent->removeChild(&node);
}

}  // namespace morvo::core
