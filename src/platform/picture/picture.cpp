/*
 * Stores and combines premultiplied pixels in memory. Straight colours are converted on the way in
 * by premultiply() and on the way out by unpremultiply(), while copying and scaling work on the
 * stored bytes directly. Scaled drawing first works out, for each axis, which source samples feed
 * each target coordinate, then blends the weighted sums over what is already there. Writes through
 * fill, set, copyPixels and drawScaled put alpha back to 255 in an opaque picture.
 */
#include "platform/picture/picture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/error.hpp"

namespace platform::picture {

namespace {

// Adding 127 rounds to the nearest value instead of down. Alpha 255 returns the value unchanged,
// and 128 at alpha 128 gives 64.
std::uint8_t mulDiv255(unsigned value, unsigned alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

// One source sample of a target row or column: the source index and its weight.
struct Tap {
    int index;
    double weight;
};

// For every target coordinate along one axis, the source samples that make it, in one flat list
// with offsets (first tap of target t at offsets[t], end at offsets[t + 1]).
struct AxisTaps {
    std::vector<Tap> taps;
    std::vector<std::size_t> offsets;
};

// The weights for a target add up to 1 where the source covers it fully. They add up to less, or
// there are no taps, at a far edge the source only partly reaches.
AxisTaps buildTaps(int sourceSize, int targetSize, double scale, bool smoothing) {
    AxisTaps out;
    out.offsets.reserve(static_cast<std::size_t>(targetSize) + 1);
    for (int t = 0; t < targetSize; ++t) {
        out.offsets.push_back(out.taps.size());
        if (!smoothing) {
            // The target centre is mapped back to the source: at scale 2, targets 0 and 1 both
            // take sample 0 and target 2 takes sample 1.
            const int s = static_cast<int>(std::floor((t + 0.5) / scale));
            if (s >= 0 && s < sourceSize) out.taps.push_back({s, 1.0});
        } else if (scale < 1.0) {
            // Shrinking: average the source interval the target pixel covers, weighted by overlap.
            const double from = t / scale;
            const double to = (t + 1) / scale;
            const int first = std::max(0, static_cast<int>(std::floor(from)));
            const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(to)) - 1);
            for (int s = first; s <= last; ++s) {
                const double overlap = std::min<double>(to, s + 1) - std::max<double>(from, s);
                // Multiplying by the scale turns overlap into a share of the target pixel. At
                // scale 0.4, target 0 covers source 0 to 2.5 and gets weights 0.4, 0.4 and 0.2.
                if (overlap > 0) out.taps.push_back({s, overlap * scale});
            }
        } else {
            // Enlarging: bilinear between the two nearest source centres, edges held.
            const double centre = (t + 0.5) / scale;
            // Past the source's end the target gets no taps and stays as it was: 3 pixels at scale
            // 1.1 span 4 targets, and the last centre falls at about 3.18.
            if (centre >= sourceSize) continue;
            // Sample s has its centre at s + 0.5, hence the shift by half. At scale 2, target 1
            // has its centre at 0.75 and position 0.25, so it takes 0.75 of sample 0 and 0.25 of
            // sample 1.
            const double pos = std::clamp(centre - 0.5, 0.0, static_cast<double>(sourceSize - 1));
            const int s0 = static_cast<int>(std::floor(pos));
            const int s1 = std::min(s0 + 1, sourceSize - 1);
            const double f = pos - s0;
            out.taps.push_back({s0, 1.0 - f});
            if (f > 0 && s1 != s0) out.taps.push_back({s1, f});
        }
    }
    // The closing offset lets the last target find its end like the others.
    out.offsets.push_back(out.taps.size());
    return out;
}

}  // namespace

Rgba8 premultiply(std::uint32_t argb) {
    const unsigned a = (argb >> 24) & 0xFF;
    return Rgba8{mulDiv255((argb >> 16) & 0xFF, a), mulDiv255((argb >> 8) & 0xFF, a),
                 mulDiv255(argb & 0xFF, a), static_cast<std::uint8_t>(a)};
}

// The round trip loses precision at low alpha: a straight 200 at alpha 1 is stored as 1 and comes
// back as 255.
std::uint32_t unpremultiply(Rgba8 p) {
    if (p.a == 0) return 0;
    auto back = [&](unsigned c) {
        // Half the alpha is added for rounding. The cap matters for a colour above its alpha,
        // which would otherwise spill into the neighbouring channel: 100 at alpha 50 works out at
        // 510.
        return std::min(255u, (c * 255 + p.a / 2u) / p.a);
    };
    return (static_cast<std::uint32_t>(p.a) << 24) | (back(p.r) << 16) | (back(p.g) << 8) | back(p.b);
}

