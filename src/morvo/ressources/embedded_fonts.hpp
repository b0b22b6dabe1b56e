#pragma once

namespace morvo::ressources {

// Hands the fonts carried in the executable to the rasteriser under the family names the game's
// run-time texts ask for: "Open Sans" (regular and bold faces) and "Komika-Morvo". Safe to call
// more than once; later calls do nothing.
void registerEmbeddedFonts();

}  // namespace morvo::ressources
