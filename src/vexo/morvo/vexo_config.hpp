#pragma once

#include <limits>
#include <string>

namespace vexo::morvo {

// The renderer's process-wide density settings, written by the stage once it has picked a tier.
struct VexoConfig {
    // Design units per asset pixel: 1300 / width of the chosen density tier; not a number until set.
    static inline double ASSET_DPI_RATIO = std::numeric_limits<double>::quiet_NaN();
    // "ldpi", "mdpi", "hdpi" or "xhdpi"; empty until set.
    static inline std::string ASSET_DPI_NAME;
    // When true the texture cache frees each picture once its GPU texture is built, so textures
    // cannot come back after a device loss. Nothing sets it.
    static inline bool IGNORE_CONTEXT_LOST = false;
};

}  // namespace vexo::morvo
