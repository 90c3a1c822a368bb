#include "Math_Vector3D.h"

#include "Math_Plane.h"

#include <cmath>

namespace Math {

float Vector3D::Length() const { return std::sqrt(x * x + y * y + z * z); }

void Vector3D::Normalize() {
    const float length = Length();
    if (length == 0.0f) return;
    x /= length;
    y /= length;
    z /= length;
}

Classification Vector3D::ClassifyToPlane(const Plane& plane) const {
    const Vector3D v = *this - plane.point;
    // A point within 0.05 of the plane's stored point counts as on the plane, wherever the plane
    // runs; the scene graph's culling is built on this.
    const float length = v.Length();
    if (length > -0.05f && length < 0.05f) return Classification::Intersecting;
    const float s = v.Dot(plane.normal);
    if (s > 0.0f) return Classification::InFront;
    if (s < 0.0f) return Classification::Behind;
    return Classification::Intersecting;
}

Vector3D Cross(const Vector3D& a, const Vector3D& b) {
    return Vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace Math
