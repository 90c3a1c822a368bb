/*
 * Implements the ray queries declared in the header on top of shared 2D geometry helpers. The
 * circle tests solve the quadratic in the ray parameter t returned by SolveAgainstCircle and keep
 * only roots with t >= 0. The ray-to-ray test first crosses the two carrier lines. When the lines
 * are parallel and coincident, it places each origin on the other ray to pick the collinear case.
 * The script hooks push either this ray by address or a heap copy, both under the "Ray2D" name.
 */
#include "Math_Ray2D.h"

#include "Core_Memory.h"
#include "Internal_Geometry2D.h"
#include "Internal_ScriptPush.h"
#include "Math_Circle2D.h"
#include "Math_LineSegment2D.h"

#include <cmath>

namespace Math {

using Internal::Cross;
using Internal::CrossLines;
using Internal::LineOffset;
using Internal::NearZero;
using Internal::ParameterAlong;

LuaScript* Ray2D::GetScript() { return nullptr; }

int Ray2D::PushToLua(lua_State* state) { return Internal::PushPrimitiveToLua(state, this, "Ray2D"); }

float Ray2D::AngleBetween(const Vector2D& otherDirection) const {
    // Both directions are normalised before the helper measures them, so their lengths do not
    // change the angle; the helper's radians are then converted to degrees.
    return Internal::AngleBetweenDirections(GetNormalized(direction), GetNormalized(otherDirection)) * kRadiansToDegrees;
}

// The directions are not normalised, so the 0.0005 tolerance applies to the raw product and long
// directions pass only when much closer to a right angle.
bool Ray2D::Perpendicular(const Vector2D& otherDirection) const { return NearZero(Dot(direction, otherDirection)); }

bool Ray2D::Parallel(const Vector2D& otherDirection) const { return NearZero(Cross(direction, otherDirection)); }

Classification Ray2D::ClassifyToCircle(const Circle2D& circle, Point2D points[2]) const {
    const Internal::CircleQuadratic q = Internal::SolveAgainstCircle(origin, direction, circle);
    if (q.disc < 0.0f) return Classification::NoIntersection;
    float t2 = 0.0f;
    if (q.disc > 0.0f) {
        const float root = std::sqrt(q.disc);
        // t1 takes the minus root and t2 the plus root, so with a positive q.a t1 <= t2 and t1 is
        // the nearer crossing.
        const float t1 = (-q.b - root) / (2.0f * q.a);
        t2 = (root - q.b) / (2.0f * q.a);
        if (t1 >= 0.0f) {
            points[0] = origin + direction * t1;
            // Written as a negated test so that a NaN t2 also counts as behind the origin.
            if (!(t2 >= 0.0f)) return Classification::OneIntersection;
            points[1] = origin + direction * t2;
            return Classification::TwoIntersections;
        }
    } else {
        // A touching ray reports one crossing at the touching point; a zero direction gives NaN.
        t2 = -q.b / (2.0f * q.a);
    }
    // Reached when t1 < 0 (origin inside the circle, or circle behind) or on an exact touch; e.g.
    // origin (0, 0), direction (1, 0), unit circle at the origin gives t1 -1, t2 1, so one
    // crossing at (1, 0).
    if (!(t2 >= 0.0f)) return Classification::NoIntersection;
    points[0] = origin + direction * t2;
    return Classification::OneIntersection;
}

bool Ray2D::Tangent(const Circle2D& circle, Point2D& point) const {
    const Internal::CircleQuadratic q = Internal::SolveAgainstCircle(origin, direction, circle);
    // Unlike ClassifyToCircle, which treats only an exact zero discriminant as a touch, a
    // near-zero one is accepted here.
    if (!NearZero(q.disc)) return false;
    const float t = -q.b / (2.0f * q.a);
    if (!(t >= 0.0f)) return false;
    point = origin + direction * t;
    return true;
}

Classification Ray2D::ClassifyToRay(const Ray2D& other, Point2D& point, LineSegment2D& segment, Ray2D& ray) const {
    const Point2D& O = origin;
    const Vector2D& v = direction;
    const Point2D& Q = other.origin;
    const Vector2D& w = other.direction;

    float s = 0.0f; // on this ray
    float t = 0.0f; // on the other
    // s and t are the crossing's parameters on each line; both must be >= 0 for the point to lie
    // on both rays.
    if (CrossLines(O, v, Q, w, s, t)) {
        if (!(s >= 0.0f && t >= 0.0f)) return Classification::NoIntersection;
        point = O + v * s;
        return Classification::Intersecting;
    }
    // An offset of exactly 0 means both rays lie on one line; any other offset between parallel
    // lines means they never meet.
    if (LineOffset(O, v, Q, w) != 0.0f) return Classification::Parallel;

    // l: where this origin lies on the other ray; k: where the other origin lies on this one.
    const float l = ParameterAlong(O - Q, w);
    const float k = ParameterAlong(Q - O, v);
    const Ray2D* candidate = nullptr;
    // e.g. O (2, 0), Q (0, 0), v = w = (1, 0): l is 2, so this ray is the candidate and, with Dot
    // 1, the overlap is this ray itself.
    if (l > 0.0f) {
        candidate = this;
    } else if (k > 0.0f) {
        candidate = &other;
    } else if (l == 0.0f) {
        point = O;
        return Classification::Intersecting;
    } else if (k == 0.0f) {
        point = Q;
        return Classification::Intersecting;
    } else {
        return Classification::CollinearDisjoint;
    }
    // The same-direction test expects unit directions: equal but longer directions report the
    // segment between the origins.
    if (Dot(v, w) == 1.0f) {
        ray = *candidate;
        return Classification::OverlapRay;
    }
    // Reached for opposite directions facing each other, e.g. v (-1, 0) and w (1, 0) with O ahead
    // of Q, giving the segment from O to Q.
    segment = LineSegment2D(O, Q);
    return Classification::OverlapSegment;
}

int PushRay2DCopy(lua_State* state, const Ray2D& ray) {
    if (state == nullptr) return 0;
    return Internal::PushPrimitiveCopyToLua(state, CORE_NEW Ray2D(ray), "Ray2D");
}

} // namespace Math
