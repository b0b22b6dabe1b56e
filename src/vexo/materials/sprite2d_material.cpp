/*
 * Draws a sprite as a fixed quad and puts what varies into shader constants: the frame's size and
 * offset go into the clip matrix, its texture rectangle into a fifth vector. Changing frame
 * therefore needs no new vertex upload. initProgram has to have filled shaderData before
 * prepareForRender runs, because prepareSprite reads its sampler state. nodeTinted decides both
 * which fragment program is fetched and whether colour constants are sent, so the two uses must
 * agree. clearAfterRender releases the slots that prepareSprite bound.
 */
#include "vexo/materials/sprite2d_material.hpp"

#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::materials {

// vc[0] to vc[3] are the rows of the clip matrix, and vc[4] holds the UV origin in xy and the UV
// size in zw. The streams supply two floats, so OpenGL ES fills z with 0 and w with 1; that 1 is
// what lets the last element of a row act as a translation.
const char* const Sprite2DMaterial::VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 uv;
uniform vec4 vc[5];
out vec2 vUv;
void main() {
    gl_Position = vec4(dot(vc[0], position), dot(vc[1], position), dot(vc[2], position), dot(vc[3], position));
    vUv = vec2(uv.x * vc[4].z + vc[4].x, uv.y * vc[4].w + vc[4].y);
}
)";

// fc[0] takes the multipliers and fc[1] the offsets, in the order colorConstants writes them. With
// a red offset of 0.2, a texel alpha of 0.5 and an alpha multiplier of 0.5, red gains 0.05.
// TEXTURE_SAMPLING_OPTIONS is no GLSL name and must be replaced or defined before compiling.
const char* const Sprite2DMaterial::FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
uniform vec4 fc[2];
in vec2 vUv;
out vec4 color;
void main() {
    vec4 t = texture(fs0, vUv TEXTURE_SAMPLING_OPTIONS);
    // Colour offsets tint only where the picture is: a transparent texel stays transparent.
    color = t * fc[0] + vec4(fc[1].rgb * t.a * fc[0].a, fc[1].a);
}
)";

// Has no fc uniform, which is why prepareForRender can return before sending fragment constants.
const char* const Sprite2DMaterial::FRAGMENT_SHADER_NO_TINT_ALPHA = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
in vec2 vUv;
out vec4 color;
void main() {
    color = texture(fs0, vUv TEXTURE_SAMPLING_OPTIONS);
}
)";

Sprite2DMaterial::Sprite2DMaterial() { drawCalls = 1; }

void Sprite2DMaterial::modifyVertexInBuffer(unsigned vertexIndex, double x, double y) {
    // Before a program exists the stride falls back to 4, the two position and two UV floats of
    // addVertex. Vertex 2 then starts at float 8: 8 and 9 are overwritten, and its UV in 10 and 11
    // stays.
    const int floats = shaderData ? shaderData->numFloatsPerVertex : 4;
    const std::size_t at = static_cast<std::size_t>(vertexIndex) * static_cast<std::size_t>(floats);
    // An index past the end, or a list not yet built, is ignored without an error.
    if (mVertexBuffer.empty() || at + 1 >= mVertexBuffer.size()) return;
    mVertexBuffer[at] = static_cast<float>(x);
    mVertexBuffer[at + 1] = static_cast<float>(y);
    needUploadVertexBuffer = true;
}

void Sprite2DMaterial::spriteClipMatrix(geom::Matrix4& out, const geom::Matrix4& m, double halfWidth,
                                        double halfHeight, double offsetX, double offsetY, double ratio) {
    // m x (scale by the half size, then offset, then ratio), written out: that product only scales
    // and moves x and y.
    const double sx = ratio * halfWidth;
    // With a half width of 50, an x offset of 10 and a ratio of 2, sx is 100 and tx is 20, so the
    // corners at -1 and 1 land on -80 and 120 before m is applied.
    const double sy = ratio * halfHeight;
    const double tx = ratio * offsetX;
    const double ty = ratio * offsetY;
    // `out` must not be the same matrix as `m`: columns 0 and 1 are overwritten before column 3 is
    // computed from the old ones.
    for (int r = 0; r < 4; ++r) {
        out(r, 0) = m(r, 0) * sx;
        out(r, 1) = m(r, 1) * sy;
        out(r, 2) = m(r, 2);
        out(r, 3) = m(r, 0) * tx + m(r, 1) * ty + m(r, 3);
    }
}

