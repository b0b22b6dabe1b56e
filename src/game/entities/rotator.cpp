/*
 * Turns groups of scene nodes by tweening one number per named layer: the tweener reads and writes
 * "rotation" through `tweenGet` and `tweenSet`, and each write is copied to the layer's live
 * nodes. A layer has to be created before `addItem` or `getTween` can use its name. The punch
 * tints the container and border nodes directly, outside the layers, so `clear` stops both kinds
 * of tween.
 */
#include "game/entities/rotator.hpp"

#include "morvo/core/animation/property_sprite_tint.hpp"
#include "platform/base/error.hpp"

namespace game::entities {

using platform::tween::tweener;

void RotatorLayer::rotation(double degrees) {
    rotation_ = degrees;
    // A node that is gone is skipped but its entry stays, so `size()` still counts it.
    for (const auto& weak : nodes_) {
        if (auto node = weak.lock()) node->setRotation(degrees);
    }
}

// The node keeps its own angle until the next write to the layer.
void RotatorLayer::addNode(const std::shared_ptr<vexo::display::Node2D>& node) { nodes_.push_back(node); }

bool RotatorLayer::tweenGet(std::string_view property, double& value) const {
    if (property != "rotation") return false;
    value = rotation_;
    return true;
}

bool RotatorLayer::tweenSet(std::string_view property, double value) {
    if (property != "rotation") return false;
    rotation(value);
    return true;
}

std::shared_ptr<RotatorLayer> Rotator::createLayer(const std::string& name) {
    // Once replaced, the old layer can't be found by name or by `clear`, so its tweens must be
    // stopped now.
    if (auto old = getLayer(name)) tweener().killTweensOf(*old);
    auto layer = std::make_shared<RotatorLayer>();
    layers_[name] = layer;
    return layer;
}

bool Rotator::hasLayer(const std::string& name) const { return layers_.contains(name); }

std::shared_ptr<RotatorLayer> Rotator::getLayer(const std::string& name) const {
    const auto it = layers_.find(name);
    return it == layers_.end() ? nullptr : it->second;
}

void Rotator::addItem(const std::shared_ptr<vexo::display::Node2D>& node, const std::string& name) {
    auto layer = getLayer(name);
    if (!layer) throw platform::Error("no rotator layer " + name);
    layer->addNode(node);
}

platform::tween::Chain Rotator::getTween(const std::string& name) {
    auto layer = getLayer(name);
    if (!layer) throw platform::Error("no rotator layer " + name);
    return tweener().chain(layer);
}

void Rotator::punch() {
    using platform::tween::PropertyValue;
    for (std::shared_ptr<vexo::display::Node2D> node :
         {container ? std::shared_ptr<vexo::display::Node2D>(container->node2D()) : nullptr,
          border ? std::shared_ptr<vexo::display::Node2D>(border->sprite2D()) : nullptr}) {
        // Container and border are set from outside and either may still be empty.
        if (!node) continue;
        tweener()
            .chain(node)
            .to(0.2, {{morvo::core::PropertySpriteTint::NAME, {0xFFFFFF, 0.2}}})
            .to(0.6, {{morvo::core::PropertySpriteTint::NAME, PropertyValue{}}});
    }
}

void Rotator::clear() {
    for (const auto& [name, layer] : layers_) tweener().killTweensOf(*layer);
    if (container) tweener().killTweensOf(*container->node2D());
    if (border) tweener().killTweensOf(*border->sprite2D());
}

}  // namespace game::entities
