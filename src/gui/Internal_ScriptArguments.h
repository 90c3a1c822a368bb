#pragma once
// How the GUI's script methods read their arguments. A method that needs an argument and finds
// none does nothing; an argument of the wrong kind raises the usual script error. The raising
// readers run before the method builds any object with a destructor (Lua raises by longjmp).

#include "Gui_Control.h"
#include "Lua_Binding.h"

#include <cmath>
#include <cstddef>

namespace GUI {

inline bool HasArgument(lua_State* state, int count) { return lua_gettop(state) >= count; }

inline float CheckFloat(lua_State* state, int index) { return static_cast<float>(LuaCheckNumber(state, index)); }

// A string or a number, as text.
inline const char* CheckText(lua_State* state, int index) {
    if (lua_isstring(state, index) == 0) LuaArgumentError(state, index, "string");
    return lua_tostring(state, index);
}

// The control behind a userdata of one of the GUI's control types, or null.
inline Control* TestControl(lua_State* state, int index) {
    for (const char* name : {"Control", "Form", "Button", "RadioButton"}) {
        if (void* const address = LuaTestObject(state, index, name)) {
            return dynamic_cast<Control*>(static_cast<Core::Object*>(address));
        }
    }
    return nullptr;
}

inline Control* CheckControl(lua_State* state, int index) {
    Control* const control = TestControl(state, index);
    if (control == nullptr) LuaArgumentError(state, index, "Control");
    return control;
}

// A number, or a string that reads as one, truncated toward zero: true with the index when it
// lies below count.
inline bool ReadIndex(lua_State* state, int index, std::size_t count, std::size_t& out) {
    if (lua_isnumber(state, index) == 0) return false;
    const double value = std::trunc(lua_tonumber(state, index));
    if (!(value >= 0.0 && value < static_cast<double>(count))) return false;
    out = static_cast<std::size_t>(value);
    return true;
}

// Pushes the object's own script value; no result for null.
inline int PushOptional(lua_State* state, Core::Object* object) { return object != nullptr ? object->PushToLua(state) : 0; }

} // namespace GUI
