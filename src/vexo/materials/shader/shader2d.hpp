#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/gpu/context.hpp"

namespace vexo::materials::shader {

// One GPU program (a vertex and a fragment program linked together) with the sampler settings of
// its texture option value. GLES takes sampler settings as state bound beside the texture, so the
// program keeps them: materials bind their texture with `samplerState`, the settings of the program's
// own option value, never those of the texture's current value.
class Shader2D {
public:
    // The fragment source writes `TEXTURE_SAMPLING_OPTIONS` where it samples the material's
    // texture; the mark is taken out of the source, the settings going into `samplerState`.
    // `textureOptions` of a texture, when given, replace `textureOptions`. A value above 0 missing
    // one of the three groups raises the sampler error and builds nothing.
    Shader2D(platform::gpu::Context& context, std::string_view vertexSource, std::string_view fragmentSource,
             int numFloatsPerVertex, unsigned textureOptions, std::optional<unsigned> optionsOfTexture = std::nullopt);
    ~Shader2D();
    Shader2D(const Shader2D&) = delete;
    Shader2D& operator=(const Shader2D&) = delete;

    // Releases the program (when its context still holds it) and forgets it.
    void dispose();
    // Whether the program lives in this context's current device.
    bool isCurrentIn(const platform::gpu::Context& context) const;

    platform::gpu::ProgramHandle shader;
    int numFloatsPerVertex;
    unsigned textureOptions;
    platform::gpu::SamplerState samplerState;

private:
    std::weak_ptr<platform::gpu::Context> context_;
    const platform::gpu::Context* contextAddress_;
};

}  // namespace vexo::materials::shader
