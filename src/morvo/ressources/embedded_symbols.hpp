#pragma once

namespace morvo::ressources {

// Hands every vector symbol of the embedded library ("asset.<member>" whose bytes are SVG) to the
// rasteriser's symbol library under its qualified name, so run-time atlases can pack it by name.
// Safe to call more than once: symbols already there are left as they are.
void registerEmbeddedSymbols();

}  // namespace morvo::ressources
