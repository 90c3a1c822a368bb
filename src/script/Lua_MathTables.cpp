/*
 * Exposes the 2D primitives LineSegment2D, Circle2D, Ray2D and Line2D to scripts as four method
 * tables. Templates adapt geometric tests to method rows by the shape of their results: a
 * classification code with one point, with two points, or with a point and an overlap segment,
 * plus boolean and angle queries. Each adapter answers nothing when called without arguments.
 * Otherwise it checks its primitive argument against that class's script name, runs the test and
 * pushes the results in a fixed order. Segments and rays produced by tests go to the script as
 * copies it owns, so LuaBindMathTables binds release functions for those two classes alongside
 * their methods.
 */
#include "Lua_MathTables.h"

#include "Lua_Binding.h"
#include "Lua_Values.h"
#include "Math_Circle2D.h"
#include "Math_Line2D.h"

#include <type_traits>

namespace {

using Math::Circle2D;
using Math::Classification;
using Math::Line2D;
using Math::LineSegment2D;
using Math::Point2D;
using Math::Ray2D;
using Math::Vector2D;

// These strings are the metatable registry keys; binding and every argument check must use the
// same name, or a genuine object fails the check.
const char* const kSegmentName = "LineSegment2D";
const char* const kCircleName = "Circle2D";
const char* const kRayName = "Ray2D";
const char* const kLineName = "Line2D";

// Maps each primitive type to its script name at compile time; any other type fails the
// static_assert, so CheckArgument can only be instantiated for the four bound classes.
template <typename T>
const char* ScriptName() {
    if constexpr (std::is_same_v<T, LineSegment2D>) {
        return kSegmentName;
    } else if constexpr (std::is_same_v<T, Circle2D>) {
        return kCircleName;
    } else if constexpr (std::is_same_v<T, Ray2D>) {
        return kRayName;
    } else {
        static_assert(std::is_same_v<T, Line2D>, "a 2D primitive");
        return kLineName;
    }
}

// True when the call has at least this many arguments; a method that needs arguments answers
// nothing without them.
bool HasArguments(lua_State* state, int count) { return lua_gettop(state) >= count; }

// The primitive passed as argument 1; anything else raises.
template <typename T>
const T* CheckArgument(lua_State* state) {
    // The argument is at index 1 because the dispatcher removed self. LuaCheckObject raises rather
    // than returning null, so callers dereference the result without a test.
    return LuaCheckObject<T>(state, 1, ScriptName<T>());
}

// Returns the count 1 so callers can return or add it directly.
int PushPoint(lua_State* state, const Point2D& point) {
    LuaPushPoint2D(state, point.x, point.y);
    return 1;
}

int PushCodeAndPoint(lua_State* state, Classification code, const Point2D& point) {
    // The code is pushed as its integer value and always comes first, with the point second.
    lua_pushinteger(state, static_cast<int>(code));
    PushPoint(state, point);
    return 2;
}

int PushCodeAndTwoPoints(lua_State* state, Classification code, const Point2D (&points)[2]) {
    // Pushes the code, then points[0], then points[1]; 3 counts all of them.
    PushCodeAndPoint(state, code, points[0]);
    PushPoint(state, points[1]);
    return 3;
}

// The overlap goes to the script as a new segment it owns.
int PushCodeAndOverlap(lua_State* state, Classification code, const Point2D& point, const LineSegment2D& overlap) {
    PushCodeAndPoint(state, code, point);
    Math::PushLineSegment2DCopy(state, overlap);
    return 3;
}

// The point and vector members: "GetPointA", "GetCenter", "GetOrigin" and the rest are one
// operation over the member they name.
template <typename T, Point2D T::*Member>
int GetPointMember(T* object, lua_State* state) {
    // Pushes the member's coordinates rather than a reference, so changing the returned value
    // leaves the object as it is until the matching setter is called.
    return PushPoint(state, object->*Member);
}

template <typename T, Point2D T::*Member>
int SetPointMember(T* object, lua_State* state) {
    // Without an argument the member is left unchanged; with one, LuaToPoint2D reads it from index
    // 1.
    if (!HasArguments(state, 1)) return 0;
    object->*Member = LuaToPoint2D(state, 1);
    return 0;
}

template <typename T, Vector2D T::*Member>
int GetVectorMember(T* object, lua_State* state) {
    const Vector2D& value = object->*Member;
    LuaPushVector2D(state, value.x, value.y);
    return 1;
}

// A ray's direction reads a missing argument as (0, 0); a line's keeps its direction.
template <typename T, Vector2D T::*Member, bool RequireArgument>
int SetVectorMember(T* object, lua_State* state) {
    // Only the line instantiation (true) returns early; the ray instantiation always assigns from
    // index 1, present or not.
    if (RequireArgument && !HasArguments(state, 1)) return 0;
    object->*Member = LuaToVector2D(state, 1);
    return 0;
}

// ---- Methods by the shape of their results. Each takes one primitive argument and runs a
// test of the object against it; points the test does not write are pushed as (0, 0). ----

template <typename T, typename Arg>
using PointTest = Classification (*)(const T& object, const Arg& argument, Point2D& point);
// Each test returns the code and writes its points through out-parameters, which the adapters
// below hold as locals.
template <typename T, typename Arg>
using TwoPointTest = Classification (*)(const T& object, const Arg& argument, Point2D (&points)[2]);
template <typename T, typename Arg>
using OverlapTest = Classification (*)(const T& object, const Arg& argument, Point2D& point, LineSegment2D& overlap);

// Results: the code and the point.
template <typename T, typename Arg, PointTest<T, Arg> Test>
int CodeAndPoint(T* object, lua_State* state) {
    // Returns before CheckArgument, so a bare call yields nothing instead of an argument error.
    if (!HasArguments(state, 1)) return 0;
    const Arg* const argument = CheckArgument<Arg>(state);
    // The test runs as an argument of PushCodeAndPoint, so it has written point before the push
    // reads it.
    Point2D point;
    return PushCodeAndPoint(state, Test(*object, *argument, point), point);
}

// Results: the code and two points.
template <typename T, typename Arg, TwoPointTest<T, Arg> Test>
int CodeAndTwoPoints(T* object, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const Arg* const argument = CheckArgument<Arg>(state);
    // Three values are pushed for every call with an argument, so scripts can take results by
    // position whatever the code is.
    Point2D points[2];
    return PushCodeAndTwoPoints(state, Test(*object, *argument, points), points);
}

// Results: the code, the point and the overlap.
template <typename T, typename Arg, OverlapTest<T, Arg> Test>
int CodeAndOverlap(T* object, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const Arg* const argument = CheckArgument<Arg>(state);
    Point2D point;
    // overlap is a local that PushCodeAndOverlap copies into a new script-owned segment, so
    // nothing pushed refers to this frame after return.
    LineSegment2D overlap;
    return PushCodeAndOverlap(state, Test(*object, *argument, point, overlap), point, overlap);
}

// "Tangent" of segments, rays and lines: a boolean and the touching point.
template <typename T>
int TangentToCircle(T* object, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const Circle2D* const circle = CheckArgument<Circle2D>(state);
    Point2D point;
    // Tangent yields a boolean rather than a code; the point is pushed even when the answer is
    // false.
    lua_pushboolean(state, object->Tangent(*circle, point) ? 1 : 0);
    PushPoint(state, point);
    return 2;
}

// The tests themselves, with the object first; some are the argument's test against the object.
Classification SegmentToSegment(const LineSegment2D& s, const LineSegment2D& o, Point2D& p, LineSegment2D& overlap) {
    return s.ClassifyToLineSegment(o, p, overlap);
}
Classification SegmentToRay(const LineSegment2D& s, const Ray2D& r, Point2D& p, LineSegment2D& overlap) {
    return s.ClassifyToRay(r, p, overlap);
}
// The roles are swapped, so the code and overlap are the ones the segment's ClassifyToRay reports
// for this ray.
Classification RayToSegment(const Ray2D& r, const LineSegment2D& s, Point2D& p, LineSegment2D& overlap) {
    return s.ClassifyToRay(r, p, overlap);
}
Classification SegmentToLine(const LineSegment2D& s, const Line2D& l, Point2D& p) { return s.ClassifyToLine(l, p); }
// Like RayToSegment, RayToLine and LineToSegment run the other primitive's method.
Classification RayToLine(const Ray2D& r, const Line2D& l, Point2D& p) { return l.ClassifyToRay(r, p); }
Classification LineToLine(const Line2D& l, const Line2D& o, Point2D& p) { return l.ClassifyToLine(o, p); }
Classification LineToRay(const Line2D& l, const Ray2D& r, Point2D& p) { return l.ClassifyToRay(r, p); }
Classification LineToSegment(const Line2D& l, const LineSegment2D& s, Point2D& p) { return s.ClassifyToLine(l, p); }
// The segment, ray and line all share this form, since each has its own ClassifyToCircle.
template <typename T>
Classification ToCircle(const T& object, const Circle2D& c, Point2D (&points)[2]) {
    return object.ClassifyToCircle(c, points);
}
Classification CircleToSegment(const Circle2D& c, const LineSegment2D& s, Point2D (&points)[2]) {
    return c.ClassifyToLineSegment(s, points);
}

// ---- LineSegment2D ----

// The other segment, or its two end points as point tables.
int SegmentClassifyToLineSegment(LineSegment2D* segment, lua_State* state) {
    // A table at argument 1 means two end points at indexes 1 and 2, as in
    // seg:ClassifyToLineSegment(p, q). Any other argument takes the userdata path, which raises
    // unless it is a LineSegment2D; no argument at all answers nothing.
    if (!HasArguments(state, 1) || !lua_istable(state, 1)) {
        return CodeAndOverlap<LineSegment2D, LineSegment2D, &SegmentToSegment>(segment, state);
    }
    // The segment built from the two points lives only in this frame; the results are pushed in
    // the same order as in the userdata path.
    const LineSegment2D other(LuaToPoint2D(state, 1), LuaToPoint2D(state, 2));
    Point2D point;
    LineSegment2D overlap;
    return PushCodeAndOverlap(state, segment->ClassifyToLineSegment(other, point, overlap), point, overlap);
}

template <bool (LineSegment2D::*Test)(const LineSegment2D&) const>
int SegmentTest(LineSegment2D* segment, lua_State* state) {
    // The segment's Perpendicular, Parallel and Alligned accept only another segment, unlike the
    // ray and line versions, which take either a ray or a line.
    if (!HasArguments(state, 1)) return 0;
    const LineSegment2D* const other = CheckArgument<LineSegment2D>(state);
    lua_pushboolean(state, (segment->*Test)(*other) ? 1 : 0);
    return 1;
}

int SegmentAngleBetween(LineSegment2D* segment, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const LineSegment2D* const other = CheckArgument<LineSegment2D>(state);
    lua_pushnumber(state, segment->AngleBetween(*other));
    return 1;
}

// ---- Circle2D ----

int CircleGetRadius(Circle2D* circle, lua_State* state) {
    lua_pushnumber(state, circle->radius);
    return 1;
}

int CircleSetRadius(Circle2D* circle, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // Only a number is accepted, and it is narrowed to float. Zero or negative values are stored
    // as given.
    circle->radius = static_cast<float>(LuaCheckNumber(state, 1));
    return 0;
}

// The other circle, or its centre as a point table and its radius.
int CircleClassifyToCircle(Circle2D* circle, lua_State* state) {
    // A table at argument 1 means a centre and a radius: circle:ClassifyToCircle(c, 2) builds a
    // circle of radius 2 around point c, and a non-number radius raises.
    if (!HasArguments(state, 1) || !lua_istable(state, 1)) {
        return CodeAndTwoPoints<Circle2D, Circle2D, &ToCircle<Circle2D>>(circle, state);
    }
    const Point2D center = LuaToPoint2D(state, 1);
    const Circle2D other(center, static_cast<float>(LuaCheckNumber(state, 2)));
    Point2D points[2];
    return PushCodeAndTwoPoints(state, circle->ClassifyToCircle(other, points), points);
}

// ---- Ray2D and Line2D ----

int RayClassifyToRay(Ray2D* ray, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const Ray2D* const other = CheckArgument<Ray2D>(state);
    Point2D point;
    LineSegment2D segment;
    Ray2D overlap;
    // Four results: the code, the point, a segment and a ray, the last two as new script-owned
    // copies. The segment and the ray stay default-constructed unless the test writes them.
    PushCodeAndPoint(state, ray->ClassifyToRay(*other, point, segment, overlap), point);
    Math::PushLineSegment2DCopy(state, segment);
    Math::PushRay2DCopy(state, overlap);
    return 4;
}

// Perpendicular, Parallel and AngleBetween of rays and lines take either as the argument and
// are the ray's operations on the two directions.
template <typename T>
Ray2D AsRay(const T* object) {
    // A ray is copied as it is; a line becomes a ray from its point along its direction, so the
    // same Ray2D tests serve both.
    if constexpr (std::is_same_v<T, Ray2D>) {
        return *object;
    } else {
        return Ray2D(object->point, object->direction);
    }
}

// The direction of a ray or line argument; anything else raises.
Vector2D CheckDirectionArgument(lua_State* state) {
    // The ray name is tried first, then the line. LuaTestObject raises nothing, so a wrong value
    // reaches LuaArgumentError with "Ray2D or Line2D" in the message.
    if (void* const ray = LuaTestObject(state, 1, kRayName)) return static_cast<Ray2D*>(ray)->direction;
    if (void* const line = LuaTestObject(state, 1, kLineName)) return static_cast<Line2D*>(line)->direction;
    LuaArgumentError(state, 1, "Ray2D or Line2D");
    // LuaArgumentError never returns; this line gives the function a return on every path.
    return Vector2D();
}

template <typename T, bool (Ray2D::*Test)(const Vector2D&) const>
int DirectionTest(T* object, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const Vector2D direction = CheckDirectionArgument(state);
    // The argument contributes only its direction, so ray:Parallel(line) compares the ray with the
    // line's direction whatever the line's point is.
    lua_pushboolean(state, (AsRay(object).*Test)(direction) ? 1 : 0);
    return 1;
}

template <typename T>
int DirectionAngle(T* object, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const Vector2D direction = CheckDirectionArgument(state);
    lua_pushnumber(state, AsRay(object).AngleBetween(direction));
    return 1;
}

// Only segments have Alligned, and it is bound under that spelling.
const LuaMethodRow<LineSegment2D> kSegmentMethods[] = {
    {"GetPointA", &GetPointMember<LineSegment2D, &LineSegment2D::pointA>},
    {"SetPointA", &SetPointMember<LineSegment2D, &LineSegment2D::pointA>},
    {"GetPointB", &GetPointMember<LineSegment2D, &LineSegment2D::pointB>},
    {"SetPointB", &SetPointMember<LineSegment2D, &LineSegment2D::pointB>},
    {"ClassifyToLineSegment", &SegmentClassifyToLineSegment},
    {"Perpendicular", &SegmentTest<&LineSegment2D::Perpendicular>},
    {"Parallel", &SegmentTest<&LineSegment2D::Parallel>},
    {"Alligned", &SegmentTest<&LineSegment2D::Alligned>},
    {"AngleBetween", &SegmentAngleBetween},
    {"ClassifyToCircle", &CodeAndTwoPoints<LineSegment2D, Circle2D, &ToCircle<LineSegment2D>>},
    {"Tangent", &TangentToCircle<LineSegment2D>},
    {"ClassifyToRay", &CodeAndOverlap<LineSegment2D, Ray2D, &SegmentToRay>},
    {"ClassifyToLine", &CodeAndPoint<LineSegment2D, Line2D, &SegmentToLine>},
    {nullptr, nullptr},
};

// Circle2D runs its own ClassifyToLineSegment but has no ray, line or Tangent rows.
const LuaMethodRow<Circle2D> kCircleMethods[] = {
    {"GetCenter", &GetPointMember<Circle2D, &Circle2D::center>},
    {"SetCenter", &SetPointMember<Circle2D, &Circle2D::center>},
    {"GetRadius", &CircleGetRadius},
    {"SetRadius", &CircleSetRadius},
    {"ClassifyToCircle", &CircleClassifyToCircle},
    {"ClassifyToLineSegment", &CodeAndTwoPoints<Circle2D, LineSegment2D, &CircleToSegment>},
    {nullptr, nullptr},
};

// ClassifyToLineSegment here gives the same four values as a segment's ClassifyToRay, the overlap
// included.
const LuaMethodRow<Ray2D> kRayMethods[] = {
    {"GetOrigin", &GetPointMember<Ray2D, &Ray2D::origin>},
    {"SetOrigin", &SetPointMember<Ray2D, &Ray2D::origin>},
    {"GetDirection", &GetVectorMember<Ray2D, &Ray2D::direction>},
    {"SetDirection", &SetVectorMember<Ray2D, &Ray2D::direction, false>},
    {"ClassifyToRay", &RayClassifyToRay},
    {"Perpendicular", &DirectionTest<Ray2D, &Ray2D::Perpendicular>},
    {"Parallel", &DirectionTest<Ray2D, &Ray2D::Parallel>},
    {"AngleBetween", &DirectionAngle<Ray2D>},
    {"ClassifyToCircle", &CodeAndTwoPoints<Ray2D, Circle2D, &ToCircle<Ray2D>>},
    {"Tangent", &TangentToCircle<Ray2D>},
    {"ClassifyToLineSegment", &CodeAndOverlap<Ray2D, LineSegment2D, &RayToSegment>},
    {"ClassifyToLine", &CodeAndPoint<Ray2D, Line2D, &RayToLine>},
    {nullptr, nullptr},
};

// A line's ClassifyToRay and ClassifyToLineSegment return only the code and a point, with no
// overlap, unlike the segment and ray versions.
const LuaMethodRow<Line2D> kLineMethods[] = {
    {"GetPoint", &GetPointMember<Line2D, &Line2D::point>},
    {"SetPoint", &SetPointMember<Line2D, &Line2D::point>},
    {"GetDirection", &GetVectorMember<Line2D, &Line2D::direction>},
    {"SetDirection", &SetVectorMember<Line2D, &Line2D::direction, true>},
    {"ClassifyToLine", &CodeAndPoint<Line2D, Line2D, &LineToLine>},
    {"Perpendicular", &DirectionTest<Line2D, &Ray2D::Perpendicular>},
    {"Parallel", &DirectionTest<Line2D, &Ray2D::Parallel>},
    {"AngleBetween", &DirectionAngle<Line2D>},
    {"ClassifyToCircle", &CodeAndTwoPoints<Line2D, Circle2D, &ToCircle<Line2D>>},
    {"Tangent", &TangentToCircle<Line2D>},
    {"ClassifyToRay", &CodeAndPoint<Line2D, Ray2D, &LineToRay>},
    {"ClassifyToLineSegment", &CodeAndPoint<Line2D, LineSegment2D, &LineToSegment>},
    {nullptr, nullptr},
};

// Each function deletes through its own type, matching the class whose owned copies it is bound to
// release.
void ReleaseSegment(void* segment) { delete static_cast<LineSegment2D*>(segment); }
void ReleaseRay(void* ray) { delete static_cast<Ray2D*>(ray); }

} // namespace

// Only segments and rays get release functions: they are the two classes this file pushes as owned
// copies.
void LuaBindMathTables(lua_State* state) {
    LuaBindMethods(state, kSegmentName, kSegmentMethods);
    LuaBindRelease(state, kSegmentName, &ReleaseSegment);
    LuaBindMethods(state, kCircleName, kCircleMethods);
    LuaBindMethods(state, kRayName, kRayMethods);
    LuaBindRelease(state, kRayName, &ReleaseRay);
    LuaBindMethods(state, kLineName, kLineMethods);
}
