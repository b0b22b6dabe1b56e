/*
 * Implements a 4 by 4 matrix kept row by row in m_ and applied to column vectors, so a translation
 * sits in elements 3, 7 and 11. Each append method adds a step that acts after those already in
 * the matrix, which makes the order of calls matter. The translation, scale and rotation forms
 * change only the rows they affect instead of building a second matrix for product.
 */
#include "vexo/geom/matrix4.hpp"

#include <cmath>
#include <numbers>

namespace vexo::geom {

namespace {

// sin and cos of an angle in degrees, exact on the quarter turns so that a turn of 90 degrees maps
// whole numbers to whole numbers.
void sinCos(double degrees, double& s, double& c) {
    const double q = degrees / 90.0;
    if (q == std::floor(q)) {
        // The inner fmod keeps the sign of q, so 4 is added before the second one to land in 0..3.
        // For -90 degrees, q is -1, then 3, giving sin -1 and cos 0; 450 degrees gives 5, then 1,
        // the same as 90.
        const int k = static_cast<int>(std::fmod(std::fmod(q, 4.0) + 4.0, 4.0));
        static constexpr double kSin[] = {0, 1, 0, -1};
        static constexpr double kCos[] = {1, 0, -1, 0};
        s = kSin[k];
        c = kCos[k];
        return;
    }
    // Other angles go through radians and carry the usual rounding.
    const double r = degrees * std::numbers::pi / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}

}  // namespace

// Computes then x first, since with column vectors the right-hand factor acts first. Moving x by 5
// and then scaling by 2 gives 2x + 10, not 2x + 5.
Matrix4 Matrix4::product(const Matrix4& first, const Matrix4& then) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += then.m_[i * 4 + k] * first.m_[k * 4 + j];
            r.m_[i * 4 + j] = sum;
        }
    }
    return r;
}

void Matrix4::identity() { m_ = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// product fills a separate result before the assignment, so a matrix may be appended to itself.
void Matrix4::append(const Matrix4& then) { *this = product(*this, then); }

void Matrix4::appendTranslation(double x, double y, double z) {
    // Only the rows' last column changes by w times the offset.
    for (int j = 0; j < 4; ++j) {
        // Element j of the bottom row. Without perspective that row is 0, 0, 0, 1, so only
        // elements 3, 7 and 11 change; with perspective the other columns take their share too.
        const double w = m_[12 + j];
        m_[0 + j] += x * w;
        m_[4 + j] += y * w;
        m_[8 + j] += z * w;
    }
}

// Scales whole rows, including the translation already there: an x offset of 5 scaled by 2 becomes
// 10.
void Matrix4::appendScale(double x, double y, double z) {
    for (int j = 0; j < 4; ++j) {
        m_[0 + j] *= x;
        m_[4 + j] *= y;
        m_[8 + j] *= z;
    }
}

// A positive angle turns x towards y: 90 degrees takes (1, 0) to exactly (0, 1).
void Matrix4::appendRotationZ(double degrees) {
    double s, c;
    sinCos(degrees, s, c);
    for (int j = 0; j < 4; ++j) {
        // Both old values are read first, because each new row needs the two of them.
        const double a = m_[0 + j], b = m_[4 + j];
        m_[0 + j] = c * a - s * b;
        m_[4 + j] = s * a + c * b;
    }
}

// A positive angle turns z towards x, so the signs of s are the reverse of those in the other two
// rotations.
void Matrix4::appendRotationY(double degrees) {
    double s, c;
    sinCos(degrees, s, c);
    for (int j = 0; j < 4; ++j) {
        const double a = m_[0 + j], b = m_[8 + j];
        m_[0 + j] = c * a + s * b;
        m_[8 + j] = -s * a + c * b;
    }
}

// A positive angle turns y towards z.
void Matrix4::appendRotationX(double degrees) {
    double s, c;
    sinCos(degrees, s, c);
    for (int j = 0; j < 4; ++j) {
        const double a = m_[4 + j], b = m_[8 + j];
        m_[4 + j] = c * a - s * b;
        m_[8 + j] = s * a + c * b;
    }
}

// Divides the transposed cofactors by the determinant. On false the matrix is unchanged, so the
// caller must check the result before using it as an inverse.
bool Matrix4::invert() {
    const auto& a = m_;
    // A separate array is needed because a refers to m_ itself, and every cofactor reads the
    // original values.
    std::array<double, 16> inv;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row, reusing the cofactors already found. A scale of 2 on x alone
    // gives 2, so inv[0] = 1 becomes 0.5.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Zero means the matrix flattens space, as a scale of 0 on one axis does. The second test
    // catches overflow and NaN. There is no tolerance, so a tiny determinant still gives an
    // inverse, with very large elements.
    if (det == 0 || !std::isfinite(det)) return false;
    const double k = 1.0 / det;
    for (int i = 0; i < 16; ++i) m_[i] = inv[i] * k;
    return true;
}

// The result is not divided by w; after a perspective matrix that is left to the caller. A vector
// with w = 0 is a direction and ignores translation.
Vector4 Matrix4::transform(const Vector4& p) const {
    return {m_[0] * p.x + m_[1] * p.y + m_[2] * p.z + m_[3] * p.w,
            m_[4] * p.x + m_[5] * p.y + m_[6] * p.z + m_[7] * p.w,
            m_[8] * p.x + m_[9] * p.y + m_[10] * p.z + m_[11] * p.w,
            m_[12] * p.x + m_[13] * p.y + m_[14] * p.z + m_[15] * p.w};
}

// Needs room for 16 floats at out and writes them row by row, narrowed from double.
void Matrix4::copyRowsTo(float* out) const {
    for (int i = 0; i < 16; ++i) out[i] = static_cast<float>(m_[i]);
}

}  // namespace vexo::geom
