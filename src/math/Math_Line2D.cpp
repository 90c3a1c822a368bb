/*
 * Tests a 2D line against another line, a circle and a ray through the shared helpers. CrossLines
 * solves the two-line system, and SolveAgainstCircle solves the quadratic in this line's
 * parameter. Each result becomes a Classification together with its meeting points.
 */
#include "Math_Line2D.h"

#include "Internal_Geometry2D.h"
#include "Internal_ScriptPush.h"
#include "Math_Circle2D.h"
#include "Math_Ray2D.h"

#include <cmath>

namespace Math {

using Internal::CrossLines;
using Internal::NearZero;
using Internal::SameLineOrParallel;

LuaScript* Line2D::GetScript() { return nullptr; }

int Line2D::PushToLua(lua_State* state) { return Internal::PushPrimitiveToLua(state, this, "Line2D"); }

Classification Line2D::ClassifyToLine(const Line2D& other, Point2D& crossing) const {
    const Point2D& O = point;
    const Vector2D& v = direction;
    const Point2D& Q = other.point;
    const Vector2D& w = other.direction;
    float s = 0.0f; // on this line
    float t = 0.0f; // on the other
    // Parallel directions stop here, and otherwise s places the crossing on this line.
    if (!CrossLines(O, v, Q, w, s, t)) return SameLineOrParallel(O, v, Q, w);
    crossing = O + v * s;
    return Classification::Intersecting;
}

Classification Line2D::ClassifyToCircle(const Circle2D& circle, Point2D points[2]) const {
    const Internal::CircleQuadratic q = Internal::SolveAgainstCircle(point, direction, circle);
    // Without a direction the line is a point and the roots would be 0 / 0.
    if (q.a == 0.0f) return Classification::NoIntersection;
    // Traced with point (0, 0), direction (1, 0) and a unit circle at the origin: a = 1, b = 0, c
    // = -1 and disc = 4, so the points are (-1, 0) then (1, 0), smaller parameter first.
    if (q.disc > 0.0f) {
        const float root = std::sqrt(q.disc);
        points[0] = point + direction * ((-q.b - root) / (2.0f * q.a));
        points[1] = point + direction * ((root - q.b) / (2.0f * q.a));
        // Two crossings of a line report Intersecting, not TwoIntersections.
        return Classification::Intersecting;
    }
    if (q.disc == 0.0f) {
        points[0] = point + direction * (-q.b / (2.0f * q.a));
        return Classification::Tangent;
    }
    return Classification::NoIntersection;
}

bool Line2D::Tangent(const Circle2D& circle, Point2D& touching) const {
    const Internal::CircleQuadratic q = Internal::SolveAgainstCircle(point, direction, circle);
    // Unlike ClassifyToCircle, a discriminant near zero is accepted here, so a line that grazes
    // the circle a hair inside or outside still reports its touching point.
    if (q.a == 0.0f || !NearZero(q.disc)) return false;
    touching = point + direction * (-q.b / (2.0f * q.a));
    return true;
}

Classification Line2D::ClassifyToRay(const Ray2D& ray, Point2D& crossing) const {
    const Point2D& O = point;
    const Vector2D& v = direction;
    const Point2D& Q = ray.origin;
    const Vector2D& w = ray.direction;
    float s = 0.0f; // on the line
    float t = 0.0f; // on the ray
    if (!CrossLines(O, v, Q, w, s, t)) return SameLineOrParallel(O, v, Q, w);
    // Written as !(t >= 0) so that a NaN parameter also counts as pointing away, while t = 0 means
    // the line runs through the ray's origin.
    if (!(t >= 0.0f)) return Classification::NoIntersection;
    crossing = Q + w * t;
    return Classification::Intersecting;
}

} // namespace Math
