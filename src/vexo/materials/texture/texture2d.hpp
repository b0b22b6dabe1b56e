#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/context.hpp"
#include "platform/gpu/sampler_options.hpp"
#include "platform/gpu/types.hpp"
#include "platform/picture/picture.hpp"
#include "vexo/materials/texture/texture_option.hpp"

namespace vexo::materials::texture {

using TextureFormat = platform::gpu::TextureFormat;

// One image of the renderer: a picture kept in memory (or block-compressed data) and the GPU
// texture made from it lazily, at the first draw, and made again from the kept picture after a
// device loss or a dispose.
class Texture2D {
public:
    explicit Texture2D(bool autoCleanUpResources = false) : autoCleanUpResources_(autoCleanUpResources) {}
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Keeps the picture; the texture is its power-of-two size with the picture centred in it.
    static std::shared_ptr<Texture2D> textureFromBitmapData(std::shared_ptr<const platform::picture::Picture> bitmap,
                                                            bool autoCleanUpResources = false);
    // Block-compressed data: header byte 6 the format, bytes 7 and 8 the base-2 logarithms of
    // width and height, then every mip level from the largest, each as the GPU takes it.
    // Raises platform::Error on a header that cannot be right.
    static std::shared_ptr<Texture2D> textureFromATF(std::vector<std::uint8_t> data,
                                                     bool autoCleanUpResources = false);
    // A texture without picture, of the power-of-two size of (width, height).
    static std::shared_ptr<Texture2D> textureFromSize(double width, double height);

    unsigned textureOptions() const { return textureOptions_; }
    // A value missing one of the three groups raises the sampler error here, where it is set,
    // not later at a draw inside the frame loop.
    void textureOptions(unsigned value) {
        if (value == textureOptions_) return;
        platform::gpu::samplerStateFromOptions(value);
        textureOptions_ = value;
    }

    // The GPU texture, made on the first call (and again when the one held is of a lost device).
    platform::gpu::TextureHandle getTexture(platform::gpu::Context& context);
    // Releases the GPU texture; the picture stays, so the next getTexture makes it again.
    void dispose();

    // Holders clear it (without releasing) after a device loss.
    platform::gpu::TextureHandle texture;
    std::shared_ptr<const platform::picture::Picture> bitmap;
    std::shared_ptr<const std::vector<std::uint8_t>> compressedBitmap;
    double bitmapWidth = 0;
    double bitmapHeight = 0;
    double textureWidth = 0;
    double textureHeight = 0;
    bool hasPremultipliedAlpha = true;
    TextureFormat textureFormat = TextureFormat::Rgba8;

protected:
    bool autoCleanUpResources_ = false;

private:
    unsigned textureOptions_ = TextureOption::QUALITY_ULTRA;
    // The context that made `texture`.
    std::weak_ptr<platform::gpu::Context> context_;
    const platform::gpu::Context* contextAddress_ = nullptr;
};

}  // namespace vexo::materials::texture
