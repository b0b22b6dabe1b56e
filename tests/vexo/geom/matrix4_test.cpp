/*
 * Pushes points through the matrix to pin its conventions. An append acts after whatever the
 * matrix already holds, angles are in degrees and turn right-handed, and inversion either undoes
 * the whole chain or refuses.
 */
#include "vexo/geom/matrix4.hpp"

#include <gtest/gtest.h>

namespace vexo::geom {
namespace {

TEST(Matrix4, AppendAppliesTheFirstTransformFirst) {
    Matrix4 m;
    m.appendTranslation(10, 0, 0);
    m.appendScale(2, 3, 1);  // after the move: (1, 1) -> (11, 1) -> (22, 3)
    const Vector4 p = m.transformPoint(1, 1);
    EXPECT_DOUBLE_EQ(p.x, 22);
    EXPECT_DOUBLE_EQ(p.y, 3);

    Matrix4 t;
    t.appendTranslation(10, 0, 0);
    Matrix4 s;
    s.appendScale(2, 3, 1);
    EXPECT_EQ(Matrix4::product(t, s), m);
}

TEST(Matrix4, RotationZTurnsXTowardY) {
    Matrix4 m;
    m.appendRotationZ(90);
    const Vector4 p = m.transformPoint(1, 0);
    // Near zero this comparison allows almost no slack: the 6e-17 that cos gives for a quarter
    // turn in doubles would fail, so 90 degrees has to come out exact.
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 1);
    Matrix4 r;
    r.appendRotationZ(30);
    const Vector4 q = r.transformPoint(1, 0);
    EXPECT_NEAR(q.x, 0.8660254, 1e-7);
    EXPECT_NEAR(q.y, 0.5, 1e-12);
}

TEST(Matrix4, RotationsAboutXAndYAreRightHanded) {
    Matrix4 y;
    y.appendRotationY(90);  // +z toward +x
    const Vector4 a = y.transformPoint(0, 0, 1);
    EXPECT_DOUBLE_EQ(a.x, 1);
    EXPECT_DOUBLE_EQ(a.z, 0);
    Matrix4 x;
    x.appendRotationX(90);  // +y toward +z
    const Vector4 b = x.transformPoint(0, 1, 0);
    EXPECT_DOUBLE_EQ(b.z, 1);
    EXPECT_DOUBLE_EQ(b.y, 0);
}

TEST(Matrix4, InvertUndoesAndRefusesSingular) {
    Matrix4 m;
    m.appendScale(2, 4, 1);
    m.appendRotationZ(33);
    m.appendTranslation(5, -7, 1);
    Matrix4 inv = m;
    ASSERT_TRUE(inv.invert());
    const Vector4 p = inv.transform(m.transformPoint(3, 9, 2));
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, 9, 1e-12);
    EXPECT_NEAR(p.z, 2, 1e-12);

    Matrix4 flat;
    flat.appendScale(0, 1, 1);
    Matrix4 copy = flat;
    // A zero x scale makes the determinant 0 and loses x for good. The refusal must also leave the
    // matrix as it was, not half reduced.
    EXPECT_FALSE(copy.invert());
    EXPECT_EQ(copy, flat);
}

}  // namespace
}  // namespace vexo::geom
