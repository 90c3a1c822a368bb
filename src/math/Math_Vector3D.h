#pragma once
// A 3D point or direction.

#include "Math_Classification.h"

namespace Math {

class Plane;

class Vector3D {
public:
    Vector3D() = default;
    Vector3D(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3D operator-(const Vector3D& o) const { return Vector3D(x - o.x, y - o.y, z - o.z); }
    Vector3D operator+(const Vector3D& o) const { return Vector3D(x + o.x, y + o.y, z + o.z); }
    Vector3D& operator+=(const Vector3D& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3D operator*(float s) const { return Vector3D(x * s, y * s, z * s); }
    bool operator==(const Vector3D& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3D& o) const { return !(*this == o); }

    float Length() const;
    float Dot(const Vector3D& o) const { return x * o.x + y * o.y + z * o.z; }
    // Divides by the length; unchanged when the length is exactly 0.
    void Normalize();

    // Intersecting (0) within 0.05 of the plane's stored point or exactly on the plane,
    // otherwise InFront (8) on the normal side or Behind (9).
    Classification ClassifyToPlane(const Plane& plane) const;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

Vector3D Cross(const Vector3D& a, const Vector3D& b);

} // namespace Math
