#pragma once

#include "vexo/display/node2d.hpp"

namespace vexo::morvo {

// The application's plain group node.
class Node2DClip : public display::Node2D {};

}  // namespace vexo::morvo
