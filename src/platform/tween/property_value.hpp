#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::tween {

// What a tween step asks of one property: none, a number, or a list of numbers. For a numeric
// property a list is a path (the earlier values shape it, the last is the end value); a custom
// property reads the value its own way (a tint takes colour, amount, multiplier). An element that
// stands for "none" inside a list is `PropertyValue::kNone`.
class PropertyValue {
public:
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    static bool isNoneElement(double v) { return std::isnan(v); }

    PropertyValue() = default;  // none
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    PropertyValue(T number) : kind_(Kind::Number), number_(static_cast<double>(number)) {}
    PropertyValue(std::initializer_list<double> list) : kind_(Kind::List), list_(list) {}
    explicit PropertyValue(std::vector<double> list) : kind_(Kind::List), list_(std::move(list)) {}

    bool isNone() const { return kind_ == Kind::None; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isList() const { return kind_ == Kind::List; }
    double number() const { return number_; }
    const std::vector<double>& list() const { return list_; }
    // The value a numeric property ends on: the number, or the last of a list.
    double endValue() const {
        if (kind_ == Kind::List) return list_.empty() ? 0.0 : list_.back();
        return number_;
    }

private:
    enum class Kind { None, Number, List };
    Kind kind_ = Kind::None;
    double number_ = 0;
    std::vector<double> list_;
};

using Properties = std::vector<std::pair<std::string, PropertyValue>>;

}  // namespace platform::tween
