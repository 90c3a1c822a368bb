#pragma once
// Small inline helpers shared by the tests between segments, circles, rays and lines.

#include "Math_Circle2D.h"
#include "Math_Classification.h"
#include "Math_Point2D.h"
#include "Math_Utilities.h"
#include "Math_Vector2D.h"

#include <cmath>
#include <limits>

namespace Math {
namespace Internal {

inline float Cross(const Vector2D& u, const Vector2D& v) { return u.x * v.y - u.y * v.x; }

// Parameters of segments are inside when 0 <= t <= 1; NaN never is.
inline bool InUnitRange(float t) { return t >= 0.0f && t <= 1.0f; }

// Within [-0.0005, 0.0005], both ends inclusive.
inline bool NearZero(float v) { return v >= -kEpsilon && v <= kEpsilon; }

inline bool IsZero(const Vector2D& v) { return v.x == 0.0f && v.y == 0.0f; }

// The parameter of offset along direction, measured on x when |direction.x| >= 0.0005 and on y
// otherwise. When the chosen component is exactly 0 the other one is used, and a zero
// direction gives NaN (inside no range), so no parameter is ever a division by zero.
inline float ParameterAlong(const Vector2D& offset, const Vector2D& direction) {
    const bool useX = !NearZero(direction.x) || direction.y == 0.0f;
    if (useX) {
        if (direction.x == 0.0f) return std::numeric_limits<float>::quiet_NaN();
        return offset.x / direction.x;
    }
    return offset.y / direction.y;
}

// How far q lies off the line through p along d, as cross(d, q - p): exactly 0 when q is on
// that line. A zero d would make every point lie on it, so then p is measured against the line
// through q along e instead.
inline float LineOffset(const Point2D& p, const Vector2D& d, const Point2D& q, const Vector2D& e) {
    if (!IsZero(d)) return Cross(d, q - p);
    return Cross(e, p - q);
}

// acos(u . w / (|u| |w|)) in radians. A zero direction has no angle and gives 0; the cosine is
// held to [-1, 1], since rounding can carry it a hair past (acos would then give NaN).
inline float AngleBetweenDirections(const Vector2D& u, const Vector2D& w) {
    const float lengths = u.Length() * w.Length();
    if (lengths == 0.0f) return 0.0f;
    const float cosine = Dot(u, w) / lengths;
    return std::acos(cosine > 1.0f ? 1.0f : (cosine < -1.0f ? -1.0f : cosine));
}

// For parallel directions: Coincident when q lies exactly on the line through p, else Parallel.
inline Classification SameLineOrParallel(const Point2D& p, const Vector2D& d, const Point2D& q, const Vector2D& e) {
    return LineOffset(p, d, q, e) == 0.0f ? Classification::Coincident : Classification::Parallel;
}

// Where the lines p1 + s d1 and p2 + t d2 cross. False, with s and t untouched, when the
// directions' cross product lies within [-0.0005, 0.0005] (parallel).
inline bool CrossLines(const Point2D& p1, const Vector2D& d1, const Point2D& p2, const Vector2D& d2, float& s,
                       float& t) {
    const float denom = Cross(d1, d2);
    if (NearZero(denom)) return false;
    const Vector2D offset = p1 - p2;
    s = (d2.x * offset.y - d2.y * offset.x) / denom;
    t = (d1.x * offset.y - d1.y * offset.x) / denom;
    return true;
}

// The quadratic |origin + t direction - centre|^2 = radius^2, every term in single precision.
struct CircleQuadratic {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float disc = 0.0f;
};

inline CircleQuadratic SolveAgainstCircle(const Point2D& origin, const Vector2D& direction,
                                          const Circle2D& circle) {
    const Vector2D offset = origin - circle.center;
    CircleQuadratic q;
    q.a = Dot(direction, direction);
    q.b = 2.0f * Dot(direction, offset);
    q.c = Dot(offset, offset) - circle.radius * circle.radius;
    q.disc = q.b * q.b - 4.0f * q.a * q.c;
    return q;
}

} // namespace Internal
} // namespace Math
