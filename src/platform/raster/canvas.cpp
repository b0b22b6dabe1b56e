/*
 * Wraps a cairo image surface and its drawing context, and copies the result out as a Picture. Art
 * draws itself through the native context during draw(), and toPicture() can be called at any
 * point to read what has been painted so far. rasterize() runs the whole sequence for a single
 * piece.
 */
#include "platform/raster/canvas.hpp"

#include <cstdint>
#include <cstring>

#include "platform/base/error.hpp"
#include "platform/raster/canvas_native.hpp"

namespace platform::raster {

Canvas::Canvas(int width, int height, bool transparent)
    : width_(width), height_(height), transparent_(transparent), native_(std::make_unique<Native>()) {
    if (width <= 0 || height <= 0) throw Error("canvas size must be positive");
    native_->surface = cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                  width, height);
    // Cairo reports failure through an error surface, not a null pointer. It is released here
    // because the destructor does not run when the constructor throws.
    if (cairo_surface_status(native_->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(native_->surface);
        throw Error("cannot make a canvas of that size");
    }
    // A new image surface is zeroed: transparent black, or black with an undefined alpha byte.
    native_->cr = cairo_create(native_->surface);
}

Canvas::~Canvas() {
    cairo_destroy(native_->cr);
    cairo_surface_destroy(native_->surface);
}

void Canvas::draw(const Art& art, const Affine& transform) {
    // Keeps changes the art makes to clip, source or matrix from leaking into the next draw.
    cairo_save(native_->cr);
    art.drawInto(*this, transform);
    cairo_restore(native_->cr);
}

picture::Picture Canvas::toPicture() const {
    // Cairo may hold back drawing; the flush makes the pixel memory current before it is read
    // directly.
    cairo_surface_flush(native_->surface);
    picture::Picture out(width_, height_, 0, transparent_);
    const unsigned char* data = cairo_image_surface_get_data(native_->surface);
    const int stride = cairo_image_surface_get_stride(native_->surface);
    auto bytes = out.bytes();
    for (int y = 0; y < height_; ++y) {
        // Source rows advance by cairo's stride, which may include padding, while the picture's
        // rows are packed at four bytes per pixel.
        const unsigned char* src = data + static_cast<std::size_t>(y) * stride;
        std::uint8_t* dst = bytes.data() + static_cast<std::size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            // Cairo keeps premultiplied 0xAARRGGBB words in native byte order.
            std::uint32_t word;
            std::memcpy(&word, src + x * 4, 4);
            // Shifting the word gives the same RGBA order on any byte order: 0x80402010 becomes 40
            // 20 10 80.
            dst[x * 4 + 0] = static_cast<std::uint8_t>(word >> 16);
            dst[x * 4 + 1] = static_cast<std::uint8_t>(word >> 8);
            dst[x * 4 + 2] = static_cast<std::uint8_t>(word);
            // An RGB24 surface leaves the top byte undefined, so opaque canvases write 255
            // instead.
            dst[x * 4 + 3] = transparent_ ? static_cast<std::uint8_t>(word >> 24) : 255;
        }
    }
    return out;
}

picture::Picture rasterize(const Art& art, const Affine& transform, int width, int height,
                           bool transparent) {
    Canvas canvas(width, height, transparent);
    canvas.draw(art, transform);
    return canvas.toPicture();
}

}  // namespace platform::raster
