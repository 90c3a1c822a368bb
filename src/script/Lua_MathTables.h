#pragma once
// The script-callable methods of the 2D primitives: "LineSegment2D", "Circle2D", "Ray2D" and
// "Line2D". Classification codes reach scripts as numbers, points as point tables.

#include "Math_LineSegment2D.h"
#include "Math_Ray2D.h"

#include <lua.hpp>

// Binds the four method tables into the state; the script engine does it when it starts.
void LuaBindMathTables(lua_State* state);
