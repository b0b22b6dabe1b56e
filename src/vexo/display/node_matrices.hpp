#pragma once

#include "vexo/display/node2d.hpp"

namespace vexo::display {

// The matrix step of a draw: the local matrix when it is invalid, the world matrix when it or the
// parent's changed. Returns whether the world matrix was rebuilt.
inline bool updateMatricesForDraw(Node2D& node, bool parentMatrixChanged) {
    bool changed = false;
    if (node.invalidateMatrix) {
        node.updateLocalMatrix();
        changed = true;
    }
    if (parentMatrixChanged || changed) {
        node.updateWorldMatrix();
        changed = true;
    }
    return changed;
}

}  // namespace vexo::display
