/*
 * Keeps a plane's equation coefficients, its normal and a point on it consistent under either
 * setter.
 */
#include "Math_Plane.h"

#include "Math_Utilities.h"

namespace Math {
namespace {

bool Usable(float coefficient) { return coefficient <= -kEpsilon || coefficient >= kEpsilon; }

} // namespace

void Plane::Set(float a_, float b_, float c_, float d_) {
    a = a_;
    b = b_;
    c = c_;
    d = d_;
    normal = Vector3D(a_, b_, c_);
    // For example, Set(0, 0, 2, -4) picks (0, 0, 2), since 2 * 2 - 4 = 0.
    if (Usable(c_)) {
        point = Vector3D(0.0f, 0.0f, -d_ / c_);
    } else if (Usable(b_)) {
        point = Vector3D(0.0f, -d_ / b_, 0.0f);
    } else if (Usable(a_)) {
        point = Vector3D(-d_ / a_, 0.0f, 0.0f);
    }
}

void Plane::SetFromPointNormal(const Vector3D& point_, const Vector3D& normal_) {
    point = point_;
    normal = normal_;
    a = normal_.x;
    b = normal_.y;
    c = normal_.z;
    // Point (0, 0, 2) with normal (0, 0, 2) gives d = -4, the same plane as Set above.
    d = -point_.Dot(normal_);
}

} // namespace Math
