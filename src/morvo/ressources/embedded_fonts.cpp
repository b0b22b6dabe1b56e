/*
 * Registers the embedded font faces with the rasteriser's font library, reading their bytes from
 * the asset catalogue.
 */
#include "morvo/ressources/embedded_fonts.hpp"

#include <string>

#include "morvo/ressources/catalogue.hpp"
#include "platform/base/error.hpp"
#include "platform/raster/font_library.hpp"

namespace morvo::ressources {

void registerEmbeddedFonts() {
    // The static's initialiser does the work, which is why it runs once. If it throws, the static
    // stays uninitialised and the next call starts again from the first face.
    static const bool done = [] {
        struct Face {
            const char* family;
            const char* member;
        };
        // The regular face first: the library then takes the bold one as the family's real bold.
        const Face faces[] = {{"Open Sans", "font.OpenSans-Regular"},
                              {"Open Sans", "font.OpenSans-Bold"},
                              {"Komika-Morvo", "font.KomikaMorvo"}};
        auto& library = platform::raster::FontLibrary::instance();
        for (const Face& f : faces) {
            const Resource* r = asset::getClass(f.member);
            if (!r) throw platform::Error(std::string("No embedded font ") + f.member);
            library.registerFont(f.family, r->bytes);
        }
        return true;
    }();
    (void)done;
}

}  // namespace morvo::ressources
