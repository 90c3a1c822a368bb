#pragma once
// The script-callable methods of the 2D primitives: "LineSegment2D", "Circle2D", "Ray2D" and
// "Line2D". Classification codes reach scripts as numbers, points as point tables.

#include "Math_LineSegment2D.h"
#include "Math_Ray2D.h"

#include <lua.hpp>

// Binds the four method tables into the state; the script engine does it when it starts.
void LuaBindMathTables(lua_State* state);

// Push a new copy of the segment or ray that the script owns: the collector frees it once no
// script value refers to it. Return 1.
int LuaPushLineSegment2DCopy(lua_State* state, const Math::LineSegment2D& segment);
int LuaPushRay2DCopy(lua_State* state, const Math::Ray2D& ray);
