/*
 * Binds keyboard and mouse queries to scripts as two method tables, under the script names
 * KeyboardImp and MouseImp. Each row adapts one device member function to the row signature. The
 * dispatcher has already removed the object from the stack, so argument 1 is the script's first
 * argument. Small templates cover the shared shapes: indexed boolean queries, flag queries, key
 * searches and coordinate reads.
 */
#include "Lua_InputTables.h"

#include "Input_Keyboard.h"
#include "Input_Mouse.h"
#include "Lua_Binding.h"
#include "Lua_Values.h"

namespace {

// Methods that take a key index or a button number and answer a boolean; without the argument
// they answer nothing.
template <typename Device, bool (Device::*Query)(int)>
int QueryWithIndex(Device* device, lua_State* state) {
    // Returning 0 gives the script no value, which it reads as nil. A present argument that is not
    // a number, or is outside the 32-bit range, raises through LuaCheckInteger instead.
    if (lua_gettop(state) < 1) return 0;
    const int index = LuaCheckInteger(state, 1);
    lua_pushboolean(state, (device->*Query)(index) ? 1 : 0);
    return 1;
}

template <typename Device, bool (Device::*Query)()>
int QueryFlag(Device* device, lua_State* state) {
    lua_pushboolean(state, (device->*Query)() ? 1 : 0);
    return 1;
}

// GetPressed and GetTriggered: the first key index found, or no result.
template <bool (Input::Keyboard::*Find)(int&)>
int FindKey(Input::Keyboard* keyboard, lua_State* state) {
    // key is used only when Find reports true; on false nothing is pushed, so the call yields no
    // result.
    int key = 0;
    if (!(keyboard->*Find)(key)) return 0;
    lua_pushinteger(state, key);
    return 1;
}

int GetKeyAsChar(Input::Keyboard* keyboard, lua_State* state) {
    if (lua_gettop(state) < 1) return 0;
    const int key = LuaCheckInteger(state, 1);
    // The char is cast to signed char before widening, so a char with its high bit set reaches the
    // script as a negative number: 0xE9 arrives as 233 - 256 = -23.
    lua_pushinteger(state, static_cast<signed char>(keyboard->GetKeyAsChar(key)));
    return 1;
}

int GetMousePosition(Input::Mouse* mouse, lua_State* state) {
    int x = 0;
    int y = 0;
    mouse->GetPosition(x, y);
    // The integer position becomes one point value of floats, not two results; GetPositionX and
    // GetPositionY give each coordinate as an integer.
    LuaPushPoint2D(state, static_cast<float>(x), static_cast<float>(y));
    return 1;
}

template <int (Input::Mouse::*Read)()>
int MouseCoordinate(Input::Mouse* mouse, lua_State* state) {
    lua_pushinteger(state, (mouse->*Read)());
    return 1;
}

using Input::Keyboard;
using Input::Mouse;

// IsPressed, IsTriggered, IsDown and IsUp also appear in the mouse table, but the two tables go to
// different script names, so their rows never replace each other.
const LuaMethodRow<Keyboard> kKeyboardMethods[] = {
    {"IsPressed", &QueryWithIndex<Keyboard, &Keyboard::IsPressed>},
    {"IsTriggered", &QueryWithIndex<Keyboard, &Keyboard::IsTriggered>},
    {"IsDown", &QueryWithIndex<Keyboard, &Keyboard::IsDown>},
    {"IsUp", &QueryWithIndex<Keyboard, &Keyboard::IsUp>},
    {"AnyKey", &QueryFlag<Keyboard, &Keyboard::AnyKey>},
    {"GetPressed", &FindKey<&Keyboard::GetPressed>},
    {"GetTriggered", &FindKey<&Keyboard::GetTriggered>},
    {"GetKeyAsChar", &GetKeyAsChar},
    {nullptr, nullptr},
};

const LuaMethodRow<Mouse> kMouseMethods[] = {
    {"GetPosition", &GetMousePosition},
    {"GetPositionX", &MouseCoordinate<&Mouse::GetPositionX>},
    {"GetPositionY", &MouseCoordinate<&Mouse::GetPositionY>},
    {"IsInWindow", &QueryFlag<Mouse, &Mouse::IsInWindow>},
    {"IsMoved", &QueryFlag<Mouse, &Mouse::IsMoved>},
    {"IsPressed", &QueryWithIndex<Mouse, &Mouse::IsPressed>},
    {"IsTriggered", &QueryWithIndex<Mouse, &Mouse::IsTriggered>},
    {"IsDown", &QueryWithIndex<Mouse, &Mouse::IsDown>},
    {"IsUp", &QueryWithIndex<Mouse, &Mouse::IsUp>},
    {"IsCursorVisible", &QueryFlag<Mouse, &Mouse::IsCursorVisible>},
    {nullptr, nullptr},
};

} // namespace

// Keyboard and mouse get methods only: no property rows and no release function are bound for
// these script names.
void LuaBindInputTables(lua_State* state) {
    LuaBindMethods(state, "KeyboardImp", kKeyboardMethods);
    LuaBindMethods(state, "MouseImp", kMouseMethods);
}
