/*
 * Draws particles whose whole course is worked out in the vertex program from start values, end
 * values and the current time. The first render writes each corner's 20-float record through
 * addVertex and fillBuffer; later frames change only the constants set in prepareForRender. The
 * record order, the stream offsets, the shader inputs and FLOATS_PER_VERTEX describe one layout
 * and must change together. The burst flag and the texture's alpha kind choose the program
 * variant.
 */
#include "vexo/materials/particle_system_material.hpp"

#include "platform/base/error.hpp"
#include "vexo/geom/particle_vertex.hpp"
#include "vexo/materials/shader/shader_cache.hpp"

namespace vexo::materials {

namespace {

constexpr std::string_view kLifeAndSize = "particleLifeAndSize";
constexpr std::string_view kMotion = "particleMotion";
constexpr std::string_view kStartColor = "particleStartColor";
constexpr std::string_view kEndColor = "particleEndColor";

void push(std::vector<float>& buffer, double a, double b, double c, double d) {
    buffer.push_back(static_cast<float>(a));
    buffer.push_back(static_cast<float>(b));
    buffer.push_back(static_cast<float>(c));
    buffer.push_back(static_cast<float>(d));
}

}  // namespace

ParticleSystemMaterial::ParticleSystemMaterial(std::shared_ptr<texture::Texture2D> tex, bool isBurst)
    : texture(std::move(tex)), burst(isBurst) {
    // Checked once here; the other methods use the texture without a test.
    if (!texture) throw platform::Error("a particle system needs a texture");
    drawCalls = 1;
}

// Velocity and gravity are scaled by the share of life, not by elapsed time. Born at 1000 with
// life 4000, a particle at time 3000 has t = 0.5; with vx 100 and gravity x 20 it has moved (100 +
// 20 * 0.5) * 0.5 = 55, and at the end of its life 120. A size from 10 to 20 is then 15. At age
// 5000 t is 1.25, which a repeating particle wraps to 0.25 and a burst one clamps to 1.
std::string ParticleSystemMaterial::vertexSource(bool isBurst) {
    // t is the particle's age as a share of its life; a repeating particle starts over after each
    // life, a burst one stays at its end state (and an unborn one would stay at its start).
    return std::string(R"(#version 300 es
layout(location = 0) in vec4 va0;
layout(location = 1) in vec4 va1;
layout(location = 2) in vec4 va2;
layout(location = 3) in vec4 va3;
layout(location = 4) in vec4 va4;
layout(location = 5) in vec4 va5;
uniform vec4 vc[6];
out vec4 v0;
out vec4 v1;
void main() {
    float t = (vc[4].x - va2.x) / va2.y;
)") + (isBurst ? "" : "    t = fract(t);\n") + R"(    t = clamp(t, 0.0, 1.0);
    float size = va2.z * (1.0 - t) + va2.w * t;
    vec4 p = vec4(va0.x * size + va3.z + (va3.x + vc[5].x * t) * t,
                  va0.y * size + va3.w + (va3.y + vc[5].y * t) * t, 0.0, 1.0);
    gl_Position = vec4(dot(vc[0], p), dot(vc[1], p), dot(vc[2], p), dot(vc[3], p));
    v0 = va4 * (1.0 - t) + va5 * t;
    v1 = va1;
}
)";
}

std::string ParticleSystemMaterial::fragmentSource(bool premultiplied) {
    return std::string(R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
in vec4 v0;
in vec4 v1;
out vec4 fragColor;
void main() {
    vec4 texel = texture(fs0, v1.xy TEXTURE_SAMPLING_OPTIONS);
)") + (premultiplied ? "    fragColor = texel * v0 * v0.a;\n" : "    fragColor = texel * v0;\n") + "}\n";
}

void ParticleSystemMaterial::initProgram(platform::gpu::Context& context) {
    if (shaderData) return;
    const bool premultiplied = texture->hasPremultipliedAlpha;
    // The sums 1100, 1200, 2100 and 2200 are all different, so each pair of sources has its own
    // addend.
    const unsigned addend = (burst ? BURST_KEY : REPEAT_KEY) + (premultiplied ? PREMULTIPLIED_KEY : STRAIGHT_KEY);
    shaderData = shader::ShaderCache::getInstance().getShader(context, *this, vertexSource(burst),
                                                              fragmentSource(premultiplied), FLOATS_PER_VERTEX,
                                                              texture->textureOptions(), addend);
}

void ParticleSystemMaterial::addVertex(platform::gpu::Context&, std::vector<float>& buffer, const geom::Vertex& vertex,
                                       const geom::UV* uv, const geom::Face& face) {
    // The order of these calls fixes the float offsets 0, 2, 4, 8, 12 and 16 that prepareForRender
    // binds, and the counts add up to FLOATS_PER_VERTEX.
    fillBuffer(buffer, vertex, uv, face, VERTEX_POSITION, 2);
    fillBuffer(buffer, vertex, uv, face, VERTEX_UV, 2);
    fillBuffer(buffer, vertex, uv, face, kLifeAndSize, 4);
    fillBuffer(buffer, vertex, uv, face, kMotion, 4);
    fillBuffer(buffer, vertex, uv, face, kStartColor, 4);
    fillBuffer(buffer, vertex, uv, face, kEndColor, 4);
}

void ParticleSystemMaterial::fillBuffer(std::vector<float>& buffer, const geom::Vertex& vertex, const geom::UV* uv,
                                        const geom::Face& face, std::string_view kind, int count) {
    // The faces of a particle system are made of particle vertices only.
    const auto& p = static_cast<const geom::ParticleVertex&>(vertex);
    // The four particle kinds write four floats whatever count says; a start value never set goes
    // in as not a number.
    if (kind == kLifeAndSize) {
        push(buffer, p.startTime, p.life, p.startSize, p.endSize);
    } else if (kind == kMotion) {
        push(buffer, p.vx, p.vy, p.startX, p.startY);
    } else if (kind == kStartColor) {
        push(buffer, p.startColorR, p.startColorG, p.startColorB, p.startAlpha);
    } else if (kind == kEndColor) {
        push(buffer, p.endColorR, p.endColorG, p.endColorB, p.endAlpha);
    } else {
        AMaterial::fillBuffer(buffer, vertex, uv, face, kind, count);
    }
}

void ParticleSystemMaterial::prepareForRender(platform::gpu::Context& context) {
    // Has to run first: it makes sure shaderData is set, and the next line reads the sampler state
    // from it.
    AMaterial::prepareForRender(context);
    using platform::gpu::StreamFormat;
    context.setTextureAt(0, texture->getTexture(context), shaderData->samplerState);
    // Offsets are in floats from the start of a record.
    context.setVertexStream(0, vertexBuffer, 0, StreamFormat::Float2);
    context.setVertexStream(1, vertexBuffer, 2, StreamFormat::Float2);
    context.setVertexStream(2, vertexBuffer, 4, StreamFormat::Float4);
    context.setVertexStream(3, vertexBuffer, 8, StreamFormat::Float4);
    context.setVertexStream(4, vertexBuffer, 12, StreamFormat::Float4);
    context.setVertexStream(5, vertexBuffer, 16, StreamFormat::Float4);
    setMatrixConstants(context, 0, refreshClipspaceMatrix());
    // Must be in the same unit and from the same origin as the birth times in the records, since
    // the shader subtracts them. As a float, whole numbers are exact up to 16777216.
    const float time = static_cast<float>(currentTime);
    // Eight floats fill registers 4 and 5, right after the matrix in 0 to 3.
    const float constants[8] = {time, time, time, time, static_cast<float>(gravity.x), static_cast<float>(gravity.y), 0, 1};
    context.setVertexConstants(4, constants);
}

void ParticleSystemMaterial::clearAfterRender(platform::gpu::Context& context) {
    context.clearTextureAt(0);
    // The count matches the six streams bound in prepareForRender.
    for (unsigned stream = 0; stream < 6; ++stream) context.clearVertexStream(stream);
}

void ParticleSystemMaterial::handleDeviceLoss() {
    AMaterial::handleDeviceLoss();
    // Like the buffers: released while the device lives (the stage also calls this on a change of
    // game size), only forgotten when the device is gone. The picture stays for the rebuild.
    texture->dispose();
}

void ParticleSystemMaterial::dispose() {
    texture->dispose();
    AMaterial::dispose();
}

}  // namespace vexo::materials
