#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/context.hpp"
#include "platform/picture/picture.hpp"
#include "vexo/geom/face.hpp"
#include "vexo/geom/point.hpp"

namespace vexo::materials::texture {

// Sizing, building and uploading of GPU textures.
class TextureHelper {
public:
    // Each side: 2, doubled while below the value (0, 1, 2 give 2; 100 gives 128; 257 gives 512).
    static geom::Point getTextureDimensionsFromSize(double width, double height);
    static geom::Point getTextureDimensionsFromBitmap(const platform::picture::Picture& picture);

    // Where a picture of `size` pixels lies in a texture of `textureSize`: centred, rounded down.
    static int centredOffset(double textureSize, double size);

    // A new GPU texture holding the picture centred in its power-of-two size, with or without a
    // mip chain.
    static platform::gpu::TextureHandle generateTextureFromBitmap(platform::gpu::Context& context,
                                                                  const platform::picture::Picture& picture,
                                                                  bool withMipmaps);
    // Uploads every level of the chain, each drawn from the full picture scaled down.
    static void uploadTextureWithMipmaps(platform::gpu::Context& context, platform::gpu::TextureHandle texture,
                                         const platform::picture::Picture& picture);
    struct CompressedHeader {
        int width;
        int height;
        platform::gpu::TextureFormat format;
    };
    // Reads header bytes 6 (format: 0, 1 uncompressed; 4, 5 compressed with alpha; others
    // compressed without), 7 and 8 (base-2 logarithms of width and height). Raises
    // platform::Error when the data is shorter than the header or names a size above 2^15.
    static CompressedHeader readCompressedHeader(std::span<const std::uint8_t> data);
    static constexpr std::size_t COMPRESSED_HEADER_SIZE = 9;

    // A new GPU texture holding block-compressed data laid out as textureFromATF describes.
    static platform::gpu::TextureHandle generateTextureFromByteArray(platform::gpu::Context& context,
                                                                     std::span<const std::uint8_t> data);

    // The earlier form: header byte 6 of 2 means compressed without alpha, anything else
    // uncompressed; the levels are read as generateTextureFromByteArray reads them.
    static platform::gpu::TextureHandle generateTextureFromByteArrayXXX(platform::gpu::Context& context,
                                                                        std::span<const std::uint8_t> data);

    // Two faces of a quad centred on the origin, y down: corners top-left, top-right, bottom-right,
    // bottom-left with texture coordinates (0, 0), (1, 0), (1, 1), (0, 1); faces 1-2-3 and 1-3-4
    // share the corner objects.
    static std::vector<geom::Face> generateQuadFromDimensions(double width, double height);
};

}  // namespace vexo::materials::texture
