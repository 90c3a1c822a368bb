#pragma once
// The script-callable methods of the keyboard ("KeyboardImp") and the mouse ("MouseImp").

#include <lua.hpp>

// Binds both method tables into the state; the script engine does it when it starts.
void LuaBindInputTables(lua_State* state);
