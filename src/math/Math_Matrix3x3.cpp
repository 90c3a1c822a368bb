/*
 * Builds and combines row-major 2D affine transforms. The constructor and factories start from the
 * identity and fill only the elements they set, operator* chains them, and Inverse undoes one
 * through its adjugate. The point and vector products read the same storage, and only the point
 * product takes the translation column. Save and Load stream the 9 floats in storage order.
 */
#include "Math_Matrix3x3.h"

#include "Internal_FloatStream.h"
#include "Math_Utilities.h"

#include <cmath>

namespace Math {

Matrix3x3::Matrix3x3() : m{} { SetIdentity(); }

void Matrix3x3::SetIdentity() {
    // The diagonal indices 0, 4 and 8 are the only ones divisible by 4.
    for (int i = 0; i < 9; ++i) m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

Matrix3x3 Matrix3x3::Translation(float x, float y) {
    Matrix3x3 r;
    r.m[2] = x;
    r.m[5] = y;
    return r;
}

Matrix3x3 Matrix3x3::Translation(const Vector2D& t) { return Translation(t.x, t.y); }

Matrix3x3 Matrix3x3::Rotation(float degrees) {
    const float a = degrees * kDegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix3x3 r;
    r.m[0] = c;
    r.m[1] = -s;
    // Row-major (1, 0) = sin and (0, 1) = -sin turn counter-clockwise: 90 degrees takes (1, 0) to
    // about (0, 1).
    r.m[3] = s;
    r.m[4] = c;
    return r;
}

Matrix3x3 Matrix3x3::operator*(const Matrix3x3& o) const {
    Matrix3x3 r;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            // Element (row, c) is row `row` of this dotted with column c of o, so when the product
            // is applied to a point, o acts first.
            r.m[row * 3 + c] = m[row * 3] * o.m[c] + m[row * 3 + 1] * o.m[3 + c] + m[row * 3 + 2] * o.m[6 + c];
        }
    }
    return r;
}

bool Matrix3x3::Inverse(const Matrix3x3& source, Matrix3x3& result) {
    const float* s = source.m;
    const float det = s[0] * (s[4] * s[8] - s[5] * s[7]) - s[1] * (s[3] * s[8] - s[5] * s[6]) +
                      s[2] * (s[3] * s[7] - s[4] * s[6]);
    // A determinant below 0.0005 in size is rejected: a uniform scale by 0.02 has determinant
    // 0.0004 and yields false.
    if (det > -kEpsilon && det < kEpsilon) return false;
    const float adjugate[9] = {
        s[4] * s[8] - s[5] * s[7], s[2] * s[7] - s[1] * s[8], s[1] * s[5] - s[2] * s[4],
        s[5] * s[6] - s[3] * s[8], s[0] * s[8] - s[2] * s[6], s[2] * s[3] - s[0] * s[5],
        s[3] * s[7] - s[4] * s[6], s[1] * s[6] - s[0] * s[7], s[0] * s[4] - s[1] * s[3],
    };
    const float inverseDet = 1.0f / det;
    // Written only after the source is fully read, so passing the same matrix twice is harmless.
    for (int i = 0; i < 9; ++i) result.m[i] = adjugate[i] * inverseDet;
    return true;
}

void Matrix3x3::Save(Core::File* file) const {
    if (file != nullptr) Internal::WriteFloats(*file, m, 9);
}

bool Matrix3x3::Load(Core::File* file) { return file != nullptr && Internal::ReadFloats(*file, m, 9); }

Matrix3x3 operator*(const Matrix3x3& m, float s) {
    Matrix3x3 r = m;
    for (float& e : r.m) e *= s;
    return r;
}

Matrix3x3 operator*(float s, const Matrix3x3& m) { return m * s; }

Point2D operator*(const Matrix3x3& m, const Point2D& p) {
    return Point2D(m.m[0] * p.x + m.m[1] * p.y + m.m[2], m.m[3] * p.x + m.m[4] * p.y + m.m[5]);
}

Vector2D operator*(const Matrix3x3& m, const Vector2D& v) {
    return Vector2D(m.m[0] * v.x + m.m[1] * v.y + m.m[6], m.m[3] * v.x + m.m[4] * v.y + m.m[7]);
}

} // namespace Math
