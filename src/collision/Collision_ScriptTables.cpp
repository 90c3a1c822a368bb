// The script side of the collision engine: contact records as tables, and the script-callable
// methods of the engine ("CollisionEngine") and of its layers ("CollisionLayer"). They are
// bound into the script engine's main state when it starts.
//
// Conventions of the method tables: arguments are read by position; an entry that needs k
// arguments does nothing and returns no result when the call has fewer. Ids are numbers (an id
// outside 0 .. 2^32 - 1 names no object), layers and Z groups numbers taken as a byte.

#include "Collision_Engine.h"
#include "Collision_ScriptResults.h"
#include "Internal_ScriptTables.h"
#include "Lua_Binding.h"
#include "Lua_MathTables.h"
#include "Lua_Values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Collision2D {

namespace {

// Metatable names; QorRect is also the class an argument must have where a rectangle is passed in.
const char* const kEngineName = "CollisionEngine";
const char* const kLayerName = "CollisionLayer";
const char* const kRectName = "QorRect";

// ---- tables ----

// Sets the value on top as field `name` of the table at `table` (popping it); raw, so a
// script's metatable cannot turn the store into a call.
void SetField(lua_State* state, int table, const char* name) {
    lua_pushstring(state, name);
    // Moves the name under the value so that rawset, which pops both, sees key then value; `table`
    // must be an absolute index, since these pushes would shift a relative one.
    lua_insert(state, -2);
    lua_rawset(state, table);
}

// Every number reaches the script as a double, integer ids and counts included.
void SetNumber(lua_State* state, int table, const char* name, double value) {
    lua_pushnumber(state, value);
    SetField(state, table, name);
}

// The table at `index` stored as the field (the table itself leaves the stack).
void SetTable(lua_State* state, int table, const char* name, int index) {
    lua_pushvalue(state, index);
    SetField(state, table, name);
    // Drops the original, which each caller has just pushed on top, so the stack ends as it was
    // before that table was made.
    lua_remove(state, index);
}

void SetPoint(lua_State* state, int table, const char* name, const Math::Point2D& p) {
    SetTable(state, table, name, LuaPushPoint2D(state, p.x, p.y));
}

void SetVector(lua_State* state, int table, const char* name, const Math::Vector2D& v) {
    SetTable(state, table, name, LuaPushVector2D(state, v.x, v.y));
}

// A new table a, then the global `function`(a, the values pushed by `pushElements`), called
// protected with no result. Returns a's index.
template <typename PushElements>
int FillArray(lua_State* state, const char* function, int count, PushElements pushElements) {
    // The array is made before the stack check so that a is returned, and left on top, even when
    // no call is made.
    lua_newtable(state);
    const int array = lua_gettop(state);
    // Room for the global, the copy of a and the count elements, with one to spare; without it the
    // table stays empty.
    if (!lua_checkstack(state, count + 3)) return array;
    lua_getglobal(state, function);
    lua_pushvalue(state, array);
    pushElements();
    // On failure, a missing global included (calling nil fails), the error message is popped;
    // either way a is left on top. For four points the call gets 5 arguments.
    if (lua_pcall(state, count + 1, 0, 0) != 0) lua_pop(state, 1);
    return array;
}

// The COLLISION_C head, shared by the circle, segment and tile-map records.
void SetHead(lua_State* state, int table, const COLLISION_C& record) {
    SetNumber(state, table, "id", record.id);
    SetPoint(state, table, "contactPosition", record.contactPosition);
    SetNumber(state, table, "contactOrientation", record.contactOrientation);
    SetNumber(state, table, "penetrationDistance", record.penetrationDistance);
}

// Circle and segment contacts share one layout, so only the creation global differs. The
// four-entry arrays are converted whole, whatever numberOfIntersectedPoints holds.
int PushShapeContact(lua_State* state, const ShapeContact* record, const char* creator) {
    if (record == nullptr) return -1;
    const int t = LuaNewTableFrom(state, creator);
    SetHead(state, t, *record);
    // Each array table is built on top, stored, then removed, so t stays on top between fields.
    SetTable(state, t, "contactPoint", PushPointArray4(state, record->contactPoint));
    SetTable(state, t, "normal", PushVectorArray4(state, record->normal));
    SetNumber(state, t, "numberOfIntersectedPoints", record->numberOfIntersectedPoints);
    SetNumber(state, t, "userId", record->userId);
    SetTable(state, t, "myLineSegmentUserId", PushUIntArray4(state, record->myLineSegmentUserId));
    SetTable(state, t, "myCircleUserId", PushUIntArray4(state, record->myCircleUserId));
    return t;
}

// Every record of a buffer, spare ones included, as an array table stored under `name`; a
// buffer made on first use and not made yet gives its capacity's worth of default records.
template <typename Record, typename Push>
void SetBuffer(lua_State* state, int table, const char* name, const std::vector<Record>& records, Push push,
               std::size_t capacity = 0) {
    // Example: no records and capacity 8 give 8 default records; 10 records and capacity 8 give
    // all 10.
    const std::size_t count = std::max(records.size(), capacity);
    // Slots past the end are filled with this default record, so each slot pushes exactly one
    // table and the count passed to the global matches.
    const Record spare{};
    const int array = FillArray(state, "CreateArrayTableVar", static_cast<int>(count), [&] {
        for (std::size_t i = 0; i < count; ++i) push(state, i < records.size() ? &records[i] : &spare);
    });
    SetTable(state, table, name, array);
}

} // namespace

