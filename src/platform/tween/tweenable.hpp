#pragma once

#include <functional>
#include <string_view>

namespace platform::tween {

// What the tweening facility needs of an object whose properties it animates by name. Scene-graph
// nodes implement it (x, y, scaleX, alpha, ...); the tweener holds targets weakly, so no tween
// outlives its target.
class Tweenable {
public:
    virtual ~Tweenable() = default;

    // Reads a numeric property; false when the object has no property of that name.
    virtual bool tweenGet(std::string_view property, double& value) const = 0;
    // Writes a numeric property; false when the object has no property of that name.
    virtual bool tweenSet(std::string_view property, double value) = 0;
    // The objects whose tweens are killed with this one's when a kill asks for children.
    virtual void forEachTweenChild(const std::function<void(Tweenable&)>& visit) const { (void)visit; }
};

}  // namespace platform::tween
