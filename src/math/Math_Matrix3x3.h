#pragma once
// The 2D affine transform of the collision and physics engines: 9 floats, row-major, element
// (r, c) at index r*3 + c, the translation in 2 and 5, the bottom row (0, 0, 1).

#include "Math_Point2D.h"
#include "Math_Vector2D.h"

namespace Core {
class File;
}

namespace Math {

class Matrix3x3 {
public:
    // The identity.
    Matrix3x3();

    void SetIdentity();
    static Matrix3x3 Translation(float x, float y);
    static Matrix3x3 Translation(const Vector2D& t);
    // Counter-clockwise rotation (y up) by an angle in degrees.
    static Matrix3x3 Rotation(float degrees);

    // this * other.
    Matrix3x3 operator*(const Matrix3x3& other) const;

    // Writes the inverse of source into result when |determinant| >= 0.0005 and returns true;
    // otherwise leaves result as the caller passed it and returns false. Source and result
    // must be different objects.
    static bool Inverse(const Matrix3x3& source, Matrix3x3& result);

    // The 9 floats in storage order, 4-byte little-endian each (36 bytes).
    void Save(Core::File* file) const;
    // False, with the matrix unchanged, when the stream holds fewer than 36 bytes.
    bool Load(Core::File* file);

    float m[9];
};

// All 9 elements times the scalar, the corner element too.
Matrix3x3 operator*(const Matrix3x3& m, float s);
Matrix3x3 operator*(float s, const Matrix3x3& m);
// A point is translated: (m0 x + m1 y + m2, m3 x + m4 y + m5).
Point2D operator*(const Matrix3x3& m, const Point2D& p);
// A vector adds elements 6 and 7 (0 in an affine matrix), so it is rotated and scaled but not
// translated: (m0 x + m1 y + m6, m3 x + m4 y + m7).
Vector2D operator*(const Matrix3x3& m, const Vector2D& v);

} // namespace Math
