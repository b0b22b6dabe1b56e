/*
 * Registers the embedded fonts twice, then sets a word in each family and measures it through the
 * shared font library.
 */
#include <gtest/gtest.h>

#include "morvo/ressources/embedded_fonts.hpp"
#include "platform/raster/font_library.hpp"
#include "platform/raster/text_field.hpp"

namespace r = morvo::ressources;

TEST(EmbeddedFonts, RunTimeTextFamiliesAreRegisteredFromTheExecutable) {
    r::registerEmbeddedFonts();
    r::registerEmbeddedFonts();  // a second call changes nothing
    auto& library = platform::raster::FontLibrary::instance();
    for (const char* family : {"Open Sans", "Komika-Morvo"}) {
        EXPECT_TRUE(library.hasFamily(family)) << family;
        platform::raster::TextField field;
        field.setDefaultTextFormat({family, 24, 0xFFFFFF, true, platform::raster::TextAlign::Left});
        field.setAutoSize(platform::raster::AutoSize::Left);
        field.setText("ACHETER");
        // A loose bound: 40 over the seven letters of ACHETER is under 6 each at size 24, so exact
        // metrics are not pinned.
        EXPECT_GT(field.textWidth(), 40) << family;
    }
}
