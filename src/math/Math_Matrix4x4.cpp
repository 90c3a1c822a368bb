/*
 * Builds, combines and inverts column-major 4x4 transforms and projections for 3D rendering.
 * Factories start from the identity or from all zeros and fill only their own elements, and
 * operator* composes them. Minor and Adjugate compute cofactors by expansion. Determinant, Invert
 * and Inverse all share Adjugate but differ in how small a determinant they accept. The stream
 * operators move the 16 floats in storage order.
 */
#include "Math_Matrix4x4.h"

#include "Core_File.h"
#include "Internal_FloatStream.h"
#include "Math_Utilities.h"

#include <cmath>

namespace Math {
namespace {

// The determinant of the 3x3 matrix left after removing row `row` and column `col`.
float Minor(const float* m, int row, int col) {
    float e[3][3] = {};
    for (int r = 0, rr = 0; r < 4; ++r) {
        if (r == row) continue;
        for (int c = 0, cc = 0; c < 4; ++c) {
            // m[c * 4 + r] is element (r, c) in column-major storage, so e holds the minor in
            // row-major order.
            if (c != col) e[rr][cc++] = m[c * 4 + r];
        }
        ++rr;
    }
    return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
           e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// The adjugate (transposed signed cofactors) of m and m's determinant, expanded along row 0.
float Adjugate(const float* m, float* adjugate) {
    float cofactor[16] = {};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float sign = ((r + c) % 2 == 0) ? 1.0f : -1.0f;
            // Signs alternate like a checkerboard, so (0, 0) is + and (0, 1) is -; each cofactor
            // is stored at the column-major index of (r, c).
            cofactor[c * 4 + r] = sign * Minor(m, r, c);
        }
    }
    // Transposed: adjugate(r, c) = cofactor(c, r).
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) adjugate[c * 4 + r] = cofactor[r * 4 + c];
    }
    float det = 0.0f;
    // This expands along row 0: element (0, c) sits at m[c * 4], and its cofactor sits at the same
    // index.
    for (int c = 0; c < 4; ++c) det += m[c * 4] * cofactor[c * 4];
    return det;
}

} // namespace

Matrix4x4::Matrix4x4() : m{} { SetIdentity(); }

void Matrix4x4::SetIdentity() {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

Matrix4x4 Matrix4x4::Identity() { return Matrix4x4(); }

Matrix4x4 Matrix4x4::Translation(float x, float y, float z) {
    Matrix4x4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Matrix4x4 Matrix4x4::Scaling(float sx, float sy, float sz) {
    Matrix4x4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

void Matrix4x4::SetRotationZ(Matrix4x4& out, float degrees) {
    const float a = degrees * kDegreesToRadians;
    // Clearing all 16 elements first matters because out may hold any earlier matrix.
    for (float& e : out.m) e = 0.0f;
    out.m[0] = std::cos(a);
    out.m[1] = std::sin(a);
    out.m[4] = -std::sin(a);
    out.m[5] = std::cos(a);
    out.m[10] = 1.0f;
    out.m[15] = 1.0f;
}

Matrix4x4 Matrix4x4::RotationZ(float degrees) {
    Matrix4x4 r;
    SetRotationZ(r, degrees);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The half angle is computed in double precision before the cotangent is cast to float; 90
    // degrees gives f of about 1.
    const float f = static_cast<float>(1.0 / std::tan(fovYDegrees * 0.5 * 0.017453292519943295));
    Matrix4x4 r;
    for (float& e : r.m) e = 0.0f;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (nearPlane + farPlane) / (nearPlane - farPlane);
    r.m[14] = 2.0f * nearPlane * farPlane / (nearPlane - farPlane);
    // Element (3, 2) = -1 makes the output w equal to -z.
    r.m[11] = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top) {
    Matrix4x4 r;
    for (float& e : r.m) e = 0.0f;
    r.m[0] = 2.0f / (right - left);
    r.m[12] = (right + left) / (left - right);
    r.m[5] = 2.0f / (top - bottom);
    r.m[13] = (top + bottom) / (bottom - top);
    // Depth is negated and not scaled: m[10] = -1 maps z to -z.
    r.m[10] = -1.0f;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Element (row, c) sums this(row, k) times other(k, c), so other's columns are
            // transformed by this.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * other.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    }
    return r;
}

void Matrix4x4::Transpose() {
    for (int r = 0; r < 4; ++r) {
        for (int c = r + 1; c < 4; ++c) {
            const float t = m[c * 4 + r];
            m[c * 4 + r] = m[r * 4 + c];
            m[r * 4 + c] = t;
        }
    }
}

float Matrix4x4::Determinant() const {
    float adjugate[16] = {};
    return Adjugate(m, adjugate);
}

bool Matrix4x4::Invert() {
    float adjugate[16] = {};
    const float det = Adjugate(m, adjugate);
    // Only an exact zero is refused here, so a determinant of 0.0001 still inverts, unlike in
    // Inverse below.
    if (det == 0.0f) return false;
    const float inverseDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) m[i] = adjugate[i] * inverseDet;
    return true;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& source) {
    Matrix4x4 r = source;
    float adjugate[16] = {};
    const float det = Adjugate(source.m, adjugate);
    // Near-singular matrices come back unchanged rather than blown up; callers rely on that.
    if (det > -kEpsilon && det < kEpsilon) return r;
    const float inverseDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = adjugate[i] * inverseDet;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& m, float s) {
    Matrix4x4 r = m;
    for (float& e : r.m) e *= s;
    return r;
}

Vector3D operator*(const Matrix4x4& m, const Vector3D& v) {
    const float* e = m.m;
    // The column 12, 13, 14 is added whole, as if w were 1; the bottom row is never read.
    return Vector3D(e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12], e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13],
                    e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14]);
}

Vector4D operator*(const Matrix4x4& m, const Vector4D& v) {
    float out[4] = {};
    // Row r of m is read with a stride of 4 across the columns.
    for (int r = 0; r < 4; ++r) out[r] = m.m[r] * v.x + m.m[4 + r] * v.y + m.m[8 + r] * v.z + m.m[12 + r] * v.w;
    return Vector4D(out[0], out[1], out[2], out[3]);
}

Core::File& operator<<(Core::File& file, const Matrix4x4& matrix) {
    Internal::WriteFloats(file, matrix.m, 16);
    return file;
}

Core::File& operator>>(Core::File& file, Matrix4x4& matrix) {
    Internal::ReadFloats(file, matrix.m, 16);
    return file;
}

} // namespace Math
