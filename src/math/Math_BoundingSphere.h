#pragma once
// A 3D sphere given by its centre and radius.

#include "Math_Vector3D.h"

namespace Math {

class BoundingSphere {
public:
    // Centre (0, 0, 0), radius 1.
    BoundingSphere() = default;
    BoundingSphere(const Vector3D& center_, float radius_) : center(center_), radius(radius_) {}

    Vector3D center;
    float radius = 1.0f;
};

} // namespace Math
