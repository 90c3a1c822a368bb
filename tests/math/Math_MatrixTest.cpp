/*
 * Checks Matrix4x4, Matrix3x3 and Quaternion by their numbers: products applied to points and
 * directions, projection elements, inversion near the singular limit, transposition and
 * determinant, and binary round trips through Core::MemoryFile including a read cut short.
 * Matrix4x4 is stored column-major in m, so the diagonal sits at 0, 5, 10, 15 and the translation
 * at 12 to 14. The quaternion tests cover in-place products, how FromAxisAngle changes the axis
 * passed to it, and the rotation matrix GetMatrix writes.
 */
#include "Core_File.h"
#include "Math_Matrix3x3.h"
#include "Math_Matrix4x4.h"
#include "Math_Quaternion.h"

#include <gtest/gtest.h>

using namespace Math;

namespace {

// A default Matrix4x4 is the identity (the inverse check below compares against it), so only the
// diagonal needs writing.
Matrix4x4 Diagonal(float a, float b, float c, float d) {
    Matrix4x4 m;
    m.m[0] = a;
    m.m[5] = b;
    m.m[10] = c;
    m.m[15] = d;
    return m;
}

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

} // namespace

TEST(Matrix4x4, TranslationAfterScalingMovesAPoint) {
    // Scaling is applied first: (1, 1, 1) becomes (2, 2, 2), then the translation gives (3, 4, 5).
    const Matrix4x4 m = Matrix4x4::Translation(1.0f, 2.0f, 3.0f) * Matrix4x4::Scaling(2.0f, 2.0f, 2.0f);
    EXPECT_EQ(m * Vector3D(1.0f, 1.0f, 1.0f), Vector3D(3.0f, 4.0f, 5.0f));
    // Column-major storage: the translation sits in 12, 13, 14.
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    const Vector4D h = m * Vector4D(1.0f, 1.0f, 1.0f, 0.0f); // a direction is not translated
    EXPECT_EQ(h.x, 2.0f);
    EXPECT_EQ(h.z, 2.0f);
    EXPECT_EQ(h.w, 0.0f);
}

