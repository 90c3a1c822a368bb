/*
 * Composes, normalizes and builds rotation quaternions, and writes one out as a 4x4 matrix whose
 * translation is zero and whose corner element is 1.
 */
#include "Math_Quaternion.h"

#include "Math_Utilities.h"

#include <cmath>

namespace Math {

Quaternion& Quaternion::operator*=(const Quaternion& q) {
    // The old components are copied first because w and v are overwritten before the later lines
    // read them; the result is this times q.
    const float ow = w;
    const float ox = v.x;
    const float oy = v.y;
    const float oz = v.z;
    w = ow * q.w - ox * q.v.x - oy * q.v.y - oz * q.v.z;
    v.x = ow * q.v.x + ox * q.w + oy * q.v.z - oz * q.v.y;
    v.y = ow * q.v.y - ox * q.v.z + oy * q.w + oz * q.v.x;
    v.z = ow * q.v.z + ox * q.v.y - oy * q.v.x + oz * q.w;
    return *this;
}

void Quaternion::Normalize() {
    const float length = std::sqrt(w * w + v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero quaternion is left as it is rather than divided by zero.
    if (length == 0.0f) return;
    const float inverse = 1.0f / length;
    w *= inverse;
    v = v * inverse;
}

Quaternion Quaternion::FromAxisAngle(Vector3D& axis, float degrees) {
    // The quaternion takes half the angle; the caller's axis is also normalized in place.
    const float half = static_cast<float>(degrees * kHalfDegreesToRadians);
    const float s = std::sin(half);
    axis.Normalize();
    Quaternion q;
    q.v = axis * s;
    q.w = std::cos(half);
    q.Normalize();
    return q;
}

void Quaternion::GetMatrix(const Quaternion& q, Matrix4x4& out) {
    const float w = q.w;
    const float x = q.v.x;
    const float y = q.v.y;
    const float z = q.v.z;
    out.m[0] = 1.0f - 2.0f * (y * y + z * z);
    out.m[1] = 2.0f * (x * y - w * z);
    out.m[2] = 2.0f * (x * z + w * y);
    out.m[3] = 0.0f;
    out.m[4] = 2.0f * (x * y + w * z);
    out.m[5] = 1.0f - 2.0f * (x * x + z * z);
    out.m[6] = 2.0f * (y * z - w * x);
    out.m[7] = 0.0f;
    out.m[8] = 2.0f * (x * z - w * y);
    out.m[9] = 2.0f * (y * z + w * x);
    out.m[10] = 1.0f - 2.0f * (x * x + y * y);
    out.m[11] = 0.0f;
    out.m[12] = 0.0f;
    out.m[13] = 0.0f;
    out.m[14] = 0.0f;
    out.m[15] = 1.0f;
}

} // namespace Math
