#pragma once

namespace vexo::utils {

// Frame statistics: the world resets them each frame and the draw recursion adds every drawn node.
struct StatsObject {
    int totalTris = 0;
    int totalDrawCalls = 0;
};

}  // namespace vexo::utils
