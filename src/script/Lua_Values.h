#pragma once
// Engine values in scripts. A point or a vector is a table with the number fields "X" and "Y", a
// colour one with "R", "G", "B" and "A"; each also carries its class name in the field
// "className" ("Point2D", "Vector2D", "Color"). New ones come from the script globals
// "CreatePoint", "CreateVector" and "CreateColor".

#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <lua.hpp>

// A table's "X" and "Y"; (0, 0) for any value that is not a table (a missing argument too).
// A field that is not a number raises a script error, so these run only inside a script call
// (a bound method) or a protected call.
Math::Vector2D LuaToVector2D(lua_State* state, int index);
Math::Point2D LuaToPoint2D(lua_State* state, int index);
// A table's "R", "G", "B", "A"; (0, 0, 0, 1) for any value that is not a table.
Math::Color LuaToColor(lua_State* state, int index);

// Push a new table made by "CreateVector", "CreatePoint" or "CreateColor" (called protected,
// no argument, one result) with its fields set, and return its stack index. When the global
// fails or returns no table, a plain table of the class takes its place, so the caller always
// finds one. Raise nothing.
int LuaPushVector2D(lua_State* state, float x, float y);
int LuaPushPoint2D(lua_State* state, float x, float y);
int LuaPushColor(lua_State* state, float r, float g, float b, float a);

// The building blocks of such value tables, for the value types of higher layers (sizes,
// matrices, collision records):
// Pushes a new table from the script global `creator` (called protected, no argument, one
// result), or a plain table when the global fails or returns no table; returns its index.
int LuaNewTableFrom(lua_State* state, const char* creator);
// Sets `count` number fields of the table at `table` raw, so that a script's metatable cannot
// turn the stores into calls.
void LuaSetNumberFields(lua_State* state, int table, const char* const* fields, const lua_Number* values, int count);
// Reads one number field of the table at `index` (with metamethods) and pops it; a field that is
// not a number raises a script error naming `what` (such as "a size").
float LuaReadNumberField(lua_State* state, int index, const char* field, const char* what);

// Copies values from one thread's stack to another's and returns how many it pushed onto `to`.
// With argOffset not 0 (a call whose stack holds a function name and a result count before
// its arguments passes 1) it copies from index argOffset + 2 on, nothing when `from` holds one
// value or none; otherwise the last resultCount values (all when there are not more).
// Nil, booleans, numbers, strings and light userdata keep their values; a userdata holding an
// object arrives as the same object; "Point2D", "Vector2D" and "Color" tables are rebuilt
// through `to`'s creation globals; anything else is skipped. `from` is left as it was found.
// Returns -1, pushing nothing, when a point, vector or colour field is not a number (the
// caller raises the error in the script that is running) or `to` has no room.
int LuaCopyValues(lua_State* from, lua_State* to, int argOffset, int resultCount);
