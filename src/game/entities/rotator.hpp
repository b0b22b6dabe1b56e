#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/tweenable.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/display/node2d.hpp"

namespace game::entities {

// A named group of scene nodes that turn together: a ring's border and the container of its
// cells. The tweener animates its "rotation" like any property; every write turns all its nodes.
// Nodes are held weakly: the scene owns them.
class RotatorLayer : public platform::tween::Tweenable {
public:
    double rotation() const { return rotation_; }
    // Stores the value and writes it to every node of the layer.
    void rotation(double degrees);
    void addNode(const std::shared_ptr<vexo::display::Node2D>& node);
    std::size_t size() const { return nodes_.size(); }

    bool tweenGet(std::string_view property, double& value) const override;
    bool tweenSet(std::string_view property, double value) override;

private:
    std::vector<std::weak_ptr<vexo::display::Node2D>> nodes_;
    double rotation_ = 0;
};

// The safe's ring layers, and the short white flash ("punch") of the safe when points score.
class Rotator {
public:
    // The node entity holding every ring's cell container and the centre button.
    std::shared_ptr<morvo::core::Node2DEntity> container;
    // A ring border; the set-up assigns each ring's in turn, so the outermost one stays.
    std::shared_ptr<morvo::core::Sprite2DEntity> border;

    // A new empty layer under the name, replacing any layer of that name.
    std::shared_ptr<RotatorLayer> createLayer(const std::string& name);
    bool hasLayer(const std::string& name) const;
    // The named layer, or null.
    std::shared_ptr<RotatorLayer> getLayer(const std::string& name) const;
    // Appends the node to the named layer; raises platform::Error for a layer never created.
    void addItem(const std::shared_ptr<vexo::display::Node2D>& node, const std::string& name);
    // A chain on the named layer, on which the caller puts its rotation steps, e.g.
    // getTween("layer1").to(1.3, {{"rotation", 180}}). Raises for a layer never created.
    platform::tween::Chain getTween(const std::string& name);
    // On the container and on the border: "spriteTint" to white at 0.2 over 0.2 s, then back to
    // no tint over 0.6 s. Requires the "spriteTint" property to be registered.
    void punch();
    // Kills every tween of the layers and of the punch.
    void clear();

private:
    std::map<std::string, std::shared_ptr<RotatorLayer>, std::less<>> layers_;
};

}  // namespace game::entities