// Made with lua_newtable rather than a creation global, so it has no metatable; the four edges are
// plain numbers.
int PushQorRectTable(lua_State* state, const QorRect& rect) {
    lua_newtable(state);
    const int t = lua_gettop(state);
    SetNumber(state, t, "top", rect.top);
    SetNumber(state, t, "left", rect.left);
    SetNumber(state, t, "right", rect.right);
    SetNumber(state, t, "bottom", rect.bottom);
    return t;
}

int PushPointArray4(lua_State* state, const Math::Point2D* points) {
    // Reads exactly four entries, so the array passed must hold at least four.
    return FillArray(state, "CreateArrayTable", 4, [&] {
        for (int i = 0; i < 4; ++i) LuaPushPoint2D(state, points[i].x, points[i].y);
    });
}

int PushVectorArray4(lua_State* state, const Math::Vector2D* vectors) {
    return FillArray(state, "CreateArrayTable", 4, [&] {
        for (int i = 0; i < 4; ++i) LuaPushVector2D(state, vectors[i].x, vectors[i].y);
    });
}

int PushUIntArray4(lua_State* state, const std::uint32_t* values) {
    return FillArray(state, "CreateArrayTable", 4, [&] {
        for (int i = 0; i < 4; ++i) lua_pushnumber(state, static_cast<double>(values[i]));
    });
}

// Sets id and the contact fields one by one rather than through SetHead, converting no penetration
// distance, and adds the overlap rectangle as a plain table.
int PushBRECT_C(lua_State* state, const BRECT_C* record) {
    if (record == nullptr) return -1;
    const int t = LuaNewTableFrom(state, "CreateBRECT_C");
    SetNumber(state, t, "id", record->id);
    SetTable(state, t, "rectangleIntersection", PushQorRectTable(state, record->rectangleIntersection));
    SetPoint(state, t, "contactPosition", record->contactPosition);
    SetNumber(state, t, "contactOrientation", record->contactOrientation);
    return t;
}

int PushCIR_C(lua_State* state, const CIR_C* record) { return PushShapeContact(state, record, "CreateCIR_C"); }

int PushLNS_C(lua_State* state, const LNS_C* record) { return PushShapeContact(state, record, "CreateLNS_C"); }

int PushDGEO_C(lua_State* state, const DGEO_C* record) {
    if (record == nullptr) return -1;
    const int t = LuaNewTableFrom(state, "CreateDGEO_C");
    SetNumber(state, t, "id", record->id);
    SetPoint(state, t, "contactPosition", record->contactPosition);
    SetNumber(state, t, "contactOrientation", record->contactOrientation);
    SetNumber(state, t, "penetrationDistance", record->penetrationDistance);
    // A negative capacity is clamped to 0 before the unsigned cast, so it cannot wrap to a huge
    // count.
    SetBuffer(state, t, "lineSegments", record->lineSegments, &PushLNS_C,
              static_cast<std::size_t>(std::max(record->buffer_LineSegments, 0)));
    SetBuffer(state, t, "circles", record->circles, &PushCIR_C, static_cast<std::size_t>(std::max(record->buffer_Circles, 0)));
    SetNumber(state, t, "currentLineSegmentsNumber", record->currentLineSegmentsNumber);
    SetNumber(state, t, "currentCirclesNumber", record->currentCirclesNumber);
    SetNumber(state, t, "deltaBuffer", record->deltaBuffer);
    // The raw capacities are set as well, negative ones unclamped, so scripts see the record's own
    // numbers.
    SetNumber(state, t, "buffer_LineSegments", record->buffer_LineSegments);
    SetNumber(state, t, "buffer_Circles", record->buffer_Circles);
    return t;
}

