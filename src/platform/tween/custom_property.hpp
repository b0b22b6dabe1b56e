#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/property_value.hpp"
#include "platform/tween/tweenable.hpp"

namespace platform::tween {

// A property the tweener does not move as one number (e.g. a colour transform). The tweener makes
// one handler per step that names it and calls, over the step's life: `init` when the step starts
// (reverse: the step runs from the given value to the present state), `update` on every advance
// with the eased progress (not clamped), `dispose` when the step is over or dropped.
class CustomProperty {
public:
    CustomProperty(std::weak_ptr<Tweenable> target, std::string name)
        : target_(std::move(target)), name_(std::move(name)) {}
    virtual ~CustomProperty() = default;
    CustomProperty(const CustomProperty&) = delete;
    CustomProperty& operator=(const CustomProperty&) = delete;

    virtual void init(bool reverse) = 0;
    virtual void update(double progress, bool isComplete) = 0;
    virtual void dispose() {}

    // The object the step animates; null once it is gone (the tweener then stops calling).
    std::shared_ptr<Tweenable> target() const { return target_.lock(); }
    const std::string& name() const { return name_; }

private:
    std::weak_ptr<Tweenable> target_;
    std::string name_;
};

using CustomPropertyFactory = std::function<std::unique_ptr<CustomProperty>(
    std::weak_ptr<Tweenable> target, const std::string& name, const PropertyValue& value)>;

}  // namespace platform::tween
