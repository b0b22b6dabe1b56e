#include <gtest/gtest.h>

#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/raster/vector_symbol.hpp"

namespace r = morvo::ressources;

TEST(EmbeddedSymbols, SvgMembersOfTheLibraryBecomeSymbolsByQualifiedName) {
    auto& library = platform::raster::SymbolLibrary::instance();
    library.clear();
    r::registerEmbeddedSymbols();
    ASSERT_TRUE(library.has("asset.BackgroundMorvozInfo"));
    // Sounds and fonts of the same library are not symbols.
    EXPECT_FALSE(library.has("asset.morvosounds.click"));
    EXPECT_FALSE(library.has("asset.font.OpenSans-Bold"));

    // The balance panel: its registration point is the right end of the balance text, so the panel
    // lies mostly left of the origin, with the coin to its right.
    const auto bounds = library.create("asset.BackgroundMorvozInfo")->bounds();
    EXPECT_LT(bounds.x, -150);
    EXPECT_GT(bounds.x + bounds.width, 30);
    EXPECT_LE(bounds.y, 0);

    // A second call keeps what is there.
    library.add("asset.BackgroundMorvozInfo", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"/>");
    r::registerEmbeddedSymbols();
    EXPECT_LT(library.create("asset.BackgroundMorvozInfo")->bounds().width, 10);
    library.clear();
}
