#pragma once

#include "screens/intro/keyframe_animation.hpp"

namespace screens::intro {

// The first slide: a night street; the thief drops from a roof, lands, springs away; closer, she
// crouches before the bank with her shadow while the picture pans in; a blue then a red police
// light sweeps across; a last zoom. Sheet "introPage1", 196 frames.
class Page1Animation : public KeyframeAnimation {
public:
    static constexpr int LENGTH = 196;
    Page1Animation();
    static const KeyTable& keys();
};

// The second slide: she is lowered on a rope into the vault; the view pans to her seen from the
// back before the safe; three plum flashes. Sheet "introPage2", 260 frames.
class Page2Animation : public KeyframeAnimation {
public:
    static constexpr int LENGTH = 260;
    Page2Animation();
    static const KeyTable& keys();
};

}  // namespace screens::intro
