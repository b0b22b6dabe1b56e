#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/tweenable.hpp"

namespace platform::tween {

// Tweenable properties made of plain get and set functions, for objects that are not scene nodes
// (a volume, a colour channel, a layer that turns several nodes).
class Accessors : public Tweenable {
public:
    Accessors& add(std::string name, std::function<double()> get, std::function<void(double)> set) {
        entries_.push_back({std::move(name), std::move(get), std::move(set)});
        return *this;
    }
    bool tweenGet(std::string_view property, double& value) const override {
        for (const auto& e : entries_) {
            if (e.name == property) {
                value = e.get();
                return true;
            }
        }
        return false;
    }
    bool tweenSet(std::string_view property, double value) override {
        for (auto& e : entries_) {
            if (e.name == property) {
                e.set(value);
                return true;
            }
        }
        return false;
    }

private:
    struct Entry {
        std::string name;
        std::function<double()> get;
        std::function<void(double)> set;
    };
    std::vector<Entry> entries_;
};

// A lone number to tween, read back from `value` (e.g. a count shown as it runs).
class TweenNumber : public Tweenable {
public:
    explicit TweenNumber(double start = 0) : value(start) {}
    double value;
    bool tweenGet(std::string_view property, double& out) const override {
        if (property != "value") return false;
        out = value;
        return true;
    }
    bool tweenSet(std::string_view property, double v) override {
        if (property != "value") return false;
        value = v;
        return true;
    }
};

}  // namespace platform::tween
