#pragma once
// How engine classes expose script-callable methods and fields. A bound class has a script name,
// the registry key of its metatable; its objects reach scripts as a full userdata holding a weak
// handle to the object (Core_ScriptHandles.h). obj:Name(arguments) runs the row named Name on
// that object with the call's arguments alone on the stack (argument 1 at index 1) and returns
// as many results as the row says it pushed.
//
// Every entry point checks what the script handed it: a call on anything but a userdata of the
// class, on a userdata holding null, or with an object argument of the wrong class raises a
// script error and never touches memory through the value. So does a value whose object no
// longer exists: "object no longer exists" (except for a row named IsDestroyed, which then
// answers true without running).
//
// The Lua library raises errors with longjmp: code that can raise (the Check functions here,
// luaL_error) must not have objects with non-trivial destructors alive in its frame.

#include "Core_Object.h"

#include <lua.hpp>

#include <cstring>
#include <type_traits>

// One script-callable method of class T: the function receives the object and the script
// state and returns the number of values it pushed. Tables end with a row whose name is null.
template <typename T>
struct LuaMethodRow {
    const char* name;
    int (*method)(T* object, lua_State* state);
};

// Adapts a member function `int T::Name(lua_State*)` to a method row:
// {"Name", &LuaCallMember<&T::Name>}.
template <typename Member>
struct LuaMemberTraits;
template <typename T>
struct LuaMemberTraits<int (T::*)(lua_State*)> {
    using Class = T;
};
template <auto Member>
int LuaCallMember(typename LuaMemberTraits<decltype(Member)>::Class* object, lua_State* state) {
    return (object->*Member)(state);
}

// One script-visible field: the getter pushes the field at the given address and returns 1; the
// setter reads stack index 3 (the value of an assignment whose stack holds object, key, value)
// and returns 0. The offset is the field's byte offset from the address the userdata holds.
// Tables end with an all-zero row.
struct LuaPropertyRow {
    const char* name;
    int (*setter)(lua_State* state, void* field);
    int (*getter)(lua_State* state, void* field);
    unsigned offset;
};

// The accessors of the usual field kinds.
namespace LuaProperty {
int PushFloat(lua_State* state, void* field);
// The value must be a number.
int ReadFloat(lua_State* state, void* field);
int PushByte(lua_State* state, void* field);
// The value must be a number; truncated toward zero, its low 8 bits are stored.
int ReadByte(lua_State* state, void* field);
int PushBool(lua_State* state, void* field);
// True unless the value is nil or false.
int ReadBool(lua_State* state, void* field);
int PushInt(lua_State* state, void* field);
// The value must be a number; truncated toward zero, and it must fit a 32-bit integer.
int ReadInt(lua_State* state, void* field);
} // namespace LuaProperty

// ---- Registration -------------------------------------------------------------------------

// Finds or creates the metatable registered under scriptName and adds one method to it: a
// closure of `dispatch` that checks its first argument against this metatable. Used by
// LuaBindMethods.
void LuaAddMethod(lua_State* state, const char* scriptName, const char* name, lua_CFunction dispatch,
                  const void* row);

// Adds every row of the table to the class registered under scriptName (creating it). A class
// may take several tables, its base class's and its own: a later row replaces an earlier one of
// the same name.
template <typename T>
void LuaBindMethods(lua_State* state, const char* scriptName, const LuaMethodRow<T>* rows);

// Makes the rows' fields readable and assignable on the class's objects.
void LuaBindProperties(lua_State* state, const char* scriptName, const LuaPropertyRow* rows);

// Lets the collector release the copies pushed with LuaPushOwnedObject under this class.
void LuaBindRelease(lua_State* state, const char* scriptName, void (*release)(void* object));

// A function that binds classes into a new main state. Registered at static initialisation,
// every one runs when the script engine starts.
using LuaBindFunction = void (*)(lua_State* state);

struct LuaBindingRegistration {
    explicit LuaBindingRegistration(LuaBindFunction bind);
    // Runs every registered binding on the state.
    static void BindAll(lua_State* state);
};

#define LUA_CONCAT_INNER(a, b) a##b
#define LUA_CONCAT(a, b) LUA_CONCAT_INNER(a, b)
#define LUA_REGISTER_BINDING(function) \
    static const ::LuaBindingRegistration LUA_CONCAT(s_luaBinding_, __LINE__)((function))

// ---- Objects on the stack -----------------------------------------------------------------

// Pushes a userdata holding `address` (which it does not own) with the class's metatable;
// returns 1.
int LuaPushObject(lua_State* state, void* address, const char* scriptName);