// `out` needs room for eight floats. Multipliers pass unchanged, while an offset of 51 becomes
// 0.2.
void Sprite2DMaterial::colorConstants(const geom::ColorTransform& c, float* out) {
    const double values[8] = {c.redMultiplier,     c.greenMultiplier,   c.blueMultiplier,    c.alphaMultiplier,
                              c.redOffset / 255.0, c.greenOffset / 255.0, c.blueOffset / 255.0, c.alphaOffset / 255.0};
    for (int i = 0; i < 8; ++i) out[i] = static_cast<float>(values[i]);
}

void Sprite2DMaterial::initProgram(platform::gpu::Context& context) {
    // nodeTinted and the texture options are read only while shaderData is null; once it is set,
    // later changes to them have no effect here. The texture must be set by then.
    if (shaderData) return;
    const unsigned options = texture->textureOptions();
    shaderData = shader::ShaderCache::getInstance().getShader(
        context, *this, VERTEX_SHADER, nodeTinted ? FRAGMENT_SHADER : FRAGMENT_SHADER_NO_TINT_ALPHA, 4, options,
        nodeTinted ? 0 : PLAIN_KEY_ADDEND, options);
}

void Sprite2DMaterial::addVertex(platform::gpu::Context&, std::vector<float>& buffer, const geom::Vertex& vertex,
                                 const geom::UV* uv, const geom::Face& face) {
    // Position must come before UV: prepareSprite binds the streams at float offsets 0 and 2 of
    // the same buffer.
    fillBuffer(buffer, vertex, uv, face, VERTEX_POSITION, 2);
    fillBuffer(buffer, vertex, uv, face, VERTEX_UV, 2);
}

void Sprite2DMaterial::prepareSprite(platform::gpu::Context& context) {
    // Without a sheet this rectangle stays as it is and covers the whole texture.
    geom::Rectangle rect{0, 0, 1, 1};
    const platform::gpu::TextureHandle gpuTexture = texture->getTexture(context);
    const double ratio = morvo::VexoConfig::ASSET_DPI_RATIO;
    const geom::Matrix4 m = geom::Matrix4::product(modelMatrix, viewProjectionMatrix);
    if (spriteSheet) {
        rect = spriteSheet->getUVRectForFrame(texture->textureWidth, texture->textureHeight);
        const geom::Point o = spriteSheet->getOffsetForFrame();
        // Whole-number halves: a 75-pixel frame spans 37 each side.
        spriteClipMatrix(clipSpaceMatrix, m, static_cast<int>(spriteSheet->spriteWidth()) >> 1,
                         static_cast<int>(spriteSheet->spriteHeight()) >> 1, o.x, o.y, ratio);
    } else {
        spriteClipMatrix(clipSpaceMatrix, m, texture->textureWidth / 2, texture->textureHeight / 2, 0, 0, ratio);
    }
    context.setTextureAt(0, gpuTexture, shaderData->samplerState);
    context.setVertexStream(0, vertexBuffer, 0, platform::gpu::StreamFormat::Float2);
    context.setVertexStream(1, vertexBuffer, 2, platform::gpu::StreamFormat::Float2);
    // Fills floats 0 to 15, the four rows the vertex shader takes dot products with; the UV vector
    // follows in 16 to 19.
    clipSpaceMatrix.copyRowsTo(vertexConstants_.data());
    // The offset is in units of the whole texture, not of the frame, and the scale acts on the
    // frame's size. A frame at 0.25 with width 0.5, offset 0.1 and scale 2 samples from 0.35 to
    // 1.35.
    vertexConstants_[16] = static_cast<float>(rect.x + uvOffsetX);
    vertexConstants_[17] = static_cast<float>(rect.y + uvOffsetY);
    vertexConstants_[18] = static_cast<float>(rect.width * uvScaleX);
    vertexConstants_[19] = static_cast<float>(rect.height * uvScaleY);
    context.setVertexConstants(0, vertexConstants_);
}

void Sprite2DMaterial::prepareForRender(platform::gpu::Context& context) {
    AMaterial::prepareForRender(context);
    prepareSprite(context);
    // The plain program declares no fragment constants, so the colour transform is left unread.
    if (!nodeTinted) return;
    colorConstants(colorTransform, fragmentConstants_.data());
    context.setFragmentConstants(0, fragmentConstants_);
}

// Must mirror the slots used in prepareSprite: a stream or texture added there needs its clear
// here, or it stays bound for the next draw.
void Sprite2DMaterial::clearAfterRender(platform::gpu::Context& context) {
    context.clearTextureAt(0);
    context.clearVertexStream(0);
    context.clearVertexStream(1);
}

}  // namespace vexo::materials
