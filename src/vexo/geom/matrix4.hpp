#pragma once

#include <array>

namespace vexo::geom {

// A homogeneous point or direction (x, y, z, w).
struct Vector4 {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 1;
};

// A 4 x 4 transform of column vectors, stored by rows: element (row, col) is at row * 4 + col.
// "A followed by B" is the product B * A: `append` puts a transform after this one, so a point is
// transformed by this matrix first and by the appended one after it.
class Matrix4 {
public:
    Matrix4() { identity(); }

    static Matrix4 product(const Matrix4& first, const Matrix4& then);

    void identity();
    double operator()(int row, int col) const { return m_[row * 4 + col]; }
    double& operator()(int row, int col) { return m_[row * 4 + col]; }
    const std::array<double, 16>& raw() const { return m_; }

    // this = then * this.
    void append(const Matrix4& then);
    void appendTranslation(double x, double y, double z);
    void appendScale(double x, double y, double z);
    // Right-handed rotations in degrees: a positive angle about z turns +x toward +y.
    void appendRotationX(double degrees);
    void appendRotationY(double degrees);
    void appendRotationZ(double degrees);

    // Inverts in place; false (and unchanged) when the matrix has no inverse.
    bool invert();

    Vector4 transform(const Vector4& p) const;
    // Transforms (x, y, z, 1).
    Vector4 transformPoint(double x, double y, double z = 0) const { return transform({x, y, z, 1}); }

    // Copies the rows into 16 floats, row 0 first: the layout of four constant registers.
    void copyRowsTo(float* out) const;

    bool operator==(const Matrix4&) const = default;

private:
    std::array<double, 16> m_;
};

}  // namespace vexo::geom
