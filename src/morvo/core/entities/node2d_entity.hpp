#pragma once

#include <memory>

#include "morvo/core/entities/base_entity.hpp"
#include "vexo/morvo/node2d_clip.hpp"

namespace morvo::core {

// An entity whose view is a plain group node.
class Node2DEntity : public BaseEntity {
public:
    Node2DEntity();

    const std::shared_ptr<vexo::morvo::Node2DClip>& node2D() const { return node_; }
    // Takes the group node off its parent.
    void clear() override;

private:
    std::shared_ptr<vexo::morvo::Node2DClip> node_;
};

// Takes a node off its parent, if it has one.
void detachFromParent(vexo::display::Node2D& node);

}  // namespace morvo::core
