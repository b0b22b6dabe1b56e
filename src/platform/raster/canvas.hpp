#pragma once

#include <memory>

#include "platform/picture/picture.hpp"
#include "platform/raster/art.hpp"

namespace platform::raster {

// A fixed-size drawing surface for vector art and text; its pixels come out as a Picture.
// A transparent canvas starts as transparent black, an opaque one as black.
class Canvas {
public:
    Canvas(int width, int height, bool transparent = true);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }

    void draw(const Art& art, const Affine& transform = {});
    // The pixels drawn so far, premultiplied RGBA.
    picture::Picture toPicture() const;

    struct Native;
    Native& native() { return *native_; }

private:
    int width_;
    int height_;
    bool transparent_;
    std::unique_ptr<Native> native_;
};

// Draws one piece of art into a new picture of the given size.
picture::Picture rasterize(const Art& art, const Affine& transform, int width, int height,
                           bool transparent = true);

}  // namespace platform::raster
