#pragma once
// A 2D line: the points point + t direction for every t. The virtual table carries only the
// script hooks; the script host binds the "Line2D" methods.

#include "Math_Classification.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

class LuaScript;
struct lua_State;

namespace Math {

class Circle2D;
class Ray2D;

class Line2D final {
public:
    // Point and direction (0, 0).
    Line2D() = default;
    Line2D(const Point2D& point_, const Vector2D& direction_) : point(point_), direction(direction_) {}
    Line2D(const Line2D& o) = default;
    Line2D& operator=(const Line2D& o) = default;
    ~Line2D() = default;

    virtual LuaScript* GetScript();
    // Pushes a userdata holding this line's address with the metatable "Line2D".
    virtual int PushToLua(lua_State* state);

    // Intersecting (0) with the crossing point; Coincident (19) for the same line; Parallel (20).
    Classification ClassifyToLine(const Line2D& other, Point2D& crossing) const;
    // NoIntersection (1); Intersecting (0) with both crossings (not TwoIntersections);
    // Tangent (13) with points[0] for an exactly zero discriminant. A zero direction meets
    // nothing.
    Classification ClassifyToCircle(const Circle2D& circle, Point2D points[2]) const;
    // True, with the touching point, when the discriminant lies within [-0.0005, 0.0005].
    bool Tangent(const Circle2D& circle, Point2D& touching) const;
    // Intersecting (0) with the crossing point; NoIntersection (1) when the ray points away;
    // Coincident (19) when the ray's origin lies on the line and the ray runs along it;
    // Parallel (20).
    Classification ClassifyToRay(const Ray2D& ray, Point2D& crossing) const;

    Point2D point;
    Vector2D direction;
};

} // namespace Math
