#pragma once
// A plane a x + b y + c z + d = 0 with a stored point on it and its normal (a, b, c).

#include "Math_Vector3D.h"

namespace Math {

class Plane {
public:
    // All zeros.
    Plane() = default;

    // Stores the equation and the normal (a, b, c), and picks a point on the plane on the first
    // axis whose coefficient is at least 0.0005 in size (z, then y, then x); when none is, the
    // point keeps its previous value.
    void Set(float a_, float b_, float c_, float d_);
    // (a, b, c) = normal, d = -(point . normal).
    void SetFromPointNormal(const Vector3D& point_, const Vector3D& normal_);

    Vector3D point;
    Vector3D normal;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

} // namespace Math
