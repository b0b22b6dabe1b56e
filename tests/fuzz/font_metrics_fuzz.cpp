// A bitmap font's character metrics, read into a sheet as the texture cache does for fonts.
#include <string_view>

#include "fuzz_target.hpp"
#include "platform/base/error.hpp"
#include "vexo/materials/texture/parser/xna_parser.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view metrics(reinterpret_cast<const char*>(data), size);
    try {
        vexo::materials::texture::parser::XNAParser parser;
        vexo::materials::texture::TextureAtlas font(2048, 256, metrics, parser, 1, false);
        font.setFrameByName("A");
        font.getUVRectForFrame(2048, 256);
    } catch (const platform::Error&) {
        // the clear error of bad metrics
    }
    return 0;
}