// Pushes a userdata holding `address` that the script owns: once the collector takes the value,
// the release function bound for the class frees the object. Returns 1.
int LuaPushOwnedObject(lua_State* state, void* address, const char* scriptName);

// The address held by the value at index when it is a userdata of the class with a non-null
// address whose object still exists; null otherwise. Raises nothing.
void* LuaTestObject(lua_State* state, int index, const char* scriptName);

// As LuaTestObject, but a wrong value raises the script error
// "bad argument #index to 'name' (scriptName expected, got type)".
void* LuaCheckObjectAddress(lua_State* state, int index, const char* scriptName);

// The same stack position as a positive index (pseudo-indices are left as they are), which
// stays valid while values are pushed.
int LuaAbsoluteIndex(lua_State* state, int index);

// Raises "bad argument #index to 'name' (expected expected, got type)"; never returns.
int LuaArgumentError(lua_State* state, int index, const char* expected);

// The number at index; anything else raises an argument error.
lua_Number LuaCheckNumber(lua_State* state, int index);
// The number at index truncated toward zero; anything else, or a number outside the 32-bit
// range, raises an argument error.
int LuaCheckInteger(lua_State* state, int index);

// ---- Results of method rows ----

// Push one value and return 1, the count a row returns.
inline int LuaReturnBoolean(lua_State* state, bool value) {
    lua_pushboolean(state, value ? 1 : 0);
    return 1;
}
inline int LuaReturnNumber(lua_State* state, double value) {
    lua_pushnumber(state, value);
    return 1;
}

// A new table of the values `each` pushes, under the keys 1, 2, 3 ... in order: `each` is
// given a function to call after each push with the number of values pushed (0 skips).
// Returns 1.
template <typename Each>
int LuaReturnList(lua_State* state, Each each) {
    lua_newtable(state);
    const int table = lua_gettop(state);
    int key = 0;
    each([&](int pushed) {
        if (pushed > 0) lua_rawseti(state, table, ++key);
    });
    return 1;
}

// The object of class T at an address the userdata held. Classes of the object model are
// pushed as Core::Object addresses, so they are cast back through it (and checked).
template <typename T>
T* LuaCastObject(lua_State* state, void* address) {
    if constexpr (std::is_base_of_v<Core::Object, T>) {
        T* const object = dynamic_cast<T*>(static_cast<Core::Object*>(address));
        if (object == nullptr) luaL_error(state, "the object is not of the bound class");
        return object;
    } else {
        (void)state;
        return static_cast<T*>(address);
    }
}

template <typename T>
T* LuaCheckObject(lua_State* state, int index, const char* scriptName) {
    return LuaCastObject<T>(state, LuaCheckObjectAddress(state, index, scriptName));
}

// ---- Dispatch -----------------------------------------------------------------------------

// Checks the call's first argument against the metatable the method was bound to and returns
// the address it holds, after removing it from the stack. Raises for anything else, and
// "object no longer exists" when the object is gone.
void* LuaTakeSelf(lua_State* state);
// As LuaTakeSelf, but gives null for a value whose object is gone.
void* LuaTakeSelfUnlessStale(lua_State* state);

template <typename T>
int LuaDispatch(lua_State* state) {
    const auto* const row = static_cast<const LuaMethodRow<T>*>(lua_touserdata(state, lua_upvalueindex(1)));
    T* const object = LuaCastObject<T>(state, LuaTakeSelf(state));
    return row->method(object, state);
}

// IsDestroyed asks whether the object is gone, so a value whose object no longer exists answers
// true rather than raising.
template <typename T>
int LuaDispatchIsDestroyed(lua_State* state) {
    const auto* const row = static_cast<const LuaMethodRow<T>*>(lua_touserdata(state, lua_upvalueindex(1)));
    void* const address = LuaTakeSelfUnlessStale(state);
    if (address == nullptr) return LuaReturnBoolean(state, true);
    return row->method(LuaCastObject<T>(state, address), state);
}

// Adds one row to the class registered under scriptName (creating it).
template <typename T>
void LuaBindMethod(lua_State* state, const char* scriptName, const LuaMethodRow<T>* row) {
    const bool isDestroyed = std::strcmp(row->name, "IsDestroyed") == 0;
    LuaAddMethod(state, scriptName, row->name, isDestroyed ? &LuaDispatchIsDestroyed<T> : &LuaDispatch<T>, row);
}

template <typename T>
void LuaBindMethods(lua_State* state, const char* scriptName, const LuaMethodRow<T>* rows) {
    for (const LuaMethodRow<T>* row = rows; row->name != nullptr; ++row) LuaBindMethod(state, scriptName, row);
}