Picture::Picture(int width, int height, std::uint32_t argb, bool transparent)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 0 || height < 0) throw Error("picture size must not be negative");
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    fill(argb);
}

void Picture::fill(std::uint32_t argb) {
    // Alpha is forced before premultiplying, since alpha 0 would first turn the colour black:
    // 0x00FF0000 fills an opaque picture with solid red.
    if (!transparent_) argb |= 0xFF000000u;
    const Rgba8 p = premultiply(argb);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = p.r;
        pixels_[i + 1] = p.g;
        pixels_[i + 2] = p.b;
        pixels_[i + 3] = p.a;
    }
}

Rgba8 Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = row(y) + x * 4;
    return Rgba8{p[0], p[1], p[2], p[3]};
}

// The pixel is stored as given, so its colours must already be premultiplied. Positions outside
// the picture are ignored.
void Picture::set(int x, int y, Rgba8 pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) pixel.a = 255;
    std::uint8_t* p = row(y) + x * 4;
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

std::uint32_t Picture::argb(int x, int y) const { return unpremultiply(at(x, y)); }

void Picture::copyPixels(const Picture& source, int x, int y) {
    // The clipped range is in source coordinates. A source 10 wide placed at x = -3 in a picture 5
    // wide copies its columns 3 to 7 to columns 0 to 4.
    const int fromX = std::max(0, -x);
    const int fromY = std::max(0, -y);
    const int toX = std::min(source.width_, width_ - x);
    const int toY = std::min(source.height_, height_ - y);
    if (fromX >= toX || fromY >= toY) return;
    for (int sy = fromY; sy < toY; ++sy) {
        const std::uint8_t* src = source.row(sy) + fromX * 4;
        std::uint8_t* dst = row(sy + y) + (fromX + x) * 4;
        std::copy(src, src + (toX - fromX) * 4, dst);
        if (!transparent_) {
            // Only alpha changes; the premultiplied colours stay, so a half-transparent pixel
            // looks as if laid over black.
            for (int i = 0; i < toX - fromX; ++i) dst[i * 4 + 3] = 255;
        }
    }
}

void Picture::drawScaled(const Picture& source, double scaleX, double scaleY, bool smoothing) {
    // Written as !(scale > 0) so that NaN is turned away along with zero and negative scales.
    if (source.empty() || empty() || !(scaleX > 0) || !(scaleY > 0)) return;
    // The small subtraction absorbs floating-point error: 100 * 1.1 comes out just above 110 and
    // would otherwise round up to 111.
    const int outW = std::min(width_, static_cast<int>(std::ceil(source.width_ * scaleX - 1e-9)));
    const int outH = std::min(height_, static_cast<int>(std::ceil(source.height_ * scaleY - 1e-9)));
    if (outW <= 0 || outH <= 0) return;
    const AxisTaps xs = buildTaps(source.width_, outW, scaleX, smoothing);
    const AxisTaps ys = buildTaps(source.height_, outH, scaleY, smoothing);

    for (int ty = 0; ty < outH; ++ty) {
        std::uint8_t* dst = row(ty);
        for (int tx = 0; tx < outW; ++tx) {
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t j = ys.offsets[ty]; j < ys.offsets[ty + 1]; ++j) {
                const std::uint8_t* srcRow = source.row(ys.taps[j].index);
                for (std::size_t i = xs.offsets[tx]; i < xs.offsets[tx + 1]; ++i) {
                    const double w = ys.taps[j].weight * xs.taps[i].weight;
                    const std::uint8_t* s = srcRow + xs.taps[i].index * 4;
                    for (int c = 0; c < 4; ++c) acc[c] += w * s[c];
                }
            }
            std::uint8_t* d = dst + tx * 4;
            // The share of the old pixel that shows through, taken from the summed alpha before
            // rounding. With no taps it is 1 and the pixel is kept. Colours need no further
            // multiplication by alpha because they are premultiplied.
            const double keep = 1.0 - acc[3] / 255.0;
            for (int c = 0; c < 4; ++c) {
                const double v = acc[c] + d[c] * keep;
                d[c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
            if (!transparent_) d[3] = 255;
            // Rounding may leave a colour a step above its alpha; premultiplied colours never are.
            for (int c = 0; c < 3; ++c) d[c] = std::min(d[c], d[3]);
        }
    }
}

}  // namespace platform::picture
