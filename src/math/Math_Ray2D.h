#pragma once
// A 2D half-line: the points origin + t direction for t >= 0. No operation normalizes the
// direction. The virtual table carries only the script hooks; the script host binds the
// "Ray2D" methods.

#include "Math_Classification.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

class LuaScript;
struct lua_State;

namespace Math {

class Circle2D;
class LineSegment2D;

class Ray2D final {
public:
    // Origin and direction (0, 0).
    Ray2D() = default;
    Ray2D(const Point2D& origin_, const Vector2D& direction_) : origin(origin_), direction(direction_) {}
    Ray2D(const Ray2D& o) = default;
    Ray2D& operator=(const Ray2D& o) = default;
    ~Ray2D() = default;

    virtual LuaScript* GetScript();
    // Pushes a userdata holding this ray's address with the metatable "Ray2D".
    virtual int PushToLua(lua_State* state);

    // Angle between the two directions in degrees, 0 to 180 (0 when either is zero). Lines use
    // the same operation through their point and direction.
    float AngleBetween(const Vector2D& otherDirection) const;
    // Direction dot product within [-0.0005, 0.0005].
    bool Perpendicular(const Vector2D& otherDirection) const;
    // Direction cross product within [-0.0005, 0.0005].
    bool Parallel(const Vector2D& otherDirection) const;

    // NoIntersection (1); TwoIntersections (15) with the nearer crossing first; OneIntersection
    // (14) with points[0] for a ray starting inside (its exit point) and for a ray that only
    // touches the circle.
    Classification ClassifyToCircle(const Circle2D& circle, Point2D points[2]) const;
    // True, with the touching point, when the discriminant lies within [-0.0005, 0.0005] and the
    // touching point lies ahead of the origin.
    bool Tangent(const Circle2D& circle, Point2D& point) const;
    // Intersecting (0) with the crossing point (or the shared origin); NoIntersection (1);
    // Parallel (20); CollinearDisjoint (21) for rays pointing away from each other;
    // OverlapRay (23) with the overlap written to ray when the directions' dot product is
    // exactly 1 (unit directions); OverlapSegment (22) with (this origin, other origin) written
    // to segment otherwise.
    Classification ClassifyToRay(const Ray2D& other, Point2D& point, LineSegment2D& segment,
                                 Ray2D& ray) const;

    Point2D origin;
    Vector2D direction;
};

// Pushes a new copy of the ray (global tracked allocation) as PushToLua does; the script owns
// the copy, and the script host frees it once the collector takes the value. Returns 0,
// creating nothing, without a script state.
int PushRay2DCopy(lua_State* state, const Ray2D& ray);

} // namespace Math
