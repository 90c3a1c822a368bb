#pragma once
// A width and a height in pixels. Scripts see a size as a plain table with the number fields
// "Width" and "Height", made by the script global "CreateSize".

#include <lua.hpp>

namespace GUI {

struct Size {
    Size() = default;
    Size(float width_, float height_) : width(width_), height(height_) {}

    float width = 0.0f;
    float height = 0.0f;
};

// The table at index as a size; any value that is not a table gives (0, 0). A field that is not
// a number raises a script error, so this runs only inside a script call.
Size LuaToSize(lua_State* state, int index);

// Pushes a new table made by "CreateSize" (called protected, no argument, one result) with
// "Width" and "Height" set, and returns its stack index. When the global fails or returns no
// table, a plain table takes its place, so the caller always finds one.
int LuaPushSize(lua_State* state, float width, float height);

} // namespace GUI
