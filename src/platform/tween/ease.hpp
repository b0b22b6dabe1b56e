#pragma once

#include <functional>

namespace platform::tween {

// An easing curve: progress in time (0 to 1) to progress in value. Back and elastic curves
// overshoot below 0 or above 1; nothing clamps them.
using Ease = std::function<double(double)>;

namespace ease {
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
}  // namespace ease

}  // namespace platform::tween
