/*
 * Looks its program up in the shared shader cache once, and prepares each render through the base
 * material and the sprite step.
 */
#include "vexo/morvo/materials/opaque_material.hpp"

#include "vexo/materials/shader/shader_cache.hpp"

namespace vexo::morvo::materials {

void OpaqueMaterial::initProgram(platform::gpu::Context& context) {
    if (shaderData) return;
    // The texture must be set by now; later option changes do not alter the program held.
    const unsigned options = texture->textureOptions();
    shaderData = vexo::materials::shader::ShaderCache::getInstance().getShader(
        context, *this, VERTEX_SHADER, FRAGMENT_SHADER_NO_TINT_ALPHA, 4, options, PLAIN_KEY_ADDEND, options);
}

void OpaqueMaterial::prepareForRender(platform::gpu::Context& context) {
    AMaterial::prepareForRender(context);
    prepareSprite(context);
}

}  // namespace vexo::morvo::materials
