#pragma once
// A 3D transform in the layout OpenGL expects: 16 floats, column-major, element (row r,
// column c) at index c*4 + r, the translation in 12, 13 and 14.

#include "Math_Vector3D.h"
#include "Math_Vector4D.h"

namespace Core {
class File;
}

namespace Math {

class Matrix4x4 {
public:
    // The identity.
    Matrix4x4();

    void SetIdentity();
    static Matrix4x4 Identity();
    static Matrix4x4 Translation(float x, float y, float z);
    static Matrix4x4 Scaling(float sx, float sy, float sz);
    // Counter-clockwise rotation about z by an angle in degrees.
    static void SetRotationZ(Matrix4x4& out, float degrees);
    static Matrix4x4 RotationZ(float degrees);
    // Right-handed OpenGL projection looking down -z; fovY in degrees. Arguments are not
    // tested: near equal to far or a zero aspect give non-finite elements.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Orthographic projection with the depth range fixed to [-1, 1].
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top);

    // this * other: other is applied first.
    Matrix4x4 operator*(const Matrix4x4& other) const;

    void Transpose();
    float Determinant() const;
    // Inverts in place. Only an exactly zero determinant leaves the matrix unchanged (and
    // returns false); any other determinant, however small, is inverted.
    bool Invert();
    // The inverse by value when |determinant| >= 0.0005; otherwise an unchanged copy of m.
    // Callers rely on the copy for near-singular matrices.
    static Matrix4x4 Inverse(const Matrix4x4& m);

    float m[16];
};

// Every element times the scalar.
Matrix4x4 operator*(const Matrix4x4& m, float s);
// The point transform with w = 1, no division by w.
Vector3D operator*(const Matrix4x4& m, const Vector3D& v);
// The full product: component r = m[r] x + m[4+r] y + m[8+r] z + m[12+r] w.
Vector4D operator*(const Matrix4x4& m, const Vector4D& v);

// The 16 floats in storage order, 4-byte little-endian each, as one 64-byte write.
Core::File& operator<<(Core::File& file, const Matrix4x4& matrix);
// Leaves the matrix unchanged when the read fails (the file then reports Failed()).
Core::File& operator>>(Core::File& file, Matrix4x4& matrix);

} // namespace Math
