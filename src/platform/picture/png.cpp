/*
 * Converts PNG data to pictures and back through libpng's simplified API. The two file functions
 * just move bytes and leave the conversion to decodePng and encodePng, which work in memory.
 * Decoding multiplies colours by alpha and encoding undoes it. Failures in libpng or in file
 * access are raised as Error.
 */
#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/base/error.hpp"
#include "platform/picture/picture.hpp"

namespace platform::picture {

namespace {

// Frees libpng's read state on every way out of the scope, throws included. The image must be
// declared before the guard so that it outlives it.
struct ImageGuard {
    png_image* image;
    ~ImageGuard() { png_image_free(image); }
};

}  // namespace

Picture Picture::decodePng(std::span<const std::uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        throw Error(std::string("cannot read PNG: ") + image.message);
    }
    // Asking for RGBA makes libpng convert palette, grey and 16-bit files to four 8-bit channels,
    // the layout of `pixels_`.
    image.format = PNG_FORMAT_RGBA;
    Picture out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels_.data(), 0, nullptr)) {
        throw Error(std::string("cannot read PNG: ") + image.message);
    }
    // PNG holds straight alpha; pictures are premultiplied.
    for (std::size_t i = 0; i < out.pixels_.size(); i += 4) {
        const unsigned a = out.pixels_[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: colour 200 at alpha 130 gives 26127 / 255 = 102, where
            // plain division would give 101.
            out.pixels_[i + c] = static_cast<std::uint8_t>((out.pixels_[i + c] * a + 127) / 255);
        }
    }
    return out;
}

Picture Picture::loadPng(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw Error("cannot open PNG file " + path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 both at the end of the file and on an error; this tells them apart.
    if (std::ferror(file.get())) throw Error("cannot read PNG file " + path);
    return decodePng(bytes);
}

std::vector<std::uint8_t> Picture::encodePng() const {
    if (empty()) throw Error("cannot write an empty picture as PNG");
    std::vector<std::uint8_t> straight(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        // The word is laid out 0xAARRGGBB, so red sits at bit 16 and alpha at bit 24.
        const std::uint32_t argb =
            unpremultiply(Rgba8{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]});
        straight[i] = static_cast<std::uint8_t>(argb >> 16);
        straight[i + 1] = static_cast<std::uint8_t>(argb >> 8);
        straight[i + 2] = static_cast<std::uint8_t>(argb);
        straight[i + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = transparent_ ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb;
    const void* source = straight.data();
    if (!transparent_) {
        rgb.reserve(pixels_.size() / 4 * 3);
        // The end pointer is exclusive: R, G and B are copied and the alpha byte is skipped.
        for (std::size_t i = 0; i < straight.size(); i += 4) rgb.insert(rgb.end(), &straight[i], &straight[i + 3]);
        source = rgb.data();
    }
    // With a null buffer the first call just computes the size; the second one writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr)) {
        throw Error(std::string("cannot write PNG: ") + image.message);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
        throw Error(std::string("cannot write PNG: ") + image.message);
    }
    out.resize(size);
    return out;
}

void Picture::savePng(const std::string& path) const {
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched.
    const std::vector<std::uint8_t> bytes = encodePng();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw Error("cannot write PNG file " + path);
    // Buffered bytes may fail to reach the file as late as the flush, and the deleter drops
    // fclose's result.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
        throw Error("cannot write PNG file " + path);
    }
}

}  // namespace platform::picture
