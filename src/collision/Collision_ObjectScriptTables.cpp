// The script side of the collision classes that scripts receive: rectangles ("QorRect", four
// read-write number fields), the static shapes and the frame shapes, actors with their
// animations and frames, dynamic objects, tile maps with their tiles and cells. They are bound
// into the script engine's main state when it starts.
//
// Conventions: arguments are read by position (argument 1 is the first after the object); an
// entry that needs k arguments does nothing and returns no result when the call has fewer;
// numbers are truncated toward zero where an integer is needed; points are tables with "X" and
// "Y". Objects given as arguments must be script objects of the class named; anything else
// raises a script error.

#include "Collision_CollisionAnimation.h"
#include "Collision_DynamicObject.h"
#include "Collision_Layer.h"
#include "Collision_ScriptObjects.h"
#include "Collision_ScriptResults.h"
#include "Collision_StaticCollisionShape.h"
#include "Collision_TileMap.h"
#include "Core_Path.h"
#include "Internal_ScriptTables.h"
#include "Lua_Values.h"
#include "Math_Circle2D.h"
#include "Math_LineSegment2D.h"
#include "PAL_FileSystem.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace Collision2D {

namespace {

using Internal::CheckByte;
using Internal::CheckFloat;
using Internal::HasArguments;
using Internal::PushBool;
using Internal::PushList;
using Internal::PushNumber;

// ---- script names ----

template <typename T>
struct ScriptClass;
// Each use specializes ScriptClass for one C++ type, giving the metatable name under which objects
// of that type are pushed, checked as arguments and bound; NameOf does not compile for a type that
// is given no name here.
#define COLLISION_SCRIPT_CLASS(Type, scriptName)                 \
    template <>                                                  \
    struct ScriptClass<Type> {                                   \
        static constexpr const char* name = scriptName;          \
    }
COLLISION_SCRIPT_CLASS(QorRect, "QorRect");
COLLISION_SCRIPT_CLASS(CollisionActor, "CollisionActor");
COLLISION_SCRIPT_CLASS(CollisionAnimation, "CollisionAnimation");
COLLISION_SCRIPT_CLASS(CollisionFrame, "CollisionFrame");
COLLISION_SCRIPT_CLASS(DynamicCollisionLineSegment, "DynamicCollisionLineSegment");
COLLISION_SCRIPT_CLASS(DynamicCollisionCircle, "DynamicCollisionCircle");
COLLISION_SCRIPT_CLASS(DynamicCollisionHotSpot, "DynamicCollisionHotSpot");
COLLISION_SCRIPT_CLASS(DynamicObject, "DynamicObject");
COLLISION_SCRIPT_CLASS(StaticCollisionCircle, "StaticCollisionCircle");
COLLISION_SCRIPT_CLASS(StaticCollisionLineSegment, "StaticCollisionLineSegment");
// Scripts know tile maps as "CollisionTileMap" rather than by the C++ class name, so pushes and
// argument checks of TileMap both use that name.
COLLISION_SCRIPT_CLASS(TileMap, "CollisionTileMap");
COLLISION_SCRIPT_CLASS(Tile, "Tile");
COLLISION_SCRIPT_CLASS(Cell, "Cell");
COLLISION_SCRIPT_CLASS(Math::LineSegment2D, "LineSegment2D");
COLLISION_SCRIPT_CLASS(Math::Circle2D, "Circle2D");
#undef COLLISION_SCRIPT_CLASS

template <typename T>
constexpr const char* NameOf() {
    return ScriptClass<T>::name;
}

// A null object pushes nothing and returns 0, the number of values pushed; every PushScriptObject
// overload below behaves the same way.
template <typename T>
int PushAs(lua_State* state, T* object) {
    return object != nullptr ? LuaPushObject(state, object, NameOf<T>()) : 0;
}

// The object of class T at argument `index`; anything else raises.
template <typename T>
T* CheckArgument(lua_State* state, int index) {
    return LuaCheckObject<T>(state, index, NameOf<T>());
}

// Always exactly one value, the point built by LuaPushPoint2D from the two coordinates, so callers
// can count it as one result.
int PushPoint(lua_State* state, const Math::Point2D& p) {
    LuaPushPoint2D(state, p.x, p.y);
    return 1;
}

} // namespace

// The static type of the pointer picks the overload, and with it the script class name; a pointer
// to the MainCollisionObject part goes through PushCollisionObject instead.
int PushScriptObject(lua_State* state, CollisionActor* actor) { return PushAs(state, actor); }
int PushScriptObject(lua_State* state, CollisionAnimation* animation) { return PushAs(state, animation); }
int PushScriptObject(lua_State* state, CollisionFrame* frame) { return PushAs(state, frame); }
int PushScriptObject(lua_State* state, DynamicCollisionLineSegment* segment) { return PushAs(state, segment); }
int PushScriptObject(lua_State* state, DynamicCollisionCircle* circle) { return PushAs(state, circle); }
int PushScriptObject(lua_State* state, DynamicCollisionHotSpot* hotSpot) { return PushAs(state, hotSpot); }
int PushScriptObject(lua_State* state, DynamicObject* object) { return PushAs(state, object); }
int PushScriptObject(lua_State* state, StaticCollisionCircle* circle) { return PushAs(state, circle); }
int PushScriptObject(lua_State* state, StaticCollisionLineSegment* segment) { return PushAs(state, segment); }
int PushScriptObject(lua_State* state, TileMap* map) { return PushAs(state, map); }
int PushScriptObject(lua_State* state, Tile* tile) { return PushAs(state, tile); }
int PushScriptObject(lua_State* state, Cell* cell) { return PushAs(state, cell); }

