/*
 * Sampling choices are single bits joined with OR into one unsigned value. Mip uses bits 0 to 2,
 * filter bits 3 and 4, and wrap bits 5 and 6, so choices from different groups never overlap.
 */
#pragma once

namespace vexo::materials::texture {

// How a texture is sampled: one flag of each group mip, filter and wrap, or a preset.
struct TextureOption {
    static constexpr unsigned MIPMAP_DISABLE = 1;
    static constexpr unsigned MIPMAP_NEAREST = 2;
    static constexpr unsigned MIPMAP_LINEAR = 4;
    static constexpr unsigned FILTERING_NEAREST = 8;
    static constexpr unsigned FILTERING_LINEAR = 16;
    static constexpr unsigned REPEAT_NORMAL = 32;
    static constexpr unsigned REPEAT_CLAMP = 64;

    static constexpr unsigned QUALITY_LOW = MIPMAP_DISABLE | FILTERING_NEAREST | REPEAT_NORMAL;   // 41
    static constexpr unsigned QUALITY_MEDIUM = MIPMAP_DISABLE | FILTERING_LINEAR | REPEAT_NORMAL; // 49
    static constexpr unsigned QUALITY_HIGH = MIPMAP_NEAREST | FILTERING_LINEAR | REPEAT_NORMAL;   // 50
    static constexpr unsigned QUALITY_ULTRA = MIPMAP_LINEAR | FILTERING_LINEAR | REPEAT_NORMAL;   // 52
};

// Renumbering a flag that a preset uses stops the build here. REPEAT_CLAMP is in no preset, so its
// value is not checked.
static_assert(TextureOption::QUALITY_LOW == 41 && TextureOption::QUALITY_MEDIUM == 49 &&
              TextureOption::QUALITY_HIGH == 50 && TextureOption::QUALITY_ULTRA == 52);

}  // namespace vexo::materials::texture
