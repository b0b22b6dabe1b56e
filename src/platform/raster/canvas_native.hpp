#pragma once

// The cairo side of a canvas, for the art kinds of this module only.

#include <cairo.h>

#include "platform/raster/canvas.hpp"

namespace platform::raster {

struct Canvas::Native {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

inline cairo_matrix_t toCairo(const Affine& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

}  // namespace platform::raster
