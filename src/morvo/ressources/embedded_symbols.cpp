/*
 * Copies the SVG files among the embedded assets into the rasteriser's symbol library, telling
 * them from sounds and fonts by their content.
 */
#include "morvo/ressources/embedded_symbols.hpp"

#include <string>
#include <string_view>

#include "morvo/ressources/catalogue.hpp"
#include "platform/raster/vector_symbol.hpp"

namespace morvo::ressources {

namespace {
// Leading whitespace is skipped. An XML declaration alone is not enough, since other XML files
// start with it too, so "<svg" must also occur somewhere after it.
bool isSvg(std::string_view bytes) {
    const auto start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    bytes.remove_prefix(start);
    return bytes.starts_with("<svg") || (bytes.starts_with("<?xml") && bytes.find("<svg") != std::string_view::npos);
}
}  // namespace

void registerEmbeddedSymbols() {
    const Catalogue library("asset");
    auto& symbols = platform::raster::SymbolLibrary::instance();
    for (std::string_view member : library.members()) {
        const Resource* r = library.getClass(member);
        const std::string name = "asset." + std::string(member);
        if (r && isSvg(r->view()) && !symbols.has(name)) symbols.add(name, std::string(r->view()));
    }
}

}  // namespace morvo::ressources
