/*
 * Turns pictures and compressed data into GPU textures. A picture is copied into the middle of a
 * blank power-of-two picture, which is then uploaded as one level or as a mip chain. Compressed
 * data has its header checked first, and then its levels are cut out one after another by their
 * computed byte sizes. The quad builder at the end stands apart from both paths and touches no GPU
 * state.
 */
#include "vexo/materials/texture/texture_helper.hpp"

#include <algorithm>

#include "platform/base/error.hpp"

namespace vexo::materials::texture {

using platform::gpu::TextureFormat;
using platform::picture::Picture;

namespace {

double powerOfTwo(double value) {
    // Starting at 2 means a side of 1 is never returned. The strict comparison keeps exact powers:
    // 128 stays 128, while 129 gives 256.
    double size = 2;
    while (size < value) size *= 2;
    return size;
}

std::size_t levelBytes(TextureFormat format, int w, int h) {
    // Compressed formats store blocks of 4 x 4 pixels, and a partly filled block counts whole. A
    // 10 x 5 level has 3 * 2 = 6 blocks, so 48 or 96 bytes; a 1 x 1 level still takes one block.
    const std::size_t blocks = static_cast<std::size_t>((w + 3) / 4) * static_cast<std::size_t>((h + 3) / 4);
    switch (format) {
        case TextureFormat::CompressedNoAlpha:
            return blocks * 8;
        case TextureFormat::CompressedAlpha:
            return blocks * 16;
        case TextureFormat::Rgba8:
            break;
    }
    // The cast comes first so that the product is not computed in int: 32768 x 32768 x 4 is 2^32
    // and would overflow.
    return static_cast<std::size_t>(w) * h * 4;
}

}  // namespace

geom::Point TextureHelper::getTextureDimensionsFromSize(double width, double height) {
    return {powerOfTwo(width), powerOfTwo(height)};
}

geom::Point TextureHelper::getTextureDimensionsFromBitmap(const Picture& picture) {
    return getTextureDimensionsFromSize(picture.width(), picture.height());
}

int TextureHelper::centredOffset(double textureSize, double size) {
    // An odd remainder leaves the extra pixel on the right or bottom: 101 in 128 gives 13, with 14
    // left on the other side.
    return static_cast<int>((textureSize - size) / 2);
}

platform::gpu::TextureHandle TextureHelper::generateTextureFromBitmap(platform::gpu::Context& context,
                                                                      const Picture& picture, bool withMipmaps) {
    const geom::Point size = getTextureDimensionsFromBitmap(picture);
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    // The area around the picture keeps this blank fill when the sizes differ.
    Picture work(w, h, 0, true);
    work.copyPixels(picture, centredOffset(w, picture.width()), centredOffset(h, picture.height()));
    const platform::gpu::TextureHandle texture = context.createTexture(w, h);
    if (withMipmaps) {
        uploadTextureWithMipmaps(context, texture, work);
    } else {
        context.uploadTexture(texture, work, 0);
    }
    return texture;
}

void TextureHelper::uploadTextureWithMipmaps(platform::gpu::Context& context, platform::gpu::TextureHandle texture,
                                             const Picture& picture) {
    int w = picture.width();
    int h = picture.height();
    // Stays at full size for the whole chain; only the scale drawn into it shrinks.
    Picture work(w, h, 0, true);
    double scale = 1;
    // Runs until both sides have been shifted to zero, so the longer side sets the number of
    // levels: 8 x 2 gives four, at scales 1, 1/2, 1/4 and 1/8.
    for (unsigned level = 0; w >= 1 || h >= 1; ++level) {
        // Without this the larger image of the previous level would still show around the smaller
        // one.
        work.fill(0);
        work.drawScaled(picture, scale, scale, true);
        context.uploadTexture(texture, work, level);
        scale /= 2;
        w >>= 1;
        h >>= 1;
    }
}

TextureHelper::CompressedHeader TextureHelper::readCompressedHeader(std::span<const std::uint8_t> data) {
    // The sizes are shifts: a header naming more than 2^15 pixels cannot be a texture.
    if (data.size() < COMPRESSED_HEADER_SIZE || data[7] > 15 || data[8] > 15) {
        throw platform::Error("Bad compressed texture header");
    }
    // Bytes 6 to 8 exist from here on, since the length test above threw for shorter data.
    const std::uint8_t code = data[6];
    const TextureFormat format = code <= 1                   ? TextureFormat::Rgba8
                                 : (code == 4 || code == 5) ? TextureFormat::CompressedAlpha
                                                            : TextureFormat::CompressedNoAlpha;
    // Bytes 10 and 8, for example, give 1024 x 256.
    return {1 << data[7], 1 << data[8], format};
}

namespace {

platform::gpu::TextureHandle uploadCompressed(platform::gpu::Context& context, std::span<const std::uint8_t> data,
                                              int width, int height, TextureFormat format) {
    const platform::gpu::TextureHandle texture = context.createTexture(width, height, format);
    // Every complete level the data holds, from the largest down.
    std::size_t at = TextureHelper::COMPRESSED_HEADER_SIZE;
    for (unsigned level = 0;; ++level) {
        // The shift takes the shorter side to zero before the longer one is done, so it is held at
        // 1: 8 x 2 goes on as 4 x 1, 2 x 1, 1 x 1.
        const int w = std::max(1, width >> level);
        const int h = std::max(1, height >> level);
        const std::size_t n = levelBytes(format, w, h);
        // An incomplete level ends the chain without an error; the levels uploaded before it stay.
        if (at + n > data.size()) break;
        if (format == TextureFormat::Rgba8) {
            Picture pixels(w, h, 0, true);
            // Relies on the picture holding at least n bytes, that is four per pixel.
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), n, pixels.bytes().begin());
            context.uploadTexture(texture, pixels, level);
        } else {
            context.uploadCompressedTexture(texture, level, data.subspan(at, n));
        }
        at += n;
        // The sizes would stay at 1 x 1 from here, so trailing bytes would otherwise be uploaded
        // as further levels.
        if (w == 1 && h == 1) break;
    }
    return texture;
}

}  // namespace

