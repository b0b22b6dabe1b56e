#pragma once

#include <cstdint>

namespace vexo::display {
class Node2D;
}

namespace vexo::events {

// What a node announces. The seven stage pointer kinds arrive from the platform; the over and out
// kinds are made by the pointer search; AddedToScene and RemovedFromScene tell that a node joined or
// left a drawn tree; Complete that something the node runs (a particle burst) has finished.
enum class NodeEventKind : std::uint8_t {
    MouseDown,
    MouseMove,
    MouseUp,
    MouseOver,
    MouseOut,
    TouchTap,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchOver,
    TouchOut,
    AddedToScene,
    RemovedFromScene,
    Complete,
};

constexpr bool isTouchKind(NodeEventKind k) {
    return k == NodeEventKind::TouchTap || k == NodeEventKind::TouchBegin || k == NodeEventKind::TouchMove ||
           k == NodeEventKind::TouchEnd || k == NodeEventKind::TouchOver || k == NodeEventKind::TouchOut;
}

// One event as a listener receives it. Pointer events carry the pointer in the receiving node's
// local space; touch events their touch point number (-1 on an out event made by the world) and a
// primary-point flag that is always false; mouse events whether the stage event was a mouse down.
struct NodeEvent {
    NodeEventKind kind = NodeEventKind::MouseMove;
    double localX = 0;
    double localY = 0;
    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    bool buttonDown = false;
    // The node that dispatched it; valid for the duration of the call.
    display::Node2D* target = nullptr;
};

}  // namespace vexo::events
