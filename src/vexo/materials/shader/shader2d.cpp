/*
 * Builds a GPU program from two sources and ties it to the context that made it. The context is
 * held weakly, so a program can outlive it, and disposal then does nothing on the GPU.
 */
#include "vexo/materials/shader/shader2d.hpp"

#include <string>

#include "platform/gpu/sampler_options.hpp"

namespace vexo::materials::shader {

namespace {

constexpr std::string_view kSamplingMark = "TEXTURE_SAMPLING_OPTIONS";

std::string withoutMark(std::string_view source) {
    std::string out(source);
    for (std::size_t at = out.find(kSamplingMark); at != std::string::npos; at = out.find(kSamplingMark, at)) {
        out.erase(at, kSamplingMark.size());
    }
    return out;
}

}  // namespace

Shader2D::Shader2D(platform::gpu::Context& context, std::string_view vertexSource, std::string_view fragmentSource,
                   int floatsPerVertex, unsigned options, std::optional<unsigned> optionsOfTexture)
    : numFloatsPerVertex(floatsPerVertex),
      textureOptions(optionsOfTexture.value_or(options)),
      samplerState(platform::gpu::samplerStateFromOptions(textureOptions)),
      context_(context.weakRef()),
      contextAddress_(&context) {
    // The sampler settings were worked out in the initialiser list, from the member textureOptions
    // declared ahead of them, so a bad option value throws before any program is created.
    shader = context.createProgram(vertexSource, withoutMark(fragmentSource));
}

Shader2D::~Shader2D() { dispose(); }

void Shader2D::dispose() {
    if (auto context = context_.lock()) context->disposeProgram(shader);
    shader = {};
}

bool Shader2D::isCurrentIn(const platform::gpu::Context& context) const {
    // The address alone is not enough: a new context may be allocated where a destroyed one stood,
    // and expired() tells them apart.
    return shader && contextAddress_ == &context && !context_.expired() && context.isCurrent(shader.generation);
}

}  // namespace vexo::materials::shader
