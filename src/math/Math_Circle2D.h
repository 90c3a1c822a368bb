#pragma once
// A 2D circle. Like the segment, its tests allocate nothing and are not virtual; the virtual
// table carries only the script hooks, and the script host binds the "Circle2D" methods.

#include "Math_Classification.h"
#include "Math_Point2D.h"

class LuaScript;
struct lua_State;

namespace Core {
class File;
}

namespace Math {

class LineSegment2D;

class Circle2D final {
public:
    // Centre (0, 0), radius 1.
    Circle2D() = default;
    Circle2D(const Point2D& center_, float radius_) : center(center_), radius(radius_) {}
    Circle2D(const Circle2D& o) = default;
    Circle2D& operator=(const Circle2D& o) = default;
    ~Circle2D() = default;

    virtual LuaScript* GetScript();
    // Pushes a userdata holding this circle's address with the metatable "Circle2D".
    virtual int PushToLua(lua_State* state);

    // With exact comparisons, in this order: Contains (26) this contains the other; Inside (3)
    // this lies inside the other; Coincident (19) identical circles; InternallyTangent (27) with
    // points[0]; Outside (2); ExternallyTangent (28) with points[0]; TwoIntersections (15) with
    // points[0] left of the line from this centre to the other's (y up) and points[1].
    Classification ClassifyToCircle(const Circle2D& other, Point2D points[2]) const;
    // The segment's ClassifyToCircle against this circle.
    Classification ClassifyToLineSegment(const LineSegment2D& segment, Point2D points[2]) const;

    // The centre (8 bytes) then the radius (4 bytes).
    void Save(Core::File* file) const;
    // False, with the circle unchanged, when the stream holds fewer than 12 bytes.
    bool Load(Core::File* file);

    Point2D center;
    float radius = 1.0f;
};

} // namespace Math
