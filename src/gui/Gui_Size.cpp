/*
 * Converts sizes between the C++ struct and script tables, reading and writing only the "Width"
 * and "Height" fields.
 */
#include "Gui_Size.h"

#include "Lua_Binding.h"
#include "Lua_Values.h"

namespace GUI {

Size LuaToSize(lua_State* state, int index) {
    if (!lua_istable(state, index)) return Size();
    // A relative index such as -1 would shift as the field reads push values, so it is made
    // absolute first.
    const int table = LuaAbsoluteIndex(state, index);
    const float width = LuaReadNumberField(state, table, "Width", "a size");
    const float height = LuaReadNumberField(state, table, "Height", "a size");
    return Size(width, height);
}

int LuaPushSize(lua_State* state, float width, float height) {
    static const char* const kFields[2] = {"Width", "Height"};
    const lua_Number values[2] = {width, height};
    const int table = LuaNewTableFrom(state, "CreateSize");
    LuaSetNumberFields(state, table, kFields, values, 2);
    return table;
}

} // namespace GUI
