#pragma once
// A free rotation: w first in memory, then the vector part (x, y, z).

#include "Math_Matrix4x4.h"
#include "Math_Vector3D.h"

namespace Math {

class Quaternion {
public:
    // The identity rotation (w 1, v 0).
    Quaternion() = default;
    Quaternion(float w_, float x, float y, float z) : w(w_), v(x, y, z) {}

    // The Hamilton product this = this * q.
    Quaternion& operator*=(const Quaternion& q);
    // Scales to unit length; nothing changes when the length is exactly 0.
    void Normalize();

    // The rotation by an angle in degrees about the axis. The caller's axis is normalized in
    // place (left as it is when its length is exactly 0).
    static Quaternion FromAxisAngle(Vector3D& axis, float degrees);
    // Writes the rotation matrix of q. Read column-major it rotates by the conjugate of q
    // (element 1 is 2 (x y - w z)); the camera is built on this convention.
    static void GetMatrix(const Quaternion& q, Matrix4x4& out);

    float w = 1.0f;
    Vector3D v;
};

} // namespace Math
