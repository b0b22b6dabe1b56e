// A sheet's property-list descriptor, read into a sheet as the texture cache does.
#include <string_view>

#include "fuzz_target.hpp"
#include "platform/base/error.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view descriptor(reinterpret_cast<const char*>(data), size);
    try {
        vexo::materials::texture::parser::TexturePackerParser parser;
        vexo::materials::texture::TextureAtlas atlas(2048, 2048, descriptor, parser, 20, true);
        for (unsigned f = 0; f < atlas.totalFrames(); ++f) {
            atlas.frame(f);
            atlas.getUVRectForFrame(2048, 2048);
        }
    } catch (const platform::Error&) {
        // the clear error of a bad descriptor
    }
    return 0;
}
