#pragma once

// The Pango side of the font library, for the text fields of this module only.

#include <pango/pangocairo.h>

#include <string>

#include "platform/raster/font_library.hpp"

namespace platform::raster {

struct FontLibrary::Native {
    struct _FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    // A private folder of this process: fontconfig and HarfBuzz read faces from files.
    std::string folder;
};

}  // namespace platform::raster
