#pragma once
// A 2D line segment from pointA to pointB; its direction is pointB - pointA, never normalized.
// The collision engine's narrow phase runs its tests many times per frame: they allocate
// nothing and are not virtual. Every test returns a Classification code; outputs a test does
// not write keep the values the caller passed in.
//
// The virtual table carries only the script hooks (GetScript, PushToLua); the table of
// script-callable methods ("LineSegment2D") is bound by the script host.

#include "Math_Classification.h"
#include "Math_Point2D.h"

class LuaScript;
struct lua_State;

namespace Core {
class File;
}

namespace Math {

class Circle2D;
class Ray2D;
class Line2D;

class LineSegment2D final {
public:
    LineSegment2D() = default;
    LineSegment2D(const Point2D& a, const Point2D& b) : pointA(a), pointB(b) {}
    LineSegment2D(const LineSegment2D& o) = default;
    LineSegment2D& operator=(const LineSegment2D& o) = default;
    ~LineSegment2D() = default;

    // The segment has no script of its own.
    virtual LuaScript* GetScript();
    // Pushes a userdata holding this segment's address with the metatable "LineSegment2D";
    // returns the number of values pushed (0 without a script state).
    virtual int PushToLua(lua_State* state);

    Vector2D GetDirection() const { return pointB - pointA; }

    // Intersecting (0) with the crossing point; NoIntersection (1); Parallel (20);
    // Coincident (19) with the overlap written, its first point the end point that lies inside
    // the other segment; CollinearDisjoint (21). Parallel segments count as collinear while
    // |cross(other.pointA - pointA, direction)| <= 1, a tolerance that grows with the length.
    Classification ClassifyToLineSegment(const LineSegment2D& other, Point2D& point,
                                         LineSegment2D& overlap) const;
    // Direction dot products within [-0.0005, 0.0005].
    bool Perpendicular(const LineSegment2D& other) const;
    // Direction cross products within [-0.0005, 0.0005].
    bool Parallel(const LineSegment2D& other) const;
    // Parallel, and other.pointA exactly on this segment's line.
    bool Alligned(const LineSegment2D& other) const;
    // The angle between the two directions in radians, 0 to pi (0 when either is zero).
    float AngleBetween(const LineSegment2D& other) const;

    // NoIntersection (1); Tangent (13) with points[0]; OneIntersection (14) with points[0];
    // TwoIntersections (15) with points[0] nearer to pointA and points[1]. A segment wholly
    // inside the circle meets nothing. Touching is an exactly zero discriminant.
    Classification ClassifyToCircle(const Circle2D& circle, Point2D points[2]) const;
    // True, with the touching point, when the discriminant lies within [-0.0005, 0.0005] and the
    // touching point lies on the segment (a wider test than ClassifyToCircle's).
    bool Tangent(const Circle2D& circle, Point2D& point) const;

    // Intersecting (0) with the crossing point (or the end point lying exactly at the origin of
    // a ray running away from the segment); NoIntersection (1); Parallel (20); Coincident (19)
    // with the part ahead of the origin written to overlap (a ray without direction whose origin
    // lies on the segment: the origin alone); CollinearDisjoint (21).
    Classification ClassifyToRay(const Ray2D& ray, Point2D& point, LineSegment2D& overlap) const;
    // Intersecting (0) with the crossing point; NoIntersection (1); Coincident (19) when the
    // segment lies on the line (nothing written); Parallel (20).
    Classification ClassifyToLine(const Line2D& line, Point2D& point) const;

    // pointA then pointB, 8 bytes each (16 bytes).
    void Save(Core::File* file) const;
    // False, with the segment unchanged, when the stream holds fewer than 16 bytes.
    bool Load(Core::File* file);

    Point2D pointA;
    Point2D pointB;
};

// ClassifyToLineSegment without outputs and with an exact collinearity test: 0, 1, 19, 20, 21.
Classification ClassifyLineSegments(const LineSegment2D& a, const LineSegment2D& b);

// Pushes a new copy of the segment (global tracked allocation) as PushToLua does; the script
// owns the copy, and the script host frees it once the collector takes the value. Returns 0,
// creating nothing, without a script state.
int PushLineSegment2DCopy(lua_State* state, const LineSegment2D& segment);

} // namespace Math
