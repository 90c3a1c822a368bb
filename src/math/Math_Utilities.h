#pragma once
// Angle conversion constants, the tolerance test and the heading of a direction.

namespace Math {

class Vector2D;

// Degrees to radians, as the rotation builders use it.
constexpr float kDegreesToRadians = 0.017453292f;
// Half an angle in degrees to radians (quaternion from axis and angle), kept in 64 bits.
constexpr double kHalfDegreesToRadians = 0.008726646;
// Radians to degrees (angle between rays or lines).
constexpr float kRadiansToDegrees = 57.29578f;
constexpr double kPi = 3.141592653589793;
// The tolerance of the near-zero tests of the 2D and 3D math.
constexpr float kEpsilon = 0.0005f;

// True when centre - tolerance <= value <= centre + tolerance (both ends inclusive).
bool IsWithinTolerance(float value, float centre, float tolerance);

// Heading of a unit vector in degrees, counter-clockwise from +x, in [0, 360). Only x enters
// the arc cosine, so the argument must have unit length.
float AngleInDegrees(const Vector2D& unitVector);

} // namespace Math
