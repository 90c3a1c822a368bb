#include "Math_LineSegment2D.h"

#include "Core_Memory.h"
#include "Internal_FloatStream.h"
#include "Internal_Geometry2D.h"
#include "Internal_ScriptPush.h"
#include "Math_Circle2D.h"
#include "Math_Line2D.h"
#include "Math_Ray2D.h"

#include <cmath>

namespace Math {

using Internal::Cross;
using Internal::CrossLines;
using Internal::InUnitRange;
using Internal::LineOffset;
using Internal::NearZero;
using Internal::ParameterAlong;

namespace {

// The overlap of two collinear segments. The end points m0, m1 of the segment that is not
// longer are measured along the reference segment r0-r1 (parameters t0, t1); sameDirection is
// the sign of the directions' dot product (0 when it is exactly 0). The overlap's first point
// is always the end point that lies inside the other segment.
Classification CollinearOverlap(const Point2D& m0, const Point2D& m1, float t0, float t1, const Point2D& r0,
                                const Point2D& r1, float dot, LineSegment2D* overlap) {
    const bool in0 = InUnitRange(t0);
    const bool in1 = InUnitRange(t1);
    if (in0 && in1) {
        if (overlap != nullptr) *overlap = LineSegment2D(m0, m1);
        return Classification::Coincident;
    }
    if ((!in0 && !in1) || dot == 0.0f) return Classification::CollinearDisjoint;
    const bool same = dot > 0.0f;
    if (overlap != nullptr) {
        if (in0) *overlap = LineSegment2D(m0, same ? r1 : r0);
        else *overlap = LineSegment2D(m1, same ? r0 : r1);
    }
    return Classification::Coincident;
}

// Segment against segment. The member form admits a perpendicular offset (the cross product
// of the offset and this direction) within [-1, 1] as collinear; the free form only exactly 0.
Classification ClassifySegmentPair(const LineSegment2D& s1, const LineSegment2D& s2, bool exactCollinear,
                                   Point2D* point, LineSegment2D* overlap) {
    const Point2D& A = s1.pointA;
    const Point2D& B = s1.pointB;
    const Point2D& C = s2.pointA;
    const Point2D& D = s2.pointB;
    const Vector2D d1 = B - A;
    const Vector2D d2 = D - C;

    float s = 0.0f;
    float t = 0.0f;
    if (CrossLines(A, d1, C, d2, s, t)) {
        if (!InUnitRange(s) || !InUnitRange(t)) return Classification::NoIntersection;
        if (point != nullptr) *point = A + d1 * s;
        return Classification::Intersecting;
    }

    const float offset = LineOffset(A, d1, C, d2);
    if (exactCollinear ? offset != 0.0f : (offset < -1.0f || offset > 1.0f)) return Classification::Parallel;

    const float dot = Dot(d1, d2);
    if (d2.Length() < d1.Length()) {
        return CollinearOverlap(C, D, ParameterAlong(C - A, d1), ParameterAlong(D - A, d1), A, B, dot, overlap);
    }
    return CollinearOverlap(A, B, ParameterAlong(A - C, d2), ParameterAlong(B - C, d2), C, D, dot, overlap);
}

} // namespace

LuaScript* LineSegment2D::GetScript() { return nullptr; }

int LineSegment2D::PushToLua(lua_State* state) { return Internal::PushPrimitiveToLua(state, this, "LineSegment2D"); }

Classification LineSegment2D::ClassifyToLineSegment(const LineSegment2D& other, Point2D& point,
                                                    LineSegment2D& overlap) const {
    return ClassifySegmentPair(*this, other, false, &point, &overlap);
}

Classification ClassifyLineSegments(const LineSegment2D& a, const LineSegment2D& b) {
    return ClassifySegmentPair(a, b, true, nullptr, nullptr);
}

bool LineSegment2D::Perpendicular(const LineSegment2D& other) const {
    return NearZero(Dot(GetDirection(), other.GetDirection()));
}

bool LineSegment2D::Parallel(const LineSegment2D& other) const {
    return NearZero(Cross(GetDirection(), other.GetDirection()));
}

bool LineSegment2D::Alligned(const LineSegment2D& other) const {
    const Vector2D d1 = GetDirection();
    return Parallel(other) && Cross(d1, other.pointA - pointA) == 0.0f;
}

float LineSegment2D::AngleBetween(const LineSegment2D& other) const {
    // Normalize leaves a direction shorter than 0.0005 as it is; the angle is the same.
    Vector2D u = GetDirection();
    Vector2D w = other.GetDirection();
    u.Normalize();
    w.Normalize();
    return Internal::AngleBetweenDirections(u, w);
}

Classification LineSegment2D::ClassifyToCircle(const Circle2D& circle, Point2D points[2]) const {
    const Vector2D d1 = GetDirection();
    const Internal::CircleQuadratic q = Internal::SolveAgainstCircle(pointA, d1, circle);
    if (q.disc == 0.0f) {
        // Touching needs an exactly zero discriminant; a zero-length segment gets t = NaN here.
        const float t = -q.b / (2.0f * q.a);
        if (!InUnitRange(t)) return Classification::NoIntersection;
        points[0] = pointA + d1 * t;
        return Classification::Tangent;
    }
    if (!(q.disc > 0.0f)) return Classification::NoIntersection;
    const float root = std::sqrt(q.disc);
    const float t1 = (-q.b - root) / (2.0f * q.a);
    const float t2 = (root - q.b) / (2.0f * q.a);
    if (InUnitRange(t1)) {
        points[0] = pointA + d1 * t1;
        if (!InUnitRange(t2)) return Classification::OneIntersection;
        points[1] = pointA + d1 * t2;
        return Classification::TwoIntersections;
    }
    if (!InUnitRange(t2)) return Classification::NoIntersection;
    points[0] = pointA + d1 * t2;
    return Classification::OneIntersection;
}

bool LineSegment2D::Tangent(const Circle2D& circle, Point2D& point) const {
    const Vector2D d1 = GetDirection();
    const Internal::CircleQuadratic q = Internal::SolveAgainstCircle(pointA, d1, circle);
    if (!NearZero(q.disc)) return false;
    const float t = -q.b / (2.0f * q.a);
    if (!InUnitRange(t)) return false;
    point = pointA + d1 * t;
    return true;
}

Classification LineSegment2D::ClassifyToRay(const Ray2D& ray, Point2D& point, LineSegment2D& overlap) const {
    const Point2D& A = pointA;
    const Point2D& O = ray.origin;
    const Vector2D& v = ray.direction;
    const Vector2D d1 = GetDirection();

    float s = 0.0f; // on the segment
    float u = 0.0f; // on the ray
    if (CrossLines(A, d1, O, v, s, u)) {
        if (!(u >= 0.0f) || !InUnitRange(s)) return Classification::NoIntersection;
        point = A + d1 * s;
        return Classification::Intersecting;
    }
    if (LineOffset(A, d1, O, v) != 0.0f) return Classification::Parallel;
    if (Internal::IsZero(v)) {
        // A ray without direction is its origin alone: lying on the segment (an end point
        // included) it overlaps it in that point, as a zero-length segment on a ray does.
        if (!InUnitRange(ParameterAlong(O - A, d1)) && !Internal::IsZero(O - A)) {
            return Classification::CollinearDisjoint;
        }
        overlap = LineSegment2D(O, O);
        return Classification::Coincident;
    }

    const float lA = ParameterAlong(A - O, v);
    const float lB = ParameterAlong(pointB - O, v);
    if (lA > 0.0f) {
        overlap = LineSegment2D(A, lB >= 0.0f ? pointB : O);
        return Classification::Coincident;
    }
    if (lA <= 0.0f && lB > 0.0f) {
        overlap = LineSegment2D(pointB, O);
        return Classification::Coincident;
    }
    // Nothing lies ahead of the origin: only an end point exactly at the origin touches.
    if (lA == 0.0f) {
        point = A;
        return Classification::Intersecting;
    }
    if (lB == 0.0f) {
        point = pointB;
        return Classification::Intersecting;
    }
    return Classification::CollinearDisjoint;
}

Classification LineSegment2D::ClassifyToLine(const Line2D& line, Point2D& point) const {
    const Point2D& A = pointA;
    const Point2D& P = line.point;
    const Vector2D& v = line.direction;
    const Vector2D d1 = GetDirection();

    float s = 0.0f; // on the segment
    float t = 0.0f; // on the line
    if (!CrossLines(A, d1, P, v, s, t)) return Internal::SameLineOrParallel(A, d1, P, v);
    if (!InUnitRange(s)) return Classification::NoIntersection;
    point = A + d1 * s;
    return Classification::Intersecting;
}

void LineSegment2D::Save(Core::File* file) const {
    const float values[4] = {pointA.x, pointA.y, pointB.x, pointB.y};
    if (file != nullptr) Internal::WriteFloats(*file, values, 4);
}

bool LineSegment2D::Load(Core::File* file) {
    float values[4] = {};
    if (file == nullptr || !Internal::ReadFloats(*file, values, 4)) return false;
    pointA = Point2D(values[0], values[1]);
    pointB = Point2D(values[2], values[3]);
    return true;
}

int PushLineSegment2DCopy(lua_State* state, const LineSegment2D& segment) {
    if (state == nullptr) return 0;
    return Internal::PushPrimitiveCopyToLua(state, CORE_NEW LineSegment2D(segment), "LineSegment2D");
}

} // namespace Math