// The kind stored in the object decides which class it is cast to and pushed as, e.g.
// KindStaticCircle pushes a "StaticCollisionCircle"; null and kinds without a case push nothing
// and return 0. The cast is right only while the kind matches the object's class, which
// MainCollisionObject::Load upholds by refusing any other kind.
int PushCollisionObject(lua_State* state, MainCollisionObject* object) {
    if (object == nullptr) return 0;
    switch (object->GetKind()) {
    case KindDynamicObject: return PushScriptObject(state, static_cast<DynamicObject*>(object));
    case KindStaticCircle: return PushScriptObject(state, static_cast<StaticCollisionCircle*>(object));
    case KindStaticLineSegment: return PushScriptObject(state, static_cast<StaticCollisionLineSegment*>(object));
    case KindTileMap: return PushScriptObject(state, static_cast<TileMap*>(object));
    default: return 0;
    }
}

// ---- lists shared with the engine's and the layer's rows ----

namespace Internal {

// A layer with no segment array pushes nothing at all, not an empty list. Slots run from 1,
// because slot 0 is never used, up to GetStaticLineSegmentsNumber minus one; a removed slot gives
// null, for which PushScriptObject pushes nothing and hands 0 to add.
int PushStaticLineSegments(lua_State* state, const CollisionLayer& layer) {
    if (!layer.HasStaticLineSegments()) return 0;
    return PushList(state, [&](auto add) {
        for (std::int32_t slot = 1; slot < layer.GetStaticLineSegmentsNumber(); ++slot) {
            add(PushScriptObject(state, layer.GetStaticLineSegment(slot)));
        }
    });
}

// The same walk over the circle slots, with the same result for a layer whose circle array is
// absent or was released by RemoveStaticCircles.
int PushStaticCircles(lua_State* state, const CollisionLayer& layer) {
    if (!layer.HasStaticCircles()) return 0;
    return PushList(state, [&](auto add) {
        for (std::int32_t slot = 1; slot < layer.GetStaticCirclesNumber(); ++slot) {
            add(PushScriptObject(state, layer.GetStaticCircle(slot)));
        }
    });
}

namespace {

// A null shape list pushes nothing; otherwise each held shape, reached through get(), is pushed as
// its own script class.
template <typename Shape>
int PushFrameShapes(lua_State* state, const CollisionFrame::ShapeList<Shape>* shapes) {
    if (shapes == nullptr) return 0;
    return PushList(state, [&](auto add) {
        for (const auto& shape : *shapes) add(PushScriptObject(state, shape.get()));
    });
}

} // namespace

// Each of these three pushes nothing when the object's accessor returns a null list, and one list
// otherwise.
int PushFrameLineSegments(lua_State* state, const DynamicObject& object) {
    return PushFrameShapes(state, object.GetLineSegments());
}

int PushFrameCircles(lua_State* state, const DynamicObject& object) {
    return PushFrameShapes(state, object.GetCircles());
}

int PushFrameHotSpots(lua_State* state, const DynamicObject& object) {
    return PushFrameShapes(state, object.GetHotSpots());
}

// Unlike the frame lists, the current lists are always pushed as a list, even when empty; segments
// go through PushLineSegment2DCopy, while the circles below go through each circle's own
// PushToLua.
int PushCurrentLineSegments(lua_State* state, const DynamicObject& object) {
    return PushList(state, [&](auto add) {
        for (const Math::LineSegment2D& s : object.GetCurrentLineSegments()) add(Math::PushLineSegment2DCopy(state, s));
    });
}

// The object is taken non-const because the loop binds each element of currentCircles by non-const
// reference in order to call PushToLua on it.
int PushCurrentCircles(lua_State* state, DynamicObject& object) {
    return PushList(state, [&](auto add) {
        for (Math::Circle2D& circle : object.currentCircles) add(circle.PushToLua(state));
    });
}

// Each current hot spot is pushed as a point table with "X" and "Y", one value per entry.
int PushCurrentHotSpots(lua_State* state, const DynamicObject& object) {
    return PushList(state, [&](auto add) {
        for (const Math::Point2D& p : object.GetCurrentHotSpots()) add(PushPoint(state, p));
    });
}

} // namespace Internal

