#pragma once

#include <algorithm>

namespace platform::raster {

// An axis-aligned box; x and y may be negative (art drawn left of or above its origin).
struct Bounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return width <= 0 && height <= 0; }
    bool operator==(const Bounds&) const = default;

    // The box around both; an empty box adds nothing.
    Bounds united(const Bounds& other) const {
        if (other.empty()) return *this;
        if (empty()) return other;
        const double l = std::min(x, other.x);
        const double t = std::min(y, other.y);
        return {l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t};
    }
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty (cairo's order of coefficients).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    // This map followed by `next`.
    Affine then(const Affine& next) const {
        return {next.a * a + next.c * b,        next.b * a + next.d * b,
                next.a * c + next.c * d,        next.b * c + next.d * d,
                next.a * tx + next.c * ty + next.tx, next.b * tx + next.d * ty + next.ty};
    }

    // The box around the mapped corners of `box`.
    Bounds map(const Bounds& box) const {
        const double xs[4] = {box.x, box.right(), box.right(), box.x};
        const double ys[4] = {box.y, box.y, box.bottom(), box.bottom()};
        double l = 0, t = 0, r = 0, bo = 0;
        for (int i = 0; i < 4; ++i) {
            const double px = a * xs[i] + c * ys[i] + tx;
            const double py = b * xs[i] + d * ys[i] + ty;
            if (i == 0 || px < l) l = px;
            if (i == 0 || px > r) r = px;
            if (i == 0 || py < t) t = py;
            if (i == 0 || py > bo) bo = py;
        }
        return {l, t, r - l, bo - t};
    }
    bool operator==(const Affine&) const = default;
};

}  // namespace platform::raster
