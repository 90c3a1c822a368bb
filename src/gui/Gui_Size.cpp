#include "Gui_Size.h"

#include "Lua_Binding.h"

namespace GUI {

namespace {

// Reads one number field of the table at index and pops it; a non-number raises.
float ReadNumberField(lua_State* state, int index, const char* field) {
    lua_getfield(state, index, field);
    if (lua_isnumber(state, -1) == 0) {
        luaL_error(state, "field '%s' of a size (number expected, got %s)", field, luaL_typename(state, -1));
    }
    const float value = static_cast<float>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return value;
}

// Runs protected: calls the global "CreateSize" with no argument and one result.
int CallCreateSize(lua_State* state) {
    lua_getglobal(state, "CreateSize");
    lua_call(state, 0, 1);
    return 1;
}

} // namespace

Size LuaToSize(lua_State* state, int index) {
    if (!lua_istable(state, index)) return Size();
    const int table = LuaAbsoluteIndex(state, index);
    const float width = ReadNumberField(state, table, "Width");
    const float height = ReadNumberField(state, table, "Height");
    return Size(width, height);
}

int LuaPushSize(lua_State* state, float width, float height) {
    lua_pushcfunction(state, &CallCreateSize);
    if (lua_pcall(state, 0, 1, 0) != 0 || !lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
    }
    // Raw sets: a table a script made cannot turn the assignment into a call.
    lua_pushstring(state, "Width");
    lua_pushnumber(state, width);
    lua_rawset(state, -3);
    lua_pushstring(state, "Height");
    lua_pushnumber(state, height);
    lua_rawset(state, -3);
    return lua_gettop(state);
}

} // namespace GUI