platform::gpu::TextureHandle TextureHelper::generateTextureFromByteArray(platform::gpu::Context& context,
                                                                         std::span<const std::uint8_t> data) {
    const auto [width, height, format] = readCompressedHeader(data);
    return uploadCompressed(context, data, width, height, format);
}

platform::gpu::TextureHandle TextureHelper::generateTextureFromByteArrayXXX(platform::gpu::Context& context,
                                                                            std::span<const std::uint8_t> data) {
    // Still called for the sizes and for its checks, which also make the read of byte 6 below
    // valid. Only its format is ignored: a code of 4 means compressed with alpha there but
    // uncompressed here.
    const auto [width, height, format] = readCompressedHeader(data);
    (void)format;
    return uploadCompressed(context, data, width, height,
                            data[6] == 2 ? TextureFormat::CompressedNoAlpha : TextureFormat::Rgba8);
}

std::vector<geom::Face> TextureHelper::generateQuadFromDimensions(double width, double height) {
    const double hw = width / 2;
    const double hh = height / 2;
    auto v1 = std::make_shared<geom::Vertex>(-hw, -hh, 0);
    auto v2 = std::make_shared<geom::Vertex>(hw, -hh, 0);
    auto v3 = std::make_shared<geom::Vertex>(hw, hh, 0);
    auto v4 = std::make_shared<geom::Vertex>(-hw, hh, 0);
    auto uv1 = std::make_shared<geom::UV>(0, 0);
    auto uv2 = std::make_shared<geom::UV>(1, 0);
    auto uv3 = std::make_shared<geom::UV>(1, 1);
    auto uv4 = std::make_shared<geom::UV>(0, 1);
    std::vector<geom::Face> faces;
    // Both faces go round the quad in the same direction, so they face the same way.
    faces.emplace_back(v1, v2, v3, uv1, uv2, uv3);
    faces.emplace_back(v1, v3, v4, uv1, uv3, uv4);
    return faces;
}

}  // namespace vexo::materials::texture