int PushTMAP_C(lua_State* state, const TMAP_C* record) {
    if (record == nullptr) return -1;
    const int t = LuaNewTableFrom(state, "CreateTMAP_C");
    SetHead(state, t, *record);
    SetNumber(state, t, "deltaBuffer", record->deltaBuffer);
    SetNumber(state, t, "currentNewIdsNumber", record->currentNewIdsNumber);
    SetNumber(state, t, "currentStaticIdsNumber", record->currentStaticIdsNumber);
    SetNumber(state, t, "buffer_NewIds", record->buffer_NewIds);
    SetNumber(state, t, "buffer_StaticIds", record->buffer_StaticIds);
    // New entries become full TMAP_DATA tables; static entries carry only the cell fields.
    SetBuffer(state, t, "newEntries", record->newEntries, &PushTMAP_DATA, record->buffer_NewIds);
    SetBuffer(state, t, "staticEntries", record->staticEntries, &PushTMAP_DATA_BASE, record->buffer_StaticIds);
    return t;
}

namespace {

// The cell fields shared by both tile-map entry kinds; PushTMAP_DATA passes its record here as its
// base.
void SetCellFields(lua_State* state, int t, const TMAP_DATA_BASE& record) {
    SetNumber(state, t, "id", record.id);
    SetNumber(state, t, "cellX", record.cellX);
    SetNumber(state, t, "cellY", record.cellY);
    SetNumber(state, t, "collisionSide", record.collisionSide);
    SetNumber(state, t, "hotSpotIndex", record.hotSpotIndex);
}

} // namespace

int PushTMAP_DATA_BASE(lua_State* state, const TMAP_DATA_BASE* record) {
    if (record == nullptr) return -1;
    const int t = LuaNewTableFrom(state, "CreateTMAP_DATA_BASE");
    SetCellFields(state, t, *record);
    return t;
}

int PushTMAP_DATA(lua_State* state, const TMAP_DATA* record) {
    if (record == nullptr) return -1;
    const int t = LuaNewTableFrom(state, "CreateTMAP_DATA");
    SetCellFields(state, t, *record);
    SetPoint(state, t, "position", record->position);
    SetVector(state, t, "normal", record->normal);
    SetNumber(state, t, "zAngle", record->zAngle);
    return t;
}

// The copy is allocated here and its ownership passes to the script, so editing it changes no
// engine state.
int PushQorRect(lua_State* state, const QorRect& rect) {
    return LuaPushOwnedObject(state, CORE_NEW QorRect(rect), kRectName);
}

// Unlike PushQorRect, the script gets the engine's address, not an owned copy.
int CollisionEngine::PushToLua(lua_State* state) { return LuaPushObject(state, this, kEngineName); }

int CollisionLayer::PushToLua(lua_State* state) { return LuaPushObject(state, this, kLayerName); }

namespace {

// ---- method tables ----

using Internal::CheckByte;
using Internal::CheckId;
using Internal::HasArguments;
using Internal::PushBool;
using Internal::PushNumber;

// The dynamic object of the id in argument 1; null (after checking the argument) otherwise.
DynamicObject* DynamicArgument(CollisionEngine* engine, lua_State* state) {
    // Any id that is not a dynamic object gives null, which every caller tests before using the
    // object.
    return engine->GetDynamicObject(CheckId(state, 1));
}

int SetMaximumInterpolationValue(CollisionEngine*, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const int n = LuaCheckInteger(state, 1);
    // Values below 2 are ignored silently: 1 leaves the value as it was, 5 sets it to 5.
    if (n >= 2) MaximumInterpolationValue = n;
    return 0;
}

int GetMaximumInterpolationValue(CollisionEngine*, lua_State* state) {
    // Reads the shared value directly; the engine argument is unused.
    return PushNumber(state, MaximumInterpolationValue);
}

int ObjectInCollision(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    return PushBool(state, engine->ObjectInCollision(CheckId(state, 1)));
}

int SetObjectZCollision(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const CollisionId id = CheckId(state, 1);
    // The engine's SetObjectZCollision result is returned to the script as a number.
    return PushNumber(state, engine->SetObjectZCollision(id, CheckByte(state, 2)));
}

int GetObjectZCollision(CollisionEngine*, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The Z group is taken from bits 16 to 23 of the id itself, with no lookup: id 0x00030012
    // gives 3, even when no object has that id.
    return PushNumber(state, (CheckId(state, 1) >> 16) & 0xFFu);
}

int SetCanCollid(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 3)) return 0;
    DynamicObject* const object = DynamicArgument(engine, state);
    // The Z group is checked even when the object is missing, so a bad argument 2 still raises an
    // error.
    const std::uint8_t z = CheckByte(state, 2);
    // Truthiness, not type: nil and false clear the setting, any other value, 0 included, sets it.
    if (object != nullptr) object->SetCanCollid(z, lua_toboolean(state, 3) != 0);
    return 0;
}

