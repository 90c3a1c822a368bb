#pragma once
// A homogeneous vector or the coefficients (a, b, c, d) of a plane.

namespace Math {

class Vector4D {
public:
    Vector4D() = default;
    Vector4D(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

} // namespace Math
