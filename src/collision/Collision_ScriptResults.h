#pragma once
// Contact records as script tables. Each Push function builds a table through the script
// global "Create" + the record's type name ("CreateCIR_C", ...) and sets the record's fields
// on it under their own names; points and vectors become tables of "CreatePoint" and
// "CreateVector", rectangles plain tables {top, left, right, bottom}, fixed arrays and buffers
// tables filled by the globals "CreateArrayTable" and "CreateArrayTableVar". A creation
// global that is missing or fails gives a plain table in its place.
//
// Each returns the stack index of the new table, which it leaves on top of the stack, or -1
// for a null record (nothing pushed). The record's owner is never converted.

#include "Collision_ContactRecords.h"
#include "Collision_QorRect.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>

struct lua_State;

namespace Collision2D {

int PushBRECT_C(lua_State* state, const BRECT_C* record);
int PushCIR_C(lua_State* state, const CIR_C* record);
int PushLNS_C(lua_State* state, const LNS_C* record);
int PushDGEO_C(lua_State* state, const DGEO_C* record);
int PushTMAP_C(lua_State* state, const TMAP_C* record);
int PushTMAP_DATA_BASE(lua_State* state, const TMAP_DATA_BASE* record);
int PushTMAP_DATA(lua_State* state, const TMAP_DATA* record);

int PushQorRectTable(lua_State* state, const QorRect& rect);
int PushPointArray4(lua_State* state, const Math::Point2D* points);
int PushVectorArray4(lua_State* state, const Math::Vector2D* vectors);
int PushUIntArray4(lua_State* state, const std::uint32_t* values);

// A copy of the rectangle as a script object of class "QorRect" that the script owns (the
// collector frees it); returns 1.
int PushQorRect(lua_State* state, const QorRect& rect);

} // namespace Collision2D