int GetCanCollid(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const DynamicObject* const object = DynamicArgument(engine, state);
    const std::uint8_t z = CheckByte(state, 2);
    // An unknown object answers false rather than nothing.
    return PushBool(state, object != nullptr && object->GetCanCollid(z));
}

// A boolean setting of a dynamic object: set from argument 2 (a missing one counts as false
// where `optional`), read as a boolean.
template <void (DynamicObject::*Set)(bool), bool Optional>
int SetFlag(CollisionEngine* engine, lua_State* state) {
    // With Optional, a call with only the id reads argument 2 as none, which lua_toboolean takes
    // as false, so the flag is cleared.
    if (!HasArguments(state, Optional ? 1 : 2)) return 0;
    DynamicObject* const object = DynamicArgument(engine, state);
    if (object != nullptr) (object->*Set)(lua_toboolean(state, 2) != 0);
    return 0;
}

template <bool (DynamicObject::*Get)() const>
int GetFlag(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const DynamicObject* const object = DynamicArgument(engine, state);
    // As with GetCanCollid, no object reads as false.
    return PushBool(state, object != nullptr && (object->*Get)());
}

int SetThickness(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    DynamicObject* const object = DynamicArgument(engine, state);
    // Read before the null test, so a non-number raises an error for any id; the double is
    // narrowed to float.
    const float thickness = static_cast<float>(LuaCheckNumber(state, 2));
    if (object != nullptr) object->SetCollisionThickness(thickness);
    return 0;
}

int GetThickness(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const DynamicObject* const object = DynamicArgument(engine, state);
    // An unknown object gives 0.
    return PushNumber(state, object != nullptr ? object->GetCollisionThickness() : 0.0f);
}

template <int (*Push)(lua_State*, const CollisionLayer&)>
int LayerList(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const CollisionLayer* const layer = engine->GetLayer(CheckByte(state, 1));
    // A byte that names no layer pushes nothing, so the call returns no values.
    return layer != nullptr ? Push(state, *layer) : 0;
}

int GetStaticLineSegmentsNumber(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const CollisionLayer* const layer = engine->GetLayer(CheckByte(state, 1));
    // Only the count of static segments, without converting the shapes; the circle count below
    // works the same way.
    return layer != nullptr ? PushNumber(state, layer->GetStaticLineSegmentsNumber()) : 0;
}

int GetStaticCirclesNumber(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const CollisionLayer* const layer = engine->GetLayer(CheckByte(state, 1));
    return layer != nullptr ? PushNumber(state, layer->GetStaticCirclesNumber()) : 0;
}

// The shape lists of the dynamic object of the id in argument 1; nothing for any other id.
template <typename Object, int (*Push)(lua_State*, Object&)>
int DynamicObjectList(CollisionEngine* engine, lua_State* state) {
    // The Object parameter only matches the push function's signature: the current-circles one
    // takes a non-const object.
    if (!HasArguments(state, 1)) return 0;
    DynamicObject* const object = DynamicArgument(engine, state);
    return object != nullptr ? Push(state, *object) : 0;
}

int SetBoundingRectangle(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const CollisionId id = CheckId(state, 1);
    // Argument 2 must be a QorRect script object, such as the ones GetObjectBoundingRectangle
    // returns.
    const QorRect* const rect = LuaCheckObject<QorRect>(state, 2, kRectName);
    engine->SetObjectBoundingRectangle(id, *rect);
    return 0;
}

int GetBoundingRectangle(CollisionEngine* engine, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    // The result is the script's own copy: changing its fields affects nothing until it is passed
    // back to SetObjectBoundingRectangle.
    return PushQorRect(state, engine->GetObjectBoundingRectangle(CheckId(state, 1)));
}

// Reads its id without counting arguments: a missing id raises the usual argument error.
int GetCurrentBoundingRectangle(CollisionEngine* engine, lua_State* state) {
    return PushQorRect(state, engine->GetCurrentObjectBoundingRectangle(CheckId(state, 1)));
}

