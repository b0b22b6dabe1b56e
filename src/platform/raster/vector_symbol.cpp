/*
 * Loads SVG documents with librsvg and draws them as art in the document's own user space. The
 * constructor parses, picks a viewport, derives the map from viewport pixels back to user units
 * and measures the painted area; drawInto() reuses that viewport and map, so drawing agrees with
 * the measured bounds. SymbolLibrary stores SVG text by name and parses it on first request, then
 * shares the result.
 */
#include "platform/raster/vector_symbol.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>

#include "platform/base/error.hpp"
#include "platform/raster/canvas_native.hpp"

namespace platform::raster {

struct VectorSymbol::Handle {
    RsvgHandle* svg = nullptr;
    // librsvg measures and draws a document in the pixel space of a viewport; the document's
    // own user space is mapped onto it through the view box.
    RsvgRectangle viewport{0, 0, 1, 1};
    Affine pixelToUser;
    ~Handle() {
        if (svg) g_object_unref(svg);
    }
};

VectorSymbol::VectorSymbol(const std::string& svg)
    : VectorSymbol(std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size())) {}

VectorSymbol::VectorSymbol(std::span<const std::uint8_t> svg) : handle_(std::make_unique<Handle>()) {
    GError* error = nullptr;
    handle_->svg = rsvg_handle_new_from_data(svg.data(), svg.size(), &error);
    if (!handle_->svg) {
        if (error) g_error_free(error);
        throw Error("cannot read vector symbol");
    }
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle_->svg, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                         &viewBox);
    // A view box without area counts as absent, which keeps the divisions below away from zero.
    hasViewBox = hasViewBox && viewBox.width > 0 && viewBox.height > 0;
    double w = 0, h = 0;
    // A document may have no size expressible in pixels, such as percentages. The view box size
    // then stands in, or 1 x 1 without one.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_->svg, &w, &h) || w <= 0 || h <= 0) {
        w = hasViewBox ? viewBox.width : 1;
        h = hasViewBox ? viewBox.height : 1;
    }
    handle_->viewport = {0, 0, w, h};
    if (hasViewBox) {
        // The default fit: uniform scale, centred ("xMidYMid meet").
        const double s = std::min(w / viewBox.width, h / viewBox.height);
        // For a view box of -10 -10 20 20 in a 40 x 40 viewport, s is 2 and tx is 0 + 20 = 20.
        const double tx = (w - viewBox.width * s) / 2 - viewBox.x * s;
        const double ty = (h - viewBox.height * s) / 2 - viewBox.y * s;
        // The inverse of the fit: take off the offset, then divide by the scale. In that example
        // pixel 0 maps back to (0 - 20) / 2 = -10. Without a view box the map stays the identity.
        handle_->pixelToUser = Affine::translation(-tx, -ty).then(Affine::scaling(1 / s, 1 / s));
    }
    RsvgRectangle ink{};
    // A null id measures the whole document. The ink box covers what is painted, so bounds can be
    // smaller than the page.
    if (!rsvg_handle_get_geometry_for_layer(handle_->svg, nullptr, &handle_->viewport, &ink, nullptr, &error)) {
        if (error) g_error_free(error);
        throw Error("cannot measure vector symbol");
    }
    bounds_ = handle_->pixelToUser.map({ink.x, ink.y, ink.width, ink.height});
}

VectorSymbol::~VectorSymbol() = default;

void VectorSymbol::drawInto(Canvas& canvas, const Affine& transform) const {
    if (bounds_.width <= 0 || bounds_.height <= 0) return;
    cairo_t* cr = canvas.native().cr;
    cairo_save(cr);
    // librsvg paints in viewport pixels, so these go to user units first and then through the
    // caller's transform.
    const cairo_matrix_t m = toCairo(handle_->pixelToUser.then(transform));
    cairo_transform(cr, &m);
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_layer(handle_->svg, cr, nullptr, &handle_->viewport, &error);
    // Restored before the error check, so the canvas state is intact even when this throws.
    cairo_restore(cr);
    if (!ok) {
        if (error) g_error_free(error);
        throw Error("cannot draw vector symbol");
    }
}

SymbolLibrary& SymbolLibrary::instance() {
    static SymbolLibrary library;
    return library;
}

void SymbolLibrary::add(const std::string& name, std::string svg) {
    // Adding under an existing name replaces the text and drops the parsed symbol. Holders of the
    // old one keep it alive through their shared_ptr.
    entries_[name] = Entry{std::move(svg), nullptr};
}

bool SymbolLibrary::has(const std::string& name) const { return entries_.contains(name); }

std::shared_ptr<const VectorSymbol> SymbolLibrary::create(const std::string& name) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) throw Error("unknown symbol: " + name);
    // If parsing throws, `parsed` stays null and the next call tries again.
    if (!it->second.parsed) it->second.parsed = std::make_shared<const VectorSymbol>(it->second.svg);
    return it->second.parsed;
}

void SymbolLibrary::clear() { entries_.clear(); }

}  // namespace platform::raster
