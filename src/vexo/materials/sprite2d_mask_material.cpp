/*
 * Draws a sprite multiplied by a mask texture that has a transform of its own. prepareForRender
 * sets up the plain sprite, then adds the inverse of the mask's clip matrix, both textures'
 * coordinates and the mask's alpha as constants. The vertex program uses that inverse to carry
 * each corner from clip space back into the mask's pixels. maskTexture must be set before a
 * render, as it is read without a null check.
 */
#include "vexo/materials/sprite2d_mask_material.hpp"

#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::materials {

// Mask pixels are centred on the origin, so half the size is added before dividing by the full
// size: for a mask 64 wide, x = -32 gives 0 and x = 32 gives 1.
const char* const Sprite2DMaskMaterial::DEFAULT_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 uv;
uniform vec4 vc[10];
out vec2 vUv;
out vec4 vMaskUv;
void main() {
    vec4 p = vec4(dot(vc[0], position), dot(vc[1], position), dot(vc[2], position), dot(vc[3], position));
    gl_Position = p;
    vec4 m = vec4(dot(vc[4], p), dot(vc[5], p), dot(vc[6], p), dot(vc[7], p));
    vMaskUv = vec4((m.x + vc[8].x) / vc[8].z, (m.y + vc[8].y) / vc[8].w, m.z, m.w);
    vUv = vec2(uv.x * vc[9].z + vc[9].x, uv.y * vc[9].w + vc[9].y);
}
)";

// fc[2] is all ones and fc[3] the mask alpha, so the last line fades the mask towards 1, which is
// no masking. A mask value of 0.2 counts as 0.2 at alpha 1, 0.6 at alpha 0.5 and 1 at alpha 0.
const char* const Sprite2DMaskMaterial::DEFAULT_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
uniform sampler2D fs1;
uniform vec4 fc[4];
in vec2 vUv;
in vec4 vMaskUv;
out vec4 color;
void main() {
    vec4 t = texture(fs0, vUv TEXTURE_SAMPLING_OPTIONS);
    vec4 c = t * fc[0] + vec4(fc[1].rgb * t.a * fc[0].a, fc[1].a);
    vec4 k = texture(fs1, vMaskUv.xy);
    color = c * (k + (fc[2] - k) * (fc[2] - fc[3]));
}
)";

void Sprite2DMaskMaterial::initProgram(platform::gpu::Context& context) {
    if (shaderData) return;
    const unsigned options = texture->textureOptions();
    shaderData = shader::ShaderCache::getInstance().getShader(context, *this, DEFAULT_VERTEX_SHADER,
                                                              DEFAULT_FRAGMENT_SHADER, 4, options, 0, options);
}

void Sprite2DMaskMaterial::prepareForRender(platform::gpu::Context& context) {
    AMaterial::prepareForRender(context);
    // Texture, streams and the sprite's matrix (with the density ratio) as for a plain sprite.
    prepareSprite(context);
    geom::Rectangle rect{0, 0, 1, 1};
    if (spriteSheet) rect = spriteSheet->getUVRectForFrame(texture->textureWidth, texture->textureHeight);

    const double ratio = morvo::VexoConfig::ASSET_DPI_RATIO;
    geom::Matrix4 mask;
    // Scale, model, then view-projection: the path from mask pixels to clip space, inverted below
    // to go the other way.
    mask.appendScale(ratio, ratio, 1);
    mask.append(maskModelMatrix);
    mask.append(viewProjectionMatrix);
    maskClipSpaceMatrix = mask;
    maskClipSpaceMatrix.invert();

    const int mw = static_cast<int>(maskTexture->textureWidth);
    const int mh = static_cast<int>(maskTexture->textureHeight);
    maskClipSpaceMatrix.copyRowsTo(maskConstants_.data());
    const float tail[8] = {static_cast<float>(mw >> 1), static_cast<float>(mh >> 1),
                           static_cast<float>(mw),      static_cast<float>(mh),
                           static_cast<float>(rect.x),  static_cast<float>(rect.y),
                           static_cast<float>(rect.width), static_cast<float>(rect.height)};
    std::copy(tail, tail + 8, maskConstants_.begin() + 16);
    // Starts at register 4, after the sprite's own matrix in 0 to 3. The 24 floats fill registers
    // 4 to 9: the inverse matrix, the mask's half and full size, and the sprite's texture
    // rectangle.
    context.setVertexConstants(4, maskConstants_);

    colorConstants(colorTransform, maskFragmentConstants_.data());
    const auto a = static_cast<float>(maskAlpha);
    const float rest[8] = {1, 1, 1, 1, a, a, a, a};
    // Follows the 8 floats of colour multipliers and offsets, so the ones land in fc[2] and the
    // alpha in fc[3].
    std::copy(rest, rest + 8, maskFragmentConstants_.begin() + 8);
    context.setFragmentConstants(0, maskFragmentConstants_);

    // The mask has fixed sampler settings, as the program's samplerState belongs to the sprite's
    // texture. With clamping, parts of the sprite beyond the mask take the mask's edge texels.
    context.setTextureAt(1, maskTexture->getTexture(context),
                         platform::gpu::SamplerState{platform::gpu::MipFilter::Linear, platform::gpu::Filter::Linear,
                                                     platform::gpu::Wrap::Clamp});
}

void Sprite2DMaskMaterial::clearAfterRender(platform::gpu::Context& context) {
    Sprite2DMaterial::clearAfterRender(context);
    context.clearTextureAt(1);
}

void Sprite2DMaskMaterial::handleDeviceLoss() {
    Sprite2DMaterial::handleDeviceLoss();
    if (maskTexture) maskTexture->dispose();  // released on a live device, forgotten after a loss
}

void Sprite2DMaskMaterial::dispose() {
    if (maskTexture) maskTexture->dispose();
    // The pointer is dropped here but kept after a device loss, so after a dispose it has to be
    // set again before rendering.
    maskTexture = nullptr;
    Sprite2DMaterial::dispose();
}

}  // namespace vexo::materials