// Script names mapped to handlers; several differ from the handler names, and the null row ends
// the table. The false or true in SetFlag rows says whether the value argument may be left out.
const LuaMethodRow<CollisionEngine> kEngineMethods[] = {
    {"SetMaximumInterpolationValue", &SetMaximumInterpolationValue},
    {"GetMaximumInterpolationValue", &GetMaximumInterpolationValue},
    {"ObjectInCollision", &ObjectInCollision},
    {"SetObjectZCollision", &SetObjectZCollision},
    {"GetObjectZCollision", &GetObjectZCollision},
    {"SetDynamicObjectCanCollid", &SetCanCollid},
    {"GetDynamicObjectCanCollid", &GetCanCollid},
    {"SetDynamicObjectCollisionType", &SetFlag<&DynamicObject::SetCollisionType, false>},
    {"GetDynamicObjectCollisionType", &GetFlag<&DynamicObject::GetCollisionType>},
    {"SetDynamicObjectUpdateOnIdle", &SetFlag<&DynamicObject::SetUpdateOnIdle, true>},
    {"GetDynamicObjectUpdateOnIdle", &GetFlag<&DynamicObject::GetUpdateOnIdle>},
    {"SetDynamicObjectCollisionThickness", &SetThickness},
    {"GetDynamicObjectCollisionThickness", &GetThickness},
    {"SetDynamicObjectBoundingRectangleCheckingTileMap",
     &SetFlag<&DynamicObject::SetBoundingRectangleCheckingTileMap, false>},
    {"GetDynamicObjectBoundingRectangleCheckingTileMap",
     &GetFlag<&DynamicObject::GetBoundingRectangleCheckingTileMap>},
    {"GetStaticLineSegments", &LayerList<&Internal::PushStaticLineSegments>},
    {"GetStaticCircles", &LayerList<&Internal::PushStaticCircles>},
    {"GetStaticLineSegmentsNumber", &GetStaticLineSegmentsNumber},
    {"GetStaticCirclesNumber", &GetStaticCirclesNumber},
    {"GetDynamicObjectLineSegments", &DynamicObjectList<const DynamicObject, &Internal::PushFrameLineSegments>},
    {"GetDynamicObjectCircles", &DynamicObjectList<const DynamicObject, &Internal::PushFrameCircles>},
    {"GetDynamicObjectHotSpots", &DynamicObjectList<const DynamicObject, &Internal::PushFrameHotSpots>},
    {"GetCurrentDynamicObjectLineSegments", &DynamicObjectList<const DynamicObject, &Internal::PushCurrentLineSegments>},
    {"GetCurrentDynamicObjectCircles", &DynamicObjectList<DynamicObject, &Internal::PushCurrentCircles>},
    {"GetCurrentDynamicObjectHotSpots", &DynamicObjectList<const DynamicObject, &Internal::PushCurrentHotSpots>},
    {"SetObjectBoundingRectangle", &SetBoundingRectangle},
    {"GetObjectBoundingRectangle", &GetBoundingRectangle},
    {"GetCurrentObjectBoundingRectangle", &GetCurrentBoundingRectangle},
    {nullptr, nullptr},
};

// Layer methods take no arguments: the layer is the object they are called on, so none of them
// counts arguments.
int LayerGetLineSegments(CollisionLayer* layer, lua_State* state) {
    return Internal::PushStaticLineSegments(state, *layer);
}
int LayerGetCircles(CollisionLayer* layer, lua_State* state) { return Internal::PushStaticCircles(state, *layer); }
int LayerGetLineSegmentsNumber(CollisionLayer* layer, lua_State* state) {
    return PushNumber(state, layer->GetStaticLineSegmentsNumber());
}
int LayerGetCirclesNumber(CollisionLayer* layer, lua_State* state) {
    return PushNumber(state, layer->GetStaticCirclesNumber());
}

const LuaMethodRow<CollisionLayer> kLayerMethods[] = {
    {"GetLineSegments", &LayerGetLineSegments},
    {"GetCircles", &LayerGetCircles},
    {"GetLineSegmentsNumber", &LayerGetLineSegmentsNumber},
    {"GetCirclesNumber", &LayerGetCirclesNumber},
    {nullptr, nullptr},
};

// Installs the engine and layer method tables under their metatable names; the only caller is the
// registration below.
void BindCollisionTables(lua_State* state) {
    LuaBindMethods(state, kEngineName, kEngineMethods);
    LuaBindMethods(state, kLayerName, kLayerMethods);
}

} // namespace

} // namespace Collision2D

// BindCollisionTables has internal linkage, so this registration is how the script engine reaches
// it.
LUA_REGISTER_BINDING(&Collision2D::BindCollisionTables);
