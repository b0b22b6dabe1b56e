#pragma once

#include <cstdint>

namespace platform::gpu {

// A GPU object as the renderer holds it. `generation` is the context generation it was made in:
// after a device loss the context starts a new generation, every older handle is dead, and
// disposing a dead handle does nothing (so it can never release an object of the new device).
template <class Tag>
struct Handle {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

using VertexBufferHandle = Handle<struct VertexBufferTag>;
using IndexBufferHandle = Handle<struct IndexBufferTag>;
using ProgramHandle = Handle<struct ProgramTag>;
using TextureHandle = Handle<struct TextureTag>;

// Blend factors; the same pair applies to colour and alpha.
enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SourceColor,
    OneMinusSourceColor,
    SourceAlpha,
    OneMinusSourceAlpha,
    DestinationColor,
    OneMinusDestinationColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
};

// A vertex stream reads 2 or 4 floats per vertex; a 2-float stream reaches the program as (a, b, 0, 1).
enum class StreamFormat : std::uint8_t { Float2 = 2, Float4 = 4 };

// A hint only: Dynamic for buffers re-uploaded often (clouds, particles), Static for the rest.
enum class BufferUsage : std::uint8_t { Static, Dynamic };

// Uncompressed 32-bit RGBA (premultiplied by convention), or block-compressed without / with alpha.
enum class TextureFormat : std::uint8_t { Rgba8, CompressedNoAlpha, CompressedAlpha };

enum class MipFilter : std::uint8_t { None, Nearest, Linear };
enum class Filter : std::uint8_t { Nearest, Linear };
enum class Wrap : std::uint8_t { Repeat, Clamp };

// How a texture unit samples. The default is the GPU layer's default: nearest, no mip, clamp.
struct SamplerState {
    MipFilter mip = MipFilter::None;
    Filter filter = Filter::Nearest;
    Wrap wrap = Wrap::Clamp;
    friend bool operator==(const SamplerState&, const SamplerState&) = default;
};

}  // namespace platform::gpu
