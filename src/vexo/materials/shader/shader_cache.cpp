/*
 * Hands out shared GPU programs from a three-level map of context, owner class and key. A request
 * first drops the entries of dead contexts, then returns the stored program or builds one. Callers
 * share ownership with the map, so clearing it does not destroy a program that a material still
 * holds.
 */
#include "vexo/materials/shader/shader_cache.hpp"

namespace vexo::materials::shader {

ShaderCache& ShaderCache::getInstance() {
    static ShaderCache instance;
    return instance;
}

std::shared_ptr<Shader2D> ShaderCache::getShaderOfClass(platform::gpu::Context& context, std::type_index ownerClass,
                                                        std::string_view vertexSource, std::string_view fragmentSource,
                                                        int numFloatsPerVertex, unsigned textureOptions,
                                                        unsigned keyAddend, std::optional<unsigned> optionsOfTexture) {
    // Contexts destroyed since the last request leave their entries behind; drop them here.
    std::erase_if(programs_, [](const auto& entry) { return entry.first.expired(); });
    // Indexing creates the missing levels, which may stay empty if the build throws; size() adds
    // up programs, so empty levels count as nothing.
    ByKey& byKey = programs_[context.weakRef()][ownerClass];
    const unsigned key = textureOptions + keyAddend;
    if (auto found = byKey.find(key); found != byKey.end()) return found->second;
    // Built before it is stored, so a program that fails (a bad option value) leaves nothing behind.
    auto built = std::make_shared<Shader2D>(context, vertexSource, fragmentSource, numFloatsPerVertex, textureOptions,
                                            optionsOfTexture);
    byKey.emplace(key, built);
    return built;
}

void ShaderCache::handleDeviceLoss() { programs_.clear(); }

void ShaderCache::dispose() {
    // Each program is released explicitly, because clearing the map would leave alive those that
    // materials still share.
    for (auto& [context, byClass] : programs_)
        for (auto& [cls, byKey] : byClass)
            for (auto& [key, program] : byKey) program->dispose();
    programs_.clear();
}

std::size_t ShaderCache::size() const {
    std::size_t n = 0;
    for (const auto& [context, byClass] : programs_)
        for (const auto& [cls, byKey] : byClass) n += byKey.size();
    return n;
}

}  // namespace vexo::materials::shader
