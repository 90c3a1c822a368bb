#pragma once
// A turn by an angle in degrees as the collision engine applies it to local points: the
// cosine and sine Math::Matrix3x3::Rotation computes, and the arithmetic of that matrix times a
// vector, in the same order, so that results are bit for bit those of the matrix. The turn by
// zero, which most objects make every frame, needs no library call: cos(+-0) is 1 and
// sin(+-0) is the zero itself.

#include "Math_Matrix3x3.h"
#include "Math_Vector2D.h"

namespace Collision2D {
namespace Internal {

class Turn {
public:
    explicit Turn(float degrees) {
        if (degrees == 0.0f) {
            sine = degrees;
        } else {
            const Math::Matrix3x3 rotation = Math::Matrix3x3::Rotation(degrees);
            cosine = rotation.m[0];
            sine = rotation.m[3];
        }
    }

    // The matrix's rows times (x, y, 0), its zero translation entry added last.
    Math::Vector2D operator()(const Math::Vector2D& v) const {
        return Math::Vector2D(cosine * v.x + -sine * v.y + 0.0f, sine * v.x + cosine * v.y + 0.0f);
    }

    float cosine = 1.0f;
    float sine = 0.0f;
};

} // namespace Internal
} // namespace Collision2D