TEST(Matrix4x4, RotationZIsCounterClockwise) {
    const Vector3D p = Matrix4x4::RotationZ(90.0f) * Vector3D(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST(Matrix4x4, ProjectionElements) {
    // With f = 1 / tan 30 = 1.7321: m[0] = f / 1.5 = 1.1547, m[10] = (100 + 1) / (1 - 100) =
    // -1.0202, m[14] = 2 × 100 × 1 / (1 - 100) = -2.0202; m[11] = -1 copies -z into w.
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 1.5f, 1.0f, 100.0f);
    EXPECT_NEAR(p.m[0], 1.1547f, 1e-4f);
    EXPECT_NEAR(p.m[5], 1.7321f, 1e-4f);
    EXPECT_NEAR(p.m[10], -1.0202f, 1e-4f);
    EXPECT_NEAR(p.m[14], -2.0202f, 1e-4f);
    EXPECT_EQ(p.m[11], -1.0f);
    EXPECT_EQ(p.m[15], 0.0f);

    // The top-right corner (1280, 720) maps to (1, 1); depth elements -1 and 0 match a depth range
    // of -1 to 1.
    const Matrix4x4 o = Matrix4x4::Orthographic(0.0f, 1280.0f, 0.0f, 720.0f);
    const Vector3D corner = o * Vector3D(1280.0f, 720.0f, 0.0f);
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
    EXPECT_EQ(o.m[10], -1.0f);
    EXPECT_EQ(o.m[14], 0.0f);
}

TEST(Matrix4x4, InvertAndInverseDifferNearSingular) {
    // The determinant 0.0004 is below the 0.0005 limit of Inverse, but Invert still inverts it: 1
    // / 0.0004 = 2500.
    Matrix4x4 m = Diagonal(0.0004f, 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(m.Determinant(), 0.0004f);
    ExpectMatrixNear(Matrix4x4::Inverse(m), m, 0.0f); // |det| < 0.0005: unchanged copy
    EXPECT_TRUE(m.Invert());
    ExpectMatrixNear(m, Diagonal(2500.0f, 1.0f, 1.0f, 1.0f), 0.01f);

    // A failed Invert leaves the matrix as it was.
    Matrix4x4 singular = Diagonal(0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(singular.Invert());
    ExpectMatrixNear(singular, Diagonal(0.0f, 1.0f, 1.0f, 1.0f), 0.0f);
}

TEST(Matrix4x4, InverseOfAGeneralTransform) {
    // Rotation and translation keep the determinant at 1, so it comes from the scales alone: 2 × 3
    // × 0.5 = 3.
    const Matrix4x4 m = Matrix4x4::Translation(5.0f, -2.0f, 7.0f) * Matrix4x4::RotationZ(30.0f) *
                        Matrix4x4::Scaling(2.0f, 3.0f, 0.5f);
    ExpectMatrixNear(Matrix4x4::Inverse(m) * m, Matrix4x4(), 1e-5f);
    Matrix4x4 inPlace = m;
    inPlace.Invert();
    ExpectMatrixNear(inPlace, Matrix4x4::Inverse(m), 1e-6f);
    Matrix4x4 t = m;
    t.Transpose();
    EXPECT_EQ(t.m[3], m.m[12]);
    EXPECT_EQ(t.m[12], m.m[3]);
    EXPECT_FLOAT_EQ(m.Determinant(), 3.0f);
}

TEST(Matrix4x4, StreamRoundTripAndTruncation) {
    const Matrix4x4 m = Matrix4x4::Perspective(45.0f, 1.0f, 0.5f, 50.0f);
    Core::MemoryFile out;
    out << m;
    // Sixteen floats of four bytes each make 64 bytes.
    ASSERT_EQ(out.GetBuffer().GetSize(), 64u);
    Core::MemoryFile in(out.GetBuffer().GetData(), 64);
    Matrix4x4 read;
    in >> read;
    ExpectMatrixNear(read, m, 0.0f);

    // Sixty bytes hold only 15 floats, so the read fails and the target stays the identity.
    Core::MemoryFile shortIn(out.GetBuffer().GetData(), 60);
    Matrix4x4 untouched;
    shortIn >> untouched;
    EXPECT_TRUE(shortIn.Failed());
    ExpectMatrixNear(untouched, Matrix4x4(), 0.0f);
}

TEST(Matrix3x3, TranslatesPointsButNotVectors) {
    const Matrix3x3 t = Matrix3x3::Translation(Vector2D(10.0f, -5.0f));
    EXPECT_EQ(t * Point2D(1.0f, 2.0f), Point2D(11.0f, -3.0f));
    EXPECT_EQ(t * Vector2D(1.0f, 2.0f), Vector2D(1.0f, 2.0f));

    // Rotation takes degrees, counter-clockwise.
    const Point2D r = Matrix3x3::Rotation(90.0f) * Point2D(1.0f, 0.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);

    // Placement: rotate about the origin, then move.
    const Point2D placed = (Matrix3x3::Translation(3.0f, 4.0f) * Matrix3x3::Rotation(180.0f)) * Point2D(1.0f, 0.0f);
    EXPECT_NEAR(placed.x, 2.0f, 1e-5f);
    EXPECT_NEAR(placed.y, 4.0f, 1e-5f);

    // Matrix3x3 keeps its x translation in m[2], so doubling gives 20 there and 2 in the corner
    // m[8].
    const Matrix3x3 doubled = 2.0f * t;
    EXPECT_EQ(doubled.m[8], 2.0f);
    EXPECT_EQ(doubled.m[2], 20.0f);
}

TEST(Matrix3x3, InverseUndoesAPlacementAndSkipsNearSingular) {
    const Matrix3x3 m = Matrix3x3::Translation(3.0f, -1.0f) * Matrix3x3::Rotation(37.0f);
    Matrix3x3 inverse;
    ASSERT_TRUE(Matrix3x3::Inverse(m, inverse));
    const Point2D back = inverse * (m * Point2D(2.0f, 5.0f));
    EXPECT_NEAR(back.x, 2.0f, 1e-5f);
    EXPECT_NEAR(back.y, 5.0f, 1e-5f);

    // Only m[0] is changed, so the determinant is 0.0004 and Inverse refuses, as
    // Matrix4x4::Inverse does.
    Matrix3x3 nearSingular;
    nearSingular.m[0] = 0.0004f;
    Matrix3x3 result = Matrix3x3::Translation(9.0f, 9.0f);
    EXPECT_FALSE(Matrix3x3::Inverse(nearSingular, result));
    EXPECT_EQ(result.m[2], 9.0f); // left as passed
    EXPECT_EQ(result.m[0], 1.0f);
}

TEST(Matrix3x3, SaveLoadRoundTripAndTruncation) {
    const Matrix3x3 m = Matrix3x3::Rotation(12.0f) * Matrix3x3::Translation(1.0f, 2.0f);
    Core::MemoryFile out;
    m.Save(&out);
    // Nine floats of four bytes each make 36 bytes; Save writes nothing more.
    ASSERT_EQ(out.GetBuffer().GetSize(), 36u);
    Core::MemoryFile in(out.GetBuffer().GetData(), 36);
    Matrix3x3 read;
    ASSERT_TRUE(read.Load(&in));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(read.m[i], m.m[i]);

    Core::MemoryFile shortIn(out.GetBuffer().GetData(), 35);
    Matrix3x3 untouched;
    EXPECT_FALSE(untouched.Load(&shortIn));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(untouched.m[i], Matrix3x3().m[i]);
}

TEST(Quaternion, ProductsOfRotations) {
    Vector3D z(0.0f, 0.0f, 1.0f);
    const Quaternion quarter = Quaternion::FromAxisAngle(z, 90.0f);

    Quaternion identity;
    identity *= quarter;
    EXPECT_FLOAT_EQ(identity.w, quarter.w);
    EXPECT_FLOAT_EQ(identity.v.z, quarter.v.z);

    // Two quarter turns about z make a half turn: w = cos 90 = 0, z = sin 90 = 1.
    Quaternion half = quarter;
    half *= quarter;
    EXPECT_NEAR(half.w, 0.0f, 1e-6f);
    EXPECT_NEAR(half.v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(half.v.y, 0.0f, 1e-6f);
    EXPECT_NEAR(half.v.z, 1.0f, 1e-6f);

    // Non-commuting axes: the product takes every component from the old values.
    Vector3D x(1.0f, 0.0f, 0.0f);
    Quaternion xz = Quaternion::FromAxisAngle(x, 90.0f);
    // With c = s = sin 45: w = c × c - 0 = 0.5, v = c(0, 0, s) + c(s, 0, 0) + (s, 0, 0) × (0, 0,
    // s) = (0.5, 0, 0.5) + (0, -0.5, 0).
    xz *= quarter;
    EXPECT_NEAR(xz.w, 0.5f, 1e-6f);
    EXPECT_NEAR(xz.v.x, 0.5f, 1e-6f);
    EXPECT_NEAR(xz.v.y, -0.5f, 1e-6f);
    EXPECT_NEAR(xz.v.z, 0.5f, 1e-6f);
}

TEST(Quaternion, FromAxisAngleNormalizesTheCallersAxis) {
    Vector3D axis(0.0f, 0.0f, 2.0f);
    // The axis is taken by reference and left normalized, so (0, 0, 2) becomes (0, 0, 1).
    Quaternion::FromAxisAngle(axis, 30.0f);
    EXPECT_EQ(axis, Vector3D(0.0f, 0.0f, 1.0f));

    Vector3D zero;
    const Quaternion q = Quaternion::FromAxisAngle(zero, 60.0f);
    EXPECT_EQ(zero, Vector3D());
    EXPECT_FLOAT_EQ(q.w, 1.0f); // cos(30) alone, normalized
}

TEST(Quaternion, MatrixRotatesByTheConjugate) {
    Vector3D z(0.0f, 0.0f, 1.0f);
    const Quaternion q = Quaternion::FromAxisAngle(z, 90.0f);
    Matrix4x4 m = Matrix4x4::Scaling(7.0f, 7.0f, 7.0f);
    // GetMatrix overwrites the whole matrix, the scale 7 included, as m[15] and m[12] show.
    Quaternion::GetMatrix(q, m);
    // +90 degrees about z, read column-major, turns +x to -y.
    const Vector3D p = m * Vector3D(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, -1.0f, 1e-6f);
    EXPECT_EQ(m.m[15], 1.0f);
    EXPECT_EQ(m.m[12], 0.0f);

    // Normalizing a zero quaternion must leave it at zero, and the comparison would fail on NaN.
    Quaternion zeroQ(0.0f, 0.0f, 0.0f, 0.0f);
    zeroQ.Normalize();
    EXPECT_EQ(zeroQ.w, 0.0f);
}
