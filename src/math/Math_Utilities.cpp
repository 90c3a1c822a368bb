#include "Math_Utilities.h"

#include "Math_Vector2D.h"

#include <cmath>

namespace Math {

bool IsWithinTolerance(float value, float centre, float tolerance) {
    return centre - tolerance <= value && value <= centre + tolerance;
}

float AngleInDegrees(const Vector2D& unitVector) {
    // A unit vector's x can round a hair past 1 (after Normalize, say); the arc cosine of that
    // would be NaN, so it is held to [-1, 1].
    const double x = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(unitVector.x)));
    const float angle = static_cast<float>(std::acos(x) * 180.0 / kPi);
    // -0.0 counts as not negative.
    if (unitVector.y < 0.0f) return 360.0f - angle;
    return angle;
}

} // namespace Math