namespace {

// ---- fields ----

// A property row over a member of T, reached through the member pointer (the row's place is
// the object itself) and read and written by one of the script host's accessors.
template <typename T, auto Member, int (*Access)(lua_State*, void*)>
int AtMember(lua_State* state, void* object) {
    // The accessor receives the member's address, not the object's, so one accessor such as
    // ReadFloat serves any float member of any class.
    return Access(state, &(static_cast<T*>(object)->*Member));
}

// A row holds the name, the handler run on assignment (Read takes the script value into the
// member), the handler run on reading (Push), and a final 0 that every row in this file leaves at
// 0.
template <typename T, auto Member, int (*Read)(lua_State*, void*), int (*Push)(lua_State*, void*)>
constexpr LuaPropertyRow FieldRow(const char* name) {
    return {name, &AtMember<T, Member, Read>, &AtMember<T, Member, Push>, 0};
}

// Readable only: an assignment raises a script error.
template <typename T, auto Member, int (*Push)(lua_State*, void*)>
constexpr LuaPropertyRow ReadOnlyRow(const char* name) {
    return {name, nullptr, &AtMember<T, Member, Push>, 0};
}

// The member's declared type with any reference removed, e.g. the type of
// StaticCollisionCircle::geometry; it is the script class that an assigned value must have.
template <typename T, auto Member>
using MemberType = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;

// A geometry member: read as the object's own geometry (a LineSegment2D or Circle2D object),
// written by copying the value of a geometry object of the same class.
template <typename T, auto Member>
int PushGeometryMember(lua_State* state, void* object) {
    // Reading pushes through the member's own PushToLua.
    return (static_cast<T*>(object)->*Member).PushToLua(state);
}

template <typename T, auto Member>
int ReadGeometryMember(lua_State* state, void* object) {
    // The value being assigned is taken from stack position 3, unlike method arguments, which are
    // counted from the first one after the object; a value of another class raises here, before
    // the member is touched.
    const MemberType<T, Member>* const value = CheckArgument<MemberType<T, Member>>(state, 3);
    static_cast<T*>(object)->*Member = *value;
    return 0;
}

// Both directions go through the geometry class, so the property and the matching Get and Set
// methods of the static shapes read and write the same member.
template <typename T, auto Member>
constexpr LuaPropertyRow GeometryRow(const char* name) {
    return {name, &ReadGeometryMember<T, Member>, &PushGeometryMember<T, Member>, 0};
}

// ---- QorRect ----

const LuaPropertyRow kRectFields[] = {
    FieldRow<QorRect, &QorRect::top, &LuaProperty::ReadFloat, &LuaProperty::PushFloat>("top"),
    FieldRow<QorRect, &QorRect::left, &LuaProperty::ReadFloat, &LuaProperty::PushFloat>("left"),
    FieldRow<QorRect, &QorRect::right, &LuaProperty::ReadFloat, &LuaProperty::PushFloat>("right"),
    FieldRow<QorRect, &QorRect::bottom, &LuaProperty::ReadFloat, &LuaProperty::PushFloat>("bottom"),
    {nullptr, nullptr, nullptr, 0},
};

// The release handler for "QorRect" script objects deletes through a QorRect pointer, so every
// pointer the host hands it must have come from new QorRect.
void ReleaseRect(void* rect) { delete static_cast<QorRect*>(rect); }

// ---- user ids and Z groups, shared by the static and the frame shapes ----

template <typename Shape>
int SetUserId(Shape* shape, lua_State* state) {
    // Without an argument the user id is left as it is; otherwise LuaCheckInteger reads the value
    // given.
    if (!HasArguments(state, 1)) return 0;
    shape->SetUserId(LuaCheckInteger(state, 1));
    return 0;
}

// Read as an unsigned 32-bit number: -1 reads 4294967295.
template <typename Shape>
int GetUserId(Shape* shape, lua_State* state) {
    return PushNumber(state, static_cast<std::uint32_t>(shape->userId));
}

// ---- static shapes ----

template <typename Shape>
int StaticSetZCollision(Shape* shape, lua_State* state) {
    // Without an argument the Z group stays as it is; a value that is given goes through CheckByte
    // before the shape sees it.
    if (!HasArguments(state, 1)) return 0;
    shape->SetZCollision(CheckByte(state, 1));
    return 0;
}

template <typename Shape>
int StaticGetZCollision(Shape* shape, lua_State* state) {
    // Scripts call this as "GetZ_Collision", while the matching setter is named "SetZCollision".
    return PushNumber(state, shape->GetZCollision());
}

// The shape holds its geometry as a value: the argument's value is copied into it, and the
// script keeps its own object.
template <typename Shape>
int StaticSetGeometry(Shape* shape, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The argument is checked before the assignment, so an object of another class raises and the
    // shape keeps its geometry.
    shape->geometry = *CheckArgument<MemberType<Shape, &Shape::geometry>>(state, 1);
    return 0;
}

template <typename Shape>
int StaticGetGeometry(Shape* shape, lua_State* state) {
    // This is the same push that a read of the "circle" or "lineSegment" property performs.
    return shape->geometry.PushToLua(state);
}

template <typename Shape>
int StaticGetId(Shape* shape, lua_State* state) {
    // The serial number is read as unsigned 32 bits, the same conversion that GetUserId applies.
    return PushNumber(state, static_cast<std::uint32_t>(shape->GetSerialNumber()));
}

// Each static shape has a single geometry property, named like its Get and Set methods.
const LuaPropertyRow kStaticCircleFields[] = {
    GeometryRow<StaticCollisionCircle, &StaticCollisionCircle::geometry>("circle"),
    {nullptr, nullptr, nullptr, 0},
};

const LuaPropertyRow kStaticSegmentFields[] = {
    GeometryRow<StaticCollisionLineSegment, &StaticCollisionLineSegment::geometry>("lineSegment"),
    {nullptr, nullptr, nullptr, 0},
};

// Method names exactly as scripts call them; the null row ends the table.
const LuaMethodRow<StaticCollisionCircle> kStaticCircleMethods[] = {
    {"SetZCollision", &StaticSetZCollision<StaticCollisionCircle>},
    {"SetCircle", &StaticSetGeometry<StaticCollisionCircle>},
    {"GetCircle", &StaticGetGeometry<StaticCollisionCircle>},
    {"GetId", &StaticGetId<StaticCollisionCircle>},
    {"SetUserId", &SetUserId<StaticCollisionCircle>},
    {"GetUserId", &GetUserId<StaticCollisionCircle>},
    {"GetZ_Collision", &StaticGetZCollision<StaticCollisionCircle>},
    {nullptr, nullptr},
};

// This table mirrors the circle table entry for entry and differs only in the names of the
// geometry methods.
const LuaMethodRow<StaticCollisionLineSegment> kStaticSegmentMethods[] = {
    {"SetZCollision", &StaticSetZCollision<StaticCollisionLineSegment>},
    {"SetLineSegment", &StaticSetGeometry<StaticCollisionLineSegment>},
    {"GetLineSegment", &StaticGetGeometry<StaticCollisionLineSegment>},
    {"GetId", &StaticGetId<StaticCollisionLineSegment>},
    {"SetUserId", &SetUserId<StaticCollisionLineSegment>},
    {"GetUserId", &GetUserId<StaticCollisionLineSegment>},
    {"GetZ_Collision", &StaticGetZCollision<StaticCollisionLineSegment>},
    {nullptr, nullptr},
};

// ---- frame shapes ----

const LuaPropertyRow kFrameSegmentFields[] = {
    GeometryRow<DynamicCollisionLineSegment, &DynamicCollisionLineSegment::lineSegmentNoFlip>("lineSegmentNoFlip"),
    GeometryRow<DynamicCollisionLineSegment, &DynamicCollisionLineSegment::lineSegmentHVFlip>("lineSegmentHVFlip"),
    GeometryRow<DynamicCollisionLineSegment, &DynamicCollisionLineSegment::lineSegmentHFlip>("lineSegmentHFlip"),
    GeometryRow<DynamicCollisionLineSegment, &DynamicCollisionLineSegment::lineSegmentVFlip>("lineSegmentVFlip"),
    {nullptr, nullptr, nullptr, 0},
};

// The four flip variants are separate members, so assigning one property changes only that
// variant; the same holds for the segment rows above.
const LuaPropertyRow kFrameCircleFields[] = {
    GeometryRow<DynamicCollisionCircle, &DynamicCollisionCircle::circleNoFlip>("circleNoFlip"),
    GeometryRow<DynamicCollisionCircle, &DynamicCollisionCircle::circleHVFlip>("circleHVFlip"),
    GeometryRow<DynamicCollisionCircle, &DynamicCollisionCircle::circleHFlip>("circleHFlip"),
    GeometryRow<DynamicCollisionCircle, &DynamicCollisionCircle::circleVFlip>("circleVFlip"),
    {nullptr, nullptr, nullptr, 0},
};

// Frame segments and circles expose only their user id as methods; their geometry is reached
// through the properties above.
const LuaMethodRow<DynamicCollisionLineSegment> kFrameSegmentMethods[] = {
    {"SetUserId", &SetUserId<DynamicCollisionLineSegment>},
    {"GetUserId", &GetUserId<DynamicCollisionLineSegment>},
    {nullptr, nullptr},
};

const LuaMethodRow<DynamicCollisionCircle> kFrameCircleMethods[] = {
    {"SetUserId", &SetUserId<DynamicCollisionCircle>},
    {"GetUserId", &GetUserId<DynamicCollisionCircle>},
    {nullptr, nullptr},
};

// The member pointer given as template argument selects one of the four hot-spot variants, so each
// table entry below is its own instantiation.
template <Math::Point2D DynamicCollisionHotSpot::*Variant>
int GetHotSpotVariant(DynamicCollisionHotSpot* hotSpot, lua_State* state) {
    return PushPoint(state, hotSpot->*Variant);
}

template <Math::Point2D DynamicCollisionHotSpot::*Variant>
int SetHotSpotVariant(DynamicCollisionHotSpot* hotSpot, lua_State* state) {
    // Only the selected variant is replaced; the other three keep their points.
    if (!HasArguments(state, 1)) return 0;
    hotSpot->*Variant = LuaToPoint2D(state, 1);
    return 0;
}

const LuaMethodRow<DynamicCollisionHotSpot> kHotSpotMethods[] = {
    {"GetHotSpotNoFlip", &GetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotNoFlip>},
    {"GetHotSpotHVFlip", &GetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotHVFlip>},
    {"GetHotSpotHFlip", &GetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotHFlip>},
    {"GetHotSpotVFlip", &GetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotVFlip>},
    {"SetHotSpotNoFlip", &SetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotNoFlip>},
    {"SetHotSpotHVFlip", &SetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotHVFlip>},
    {"SetHotSpotHFlip", &SetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotHFlip>},
    {"SetHotSpotVFlip", &SetHotSpotVariant<&DynamicCollisionHotSpot::hotSpotVFlip>},
    {nullptr, nullptr},
};

// ---- actors, animations and frames ----

// A hot spot (point, flips); a segment (point, point, user id, flips); a circle (point,
// radius, user id, flips). Any other number of arguments does nothing.
int FrameAddCollisionData(CollisionFrame* frame, lua_State* state) {
    const int count = lua_gettop(state);
    // The argument count and the type of argument 2 choose the shape. With 4 arguments, a table at
    // 2 is a second point and anything else is a radius. E.g. (p, q, 7, true) adds a segment with
    // user id 7, (p, 3.5, 7, false) adds a circle of radius 3.5, and (p, true) adds a hot spot.
    if (count == 2) {
        frame->AddHotSpot(LuaToPoint2D(state, 1), lua_toboolean(state, 2) != 0);
    } else if (count == 4 && lua_istable(state, 2)) {
        const Math::Point2D a = LuaToPoint2D(state, 1);
        const Math::Point2D b = LuaToPoint2D(state, 2);
        frame->AddLineSegment(a, b, LuaCheckInteger(state, 3), lua_toboolean(state, 4) != 0);
    } else if (count == 4) {
        const Math::Point2D centre = LuaToPoint2D(state, 1);
        // A radius that is not a number raises.
        const float radius = CheckFloat(state, 2);
        frame->AddCircle(centre, radius, LuaCheckInteger(state, 3), lua_toboolean(state, 4) != 0);
    }
    return 0;
}

// A rectangle with flips from argument 2, or true when it is the only argument.
int FrameSetBoundingRectangle(CollisionFrame* frame, lua_State* state) {
    const int count = lua_gettop(state);
    // A first argument that is not userdata, or a count outside 1 to 2, ignores the call, while a
    // userdata of another class still raises in CheckArgument. E.g. (rect) passes true and (rect,
    // nil) passes false.
    if (count < 1 || count > 2 || !lua_isuserdata(state, 1)) return 0;
    const QorRect* const rect = CheckArgument<QorRect>(state, 1);
    frame->SetBoundingRectangle(*rect, count == 1 || lua_toboolean(state, 2) != 0);
    return 0;
}

// The owner of an actor releases each frame and animation once per entry: an entry already in
// the list is not appended a second time.
template <typename Entry>
void AppendOnce(std::vector<Entry*>& list, Entry* entry) {
    // A linear search, so adding frame F twice leaves a single F and keeps the list in the order
    // of first additions.
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

int AnimationAddCollisionFrame(CollisionAnimation* animation, lua_State* state) {
    // An argument that is not userdata is ignored without error; only a userdata of another class
    // raises.
    if (!HasArguments(state, 1) || !lua_isuserdata(state, 1)) return 0;
    AppendOnce(animation->frames, CheckArgument<CollisionFrame>(state, 1));
    return 0;
}

int ActorAddCollisionAnimation(CollisionActor* actor, lua_State* state) {
    // Same rule as AnimationAddCollisionFrame, and the actor's list likewise keeps the order of
    // first additions.
    if (!HasArguments(state, 1) || !lua_isuserdata(state, 1)) return 0;
    AppendOnce(actor->animations, CheckArgument<CollisionAnimation>(state, 1));
    return 0;
}

// Frames, animations and actors are only built up from scripts here; no getters are bound for
// them.
const LuaMethodRow<CollisionFrame> kFrameMethods[] = {
    {"AddCollisionData", &FrameAddCollisionData},
    {"SetBoundingRectangle", &FrameSetBoundingRectangle},
    {nullptr, nullptr},
};

const LuaMethodRow<CollisionAnimation> kAnimationMethods[] = {
    {"AddCollisionFrame", &AnimationAddCollisionFrame},
    {nullptr, nullptr},
};

const LuaMethodRow<CollisionActor> kActorMethods[] = {
    {"AddCollisionAnimation", &ActorAddCollisionAnimation},
    {nullptr, nullptr},
};

// ---- dynamic objects ----

int ObjectSetZCollision(DynamicObject* object, lua_State* state) {
    // Without an argument the object's Z group is left unchanged.
    if (!HasArguments(state, 1)) return 0;
    object->SetZCollision(CheckByte(state, 1));
    return 0;
}

// The point is read from the last argument.
template <void (DynamicObject::*Set)(const Math::Point2D&)>
int ObjectSetPoint(DynamicObject* object, lua_State* state) {
    // With several arguments only the last one is read, e.g. SetPosition(1, p) sets p just as
    // SetPosition(p) does.
    if (!HasArguments(state, 1)) return 0;
    (object->*Set)(LuaToPoint2D(state, lua_gettop(state)));
    return 0;
}

template <void (DynamicObject::*Set)(float)>
int ObjectSetNumber(DynamicObject* object, lua_State* state) {
    // One instantiation per float setter: the two orientations and the collision thickness in the
    // table below.
    if (!HasArguments(state, 1)) return 0;
    (object->*Set)(CheckFloat(state, 1));
    return 0;
}

template <void (DynamicObject::*Set)(bool)>
int ObjectSetFlag(DynamicObject* object, lua_State* state) {
    // lua_toboolean follows Lua truth, so nil and false set false and any other value, 0 included,
    // sets true.
    if (!HasArguments(state, 1)) return 0;
    (object->*Set)(lua_toboolean(state, 1) != 0);
    return 0;
}

template <bool (DynamicObject::*Get)() const>
int ObjectGetFlag(DynamicObject* object, lua_State* state) {
    // Only GetBoundingRectangleCheckingTileMap uses this template.
    return PushBool(state, (object->*Get)());
}

// (actor), (actor, animation) or (actor, animation, frame); missing indices are 0.
int ObjectAddCollisionData(DynamicObject* object, lua_State* state) {
    const int count = lua_gettop(state);
    // An actor argument that is not userdata ignores the call. Missing indices default to 0, e.g.
    // (actor, 2) passes animation 2 and frame 0.
    if (count < 1 || !lua_isuserdata(state, 1)) return 0;
    CollisionActor* const actor = CheckArgument<CollisionActor>(state, 1);
    const int animation = count >= 2 ? LuaCheckInteger(state, 2) : 0;
    const int frame = count >= 3 ? LuaCheckInteger(state, 3) : 0;
    object->AddCollisionData(actor, animation, frame);
    return 0;
}

// Sets the rectangle of the object's current frame (shared by every object of the actor);
// nothing without a current frame.
int ObjectSetBoundingRectangle(DynamicObject* object, lua_State* state) {
    const int count = lua_gettop(state);
    if (count < 1 || !lua_isuserdata(state, 1)) return 0;
    const QorRect* const rect = CheckArgument<QorRect>(state, 1);
    // A single argument means flips true, as in FrameSetBoundingRectangle, while (rect, nil) means
    // false.
    const bool flips = count < 2 || lua_toboolean(state, 2) != 0;
    if (CollisionFrame* const frame = object->GetCurrentCollisionFrame()) frame->SetBoundingRectangle(*rect, flips);
    return 0;
}

int ObjectSetCanCollid(DynamicObject* object, lua_State* state) {
    // Both the group byte and the flag are required, so a call with one argument does nothing.
    if (!HasArguments(state, 2)) return 0;
    object->SetCanCollid(CheckByte(state, 1), lua_toboolean(state, 2) != 0);
    return 0;
}

int ObjectSetCollisionActor(DynamicObject* object, lua_State* state) {
    // Unlike AddCollisionData, all three of actor, animation and frame are required; a call with
    // fewer does nothing.
    if (!HasArguments(state, 3) || !lua_isuserdata(state, 1)) return 0;
    CollisionActor* const actor = CheckArgument<CollisionActor>(state, 1);
    const int animation = LuaCheckInteger(state, 2);
    const int frame = LuaCheckInteger(state, 3);
    object->SetCollisionActor(actor, animation, frame);
    return 0;
}

int ObjectSetCurrentCollisionFrame(DynamicObject* object, lua_State* state) {
    // All four arguments are required, and the two flags reach SetCurrentCollisionFrame in
    // argument order.
    if (!HasArguments(state, 4)) return 0;
    const int animation = LuaCheckInteger(state, 1);
    const int frame = LuaCheckInteger(state, 2);
    object->SetCurrentCollisionFrame(animation, frame, lua_toboolean(state, 3) != 0, lua_toboolean(state, 4) != 0);
    return 0;
}

int ObjectGetCurrentHotSpot(DynamicObject* object, lua_State* state) {
    // The hot-spot index goes through CheckByte, and the result is one point.
    if (!HasArguments(state, 1)) return 0;
    return PushPoint(state, object->GetCurrentHotSpot(CheckByte(state, 1)));
}

int ObjectGetBoundingRectangle(DynamicObject* object, lua_State* state) {
    // This is the object's stored boundingRectangle member, as opposed to the value that
    // GetCurrentBoundingRectangle returns.
    return PushQorRect(state, object->boundingRectangle);
}

int ObjectGetCurrentBoundingRectangle(DynamicObject* object, lua_State* state) {
    return PushQorRect(state, object->GetCurrentBoundingRectangle());
}

int ObjectGetCanCollid(DynamicObject* object, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // Argument 1 is the same group byte that SetCanCollid takes first.
    return PushBool(state, object->GetCanCollid(CheckByte(state, 1)));
}

// The unprefixed getters push the shape objects of the frame lists; the GetCurrent ones below push
// the geometry held in the object's current lists.
int ObjectGetCircles(DynamicObject* object, lua_State* state) { return Internal::PushFrameCircles(state, *object); }
int ObjectGetHotSpots(DynamicObject* object, lua_State* state) { return Internal::PushFrameHotSpots(state, *object); }
int ObjectGetLineSegments(DynamicObject* object, lua_State* state) {
    return Internal::PushFrameLineSegments(state, *object);
}
int ObjectGetCurrentCircles(DynamicObject* object, lua_State* state) {
    return Internal::PushCurrentCircles(state, *object);
}
int ObjectGetCurrentHotSpots(DynamicObject* object, lua_State* state) {
    return Internal::PushCurrentHotSpots(state, *object);
}
int ObjectGetCurrentLineSegments(DynamicObject* object, lua_State* state) {
    return Internal::PushCurrentLineSegments(state, *object);
}

// Setters that receive too few arguments do nothing, and getters that need an argument push
// nothing without it.
const LuaMethodRow<DynamicObject> kObjectMethods[] = {
    {"SetZCollision", &ObjectSetZCollision},
    {"SetPosition", &ObjectSetPoint<&DynamicObject::SetPosition>},
    {"SetOldPosition", &ObjectSetPoint<&DynamicObject::SetOldPosition>},
    {"SetOrientation", &ObjectSetNumber<&DynamicObject::SetOrientation>},
    {"SetOldOrientation", &ObjectSetNumber<&DynamicObject::SetOldOrientation>},
    {"SetUpdateOnIdle", &ObjectSetFlag<&DynamicObject::SetUpdateOnIdle>},
    {"AddCollisionData", &ObjectAddCollisionData},
    {"SetBoundingRectangle", &ObjectSetBoundingRectangle},
    {"SetCollisionType", &ObjectSetFlag<&DynamicObject::SetCollisionType>},
    {"SetCanCollid", &ObjectSetCanCollid},
    {"SetCollisionActor", &ObjectSetCollisionActor},
    {"SetCurrentCollisionFrame", &ObjectSetCurrentCollisionFrame},
    {"SetCollisionThickness", &ObjectSetNumber<&DynamicObject::SetCollisionThickness>},
    {"SetBoundingRectangleCheckingTileMap", &ObjectSetFlag<&DynamicObject::SetBoundingRectangleCheckingTileMap>},
    {"GetCurrentHotSpot", &ObjectGetCurrentHotSpot},
    {"GetBoundingRectangle", &ObjectGetBoundingRectangle},
    {"GetBoundingRectangleCheckingTileMap", &ObjectGetFlag<&DynamicObject::GetBoundingRectangleCheckingTileMap>},
    {"GetCanCollid", &ObjectGetCanCollid},
    {"GetCircles", &ObjectGetCircles},
    {"GetCurrentBoundingRectangle", &ObjectGetCurrentBoundingRectangle},
    {"GetCurrentCircles", &ObjectGetCurrentCircles},
    {"GetCurrentHotSpots", &ObjectGetCurrentHotSpots},
    {"GetCurrentLineSegments", &ObjectGetCurrentLineSegments},
    {"GetHotSpots", &ObjectGetHotSpots},
    {"GetLineSegments", &ObjectGetLineSegments},
    {nullptr, nullptr},
};

// ---- tiles and cells ----

int TileCurrentId(Tile* tile, lua_State* state) { return PushNumber(state, tile->GetCurrentId()); }
int TileCurrentImage(Tile* tile, lua_State* state) { return PushNumber(state, tile->GetCurrentImage()); }

// isActivated can be both read and assigned as a boolean.
const LuaPropertyRow kTileFields[] = {
    FieldRow<Tile, &Tile::isActivated, &LuaProperty::ReadBool, &LuaProperty::PushBool>("isActivated"),
    {nullptr, nullptr, nullptr, 0},
};

const LuaMethodRow<Tile> kTileMethods[] = {
    {"CurrentId", &TileCurrentId},
    {"CurrentImage", &TileCurrentImage},
    {nullptr, nullptr},
};

// The cell's tile, nil without one.
int PushCellTile(lua_State* state, void* field) {
    // The field is the address of Cell::MyTile, which is why it is read as a Tile**. A missing
    // tile pushes nil explicitly and reports 1, so reading MyTile gives nil, whereas
    // PushScriptObject would push nothing.
    Tile* const tile = *static_cast<Tile**>(field);
    if (tile == nullptr) {
        lua_pushnil(state);
        return 1;
    }
    return PushScriptObject(state, tile);
}

int CellId(Cell* cell, lua_State* state) { return PushNumber(state, cell->GetTileId()); }
int CellMyImage(Cell* cell, lua_State* state) {
    // A cell without a tile reads image 0.
    return PushNumber(state, cell->MyTile != nullptr ? cell->MyTile->GetCurrentImage() : 0);
}

// A cell's tile and tile index only change together and only to a tile of its own map, which a
// cell does not know: scripts read them, and assign tiles through nothing that could break that.
const LuaPropertyRow kCellFields[] = {
    ReadOnlyRow<Cell, &Cell::MyTile, &PushCellTile>("MyTile"),
    FieldRow<Cell, &Cell::isUsed, &LuaProperty::ReadBool, &LuaProperty::PushBool>("isUsed"),
    ReadOnlyRow<Cell, &Cell::myTileIndex, &LuaProperty::PushInt>("myTileIndex"),
    {nullptr, nullptr, nullptr, 0},
};

const LuaMethodRow<Cell> kCellMethods[] = {
    {"Id", &CellId},
    {"MyImage", &CellMyImage},
    {nullptr, nullptr},
};

// ---- tile maps ----

// A grid file named by a script: a name relative to the executable's folder, or a full name
// below it; nothing with a ".." component.
bool ResolveGridFilePath(const char* text, Core::String& path) {
    const Core::String name(text);
    const Core::String directory(PAL::GetExecutableDirectory());
    // A leading slash or backslash marks a full name, which is kept only when IsBelowDirectory
    // accepts it. Every other name, the empty one included, goes to ResolveResourcePath, whose
    // answer decides.
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) {
        if (!Core::IsBelowDirectory(directory, name)) return false;
        path = name;
        return true;
    }
    return Core::ResolveResourcePath(directory, name, path);
}

// Pushes true when the file was read into the map, false when it was refused (the map is then
// unchanged).
int MapReadInformation(TileMap* map, lua_State* state) {
    // Without an argument nothing is pushed, so the script sees neither true nor false.
    if (!HasArguments(state, 1)) return 0;
    // lua_type is tested rather than lua_isstring, so a number also raises, even though Lua could
    // convert it to a string.
    if (lua_type(state, 1) != LUA_TSTRING) return LuaArgumentError(state, 1, "string");
    const char* const text = lua_tostring(state, 1);
    bool read = false;
    {
        Core::String path;
        // A path that fails to resolve short-circuits the test, so ReadInformation is never called
        // and the map stays as it was.
        read = ResolveGridFilePath(text, path) && map->ReadInformation(path);
    }
    return PushBool(state, read);
}

int MapSetPosition(TileMap* map, lua_State* state) {
    // A position that is not a table is ignored without error.
    if (!HasArguments(state, 1) || !lua_istable(state, 1)) return 0;
    map->SetPosition(LuaToPoint2D(state, 1));
    return 0;
}

int MapSetZCollision(TileMap* map, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    map->SetZCollision(CheckByte(state, 1));
    return 0;
}

// One instantiation per int32 size field, read straight from the map without arguments.
template <std::int32_t TileMap::*Field>
int MapSize(TileMap* map, lua_State* state) {
    return PushNumber(state, map->*Field);
}

int MapSetBoundingRectangle(TileMap* map, lua_State* state) {
    // All four numbers are needed, in the order top, left, right, bottom, e.g. (0, 0, 32, 16)
    // gives right 32 and bottom 16.
    if (!HasArguments(state, 4)) return 0;
    const float top = CheckFloat(state, 1);
    const float left = CheckFloat(state, 2);
    const float right = CheckFloat(state, 3);
    const float bottom = CheckFloat(state, 4);
    map->SetBoundingRectangle(top, left, right, bottom);
    return 0;
}

int MapGetBoundingRectangle(TileMap* map, lua_State* state) { return PushQorRect(state, map->GetBoundingRectangle()); }

int MapGetCurrentBoundingRectangle(TileMap* map, lua_State* state) {
    return PushQorRect(state, map->GetCurrentBoundingRectangle());
}

// The cell; nothing outside the grid.
int MapGetCell(TileMap* map, lua_State* state) {
    // The column comes before the row.
    if (!HasArguments(state, 2)) return 0;
    const int column = LuaCheckInteger(state, 1);
    const int row = LuaCheckInteger(state, 2);
    return PushScriptObject(state, map->GetCell(column, row));
}

int MapGetCellUsed(TileMap* map, lua_State* state) {
    // Same column-then-row order as GetCell; the answer is pushed as a boolean.
    if (!HasArguments(state, 2)) return 0;
    const int column = LuaCheckInteger(state, 1);
    const int row = LuaCheckInteger(state, 2);
    return PushBool(state, map->GetCellUsed(column, row));
}

int MapGetCollidedCellId(TileMap* map, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    // The point is argument 1 and the integer is argument 2.
    const Math::Point2D point = LuaToPoint2D(state, 1);
    return PushNumber(state, map->GetCollidedCellId(point, LuaCheckInteger(state, 2)));
}

// The ids as an array table {1 = id, 2 = id, ...}.
template <void (TileMap::*Collect)(const DynamicObject&, int, std::vector<std::uint8_t>&) const>
int MapCollidedCellIds(TileMap* map, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    // The object argument must be a DynamicObject. ids starts empty on each call, and each byte id
    // is pushed as a number in the order the collector produced it.
    const DynamicObject* const object = CheckArgument<DynamicObject>(state, 1);
    const int direction = LuaCheckInteger(state, 2);
    std::vector<std::uint8_t> ids;
    (map->*Collect)(*object, direction, ids);
    return PushList(state, [&](auto add) {
        for (const std::uint8_t id : ids) add(PushNumber(state, id));
    });
}

const LuaMethodRow<TileMap> kMapMethods[] = {
    {"ReadInformation", &MapReadInformation},
    {"SetPosition", &MapSetPosition},
    {"SetZCollision", &MapSetZCollision},
    {"Dimension", &MapSize<&TileMap::dimension>},
    {"Width", &MapSize<&TileMap::width>},
    {"Height", &MapSize<&TileMap::height>},
    {"NumberOfRows", &MapSize<&TileMap::numberOfRows>},
    {"NumberOfColumns", &MapSize<&TileMap::numberOfColumns>},
    {"SetBoundingRectangle", &MapSetBoundingRectangle},
    {"GetBoundingRectangle", &MapGetBoundingRectangle},
    {"GetCurrentBoundingRectangle", &MapGetCurrentBoundingRectangle},
    {"GetCell", &MapGetCell},
    {"GetCellUsed", &MapGetCellUsed},
    {"GetCollidedCellId", &MapGetCollidedCellId},
    {"GetCollidedCellsIDWithBoundingRectangle", &MapCollidedCellIds<&TileMap::GetCollidedCellsIDWithBoundingRectangle>},
    {"GetCollidedCellsIDWithHotSpots", &MapCollidedCellIds<&TileMap::GetCollidedCellsIDWithHotSpots>},
    {nullptr, nullptr},
};

// Methods and properties are bound under the same class name, and a null fields table binds no
// properties.
template <typename T>
void BindClass(lua_State* state, const LuaMethodRow<T>* methods, const LuaPropertyRow* fields = nullptr) {
    if (methods != nullptr) LuaBindMethods(state, NameOf<T>(), methods);
    if (fields != nullptr) LuaBindProperties(state, NameOf<T>(), fields);
}

// QorRect gets properties and a release handler but no methods; no other class gets a release
// handler here.
void BindCollisionObjectTables(lua_State* state) {
    LuaBindProperties(state, NameOf<QorRect>(), kRectFields);
    LuaBindRelease(state, NameOf<QorRect>(), &ReleaseRect);
    BindClass(state, kStaticCircleMethods, kStaticCircleFields);
    BindClass(state, kStaticSegmentMethods, kStaticSegmentFields);
    BindClass(state, kFrameSegmentMethods, kFrameSegmentFields);
    BindClass(state, kFrameCircleMethods, kFrameCircleFields);
    BindClass(state, kHotSpotMethods);
    BindClass(state, kFrameMethods);
    BindClass(state, kAnimationMethods);
    BindClass(state, kActorMethods);
    BindClass(state, kObjectMethods);
    BindClass(state, kTileMethods, kTileFields);
    BindClass(state, kCellMethods, kCellFields);
    BindClass(state, kMapMethods);
}

} // namespace

} // namespace Collision2D

// Registers BindCollisionObjectTables with the script host through its registration macro.
LUA_REGISTER_BINDING(&Collision2D::BindCollisionObjectTables);
