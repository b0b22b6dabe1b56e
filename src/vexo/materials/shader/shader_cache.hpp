#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "vexo/materials/shader/shader2d.hpp"

namespace vexo::materials::shader {

// The process-wide program cache: one program per GPU context, owner class (the most derived class
// of the object that asks) and key = texture options + addend. The first request for a key fixes
// the program; later requests get it whatever sources they pass. The cache keeps no context alive.
class ShaderCache {
public:
    static ShaderCache& getInstance();

    template <class Owner>
    std::shared_ptr<Shader2D> getShader(platform::gpu::Context& context, const Owner& owner,
                                        std::string_view vertexSource, std::string_view fragmentSource,
                                        int numFloatsPerVertex, unsigned textureOptions, unsigned keyAddend = 0,
                                        std::optional<unsigned> optionsOfTexture = std::nullopt) {
        return getShaderOfClass(context, std::type_index(typeid(owner)), vertexSource, fragmentSource,
                                numFloatsPerVertex, textureOptions, keyAddend, optionsOfTexture);
    }

    std::shared_ptr<Shader2D> getShaderOfClass(platform::gpu::Context& context, std::type_index ownerClass,
                                               std::string_view vertexSource, std::string_view fragmentSource,
                                               int numFloatsPerVertex, unsigned textureOptions, unsigned keyAddend,
                                               std::optional<unsigned> optionsOfTexture);

    // After a device loss: forgets every program without releasing it (the device that held them
    // is gone).
    void handleDeviceLoss();
    // Releases every cached program and forgets it.
    void dispose();
    std::size_t size() const;

private:
    using ByKey = std::unordered_map<unsigned, std::shared_ptr<Shader2D>>;
    using ByClass = std::unordered_map<std::type_index, ByKey>;
    std::map<std::weak_ptr<platform::gpu::Context>, ByClass, std::owner_less<>> programs_;
};

}  // namespace vexo::materials::shader
