#include "Lua_Binding.h"

#include "Core_Object.h"
#include "Core_ScriptHandles.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Registry keys of the tables that hold each class's method and property lookup tables, by
// script name. They stay out of the metatables, which scripts can reach: a script that could
// put its own values among the property rows could make the host call through them.
const char kMethodTablesKey = 'm';
const char kPropertyTablesKey = 'p';

// What the value at index holds when it is a userdata whose metatable is the value at
// metatableIndex: the object's address, or `stale` when the object no longer exists. Anything
// else holds nothing.
struct HeldObject {
    void* address = nullptr;
    bool stale = false;
};

HeldObject ReadHeldObject(lua_State* state, int index, int metatableIndex) {
    if (lua_type(state, index) != LUA_TUSERDATA) return {};
    if (lua_objlen(state, index) < sizeof(Core::ScriptHandle)) return {};
    if (lua_getmetatable(state, index) == 0) return {};
    const bool same = lua_rawequal(state, -1, metatableIndex) != 0;
    lua_pop(state, 1);
    if (!same) return {};
    Core::ScriptHandle handle;
    std::memcpy(&handle, lua_touserdata(state, index), sizeof(handle));
    if (handle.address == nullptr) return {};
    if (!Core::IsScriptHandleLive(handle)) return {nullptr, true};
    return {handle.address, false};
}

// The same against the metatable registered under scriptName.
HeldObject ReadHeldObjectOfClass(lua_State* state, int index, const char* scriptName) {
    index = LuaAbsoluteIndex(state, index);
    luaL_getmetatable(state, scriptName);
    const HeldObject held = lua_isnil(state, -1) ? HeldObject{} : ReadHeldObject(state, index, lua_gettop(state));
    lua_pop(state, 1);
    return held;
}

const char* const kStaleObjectMessage = "object no longer exists";

// The object at index 1 of an access, or a script error naming what is wrong with it.
void* CheckAccessedObject(lua_State* state, int metatableIndex, int scriptNameIndex) {
    const HeldObject held = ReadHeldObject(state, 1, metatableIndex);
    if (held.stale) luaL_error(state, "%s", kStaleObjectMessage);
    if (held.address == nullptr) {
        luaL_error(state, "%s expected, got %s", lua_tostring(state, scriptNameIndex), luaL_typename(state, 1));
    }
    return held.address;
}

// The key of an access (stack index 2), for messages.
const char* AccessedKey(lua_State* state) {
    return lua_type(state, 2) == LUA_TSTRING ? lua_tostring(state, 2) : "?";
}

// The property row named by the key of an access, or null.
const LuaPropertyRow* FindProperty(lua_State* state, int propertiesIndex) {
    lua_pushvalue(state, 2);
    lua_rawget(state, propertiesIndex);
    const void* const row = lua_type(state, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(state, -1) : nullptr;
    lua_pop(state, 1);
    return static_cast<const LuaPropertyRow*>(row);
}

// __index(object, key), upvalues: methods, properties, metatable, script name. Methods come
// first; a property is read through its getter.
int IndexObject(lua_State* state) {
    lua_settop(state, 2);
    lua_pushvalue(state, 2);
    lua_rawget(state, lua_upvalueindex(1));
    if (!lua_isnil(state, -1)) return 1;
    lua_pop(state, 1);
    const LuaPropertyRow* const row = FindProperty(state, lua_upvalueindex(2));
    if (row == nullptr || row->getter == nullptr) {
        lua_pushnil(state);
        return 1;
    }
    void* const address = CheckAccessedObject(state, lua_upvalueindex(3), lua_upvalueindex(4));
    return row->getter(state, static_cast<char*>(address) + row->offset);
}

// __newindex(object, key, value), upvalues: properties, metatable, script name.
int AssignObject(lua_State* state) {
    lua_settop(state, 3);
    const LuaPropertyRow* const row = FindProperty(state, lua_upvalueindex(1));
    if (row == nullptr || row->setter == nullptr) {
        return luaL_error(state, "%s has no assignable field '%s'", lua_tostring(state, lua_upvalueindex(3)),
                          AccessedKey(state));
    }
    void* const address = CheckAccessedObject(state, lua_upvalueindex(2), lua_upvalueindex(3));
    return row->setter(state, static_cast<char*>(address) + row->offset);
}

// __gc(object), upvalue: a block holding the class's release function. Only copies marked as
// script-owned are released; the address is cleared first, so a second call does nothing.
int CollectObject(lua_State* state) {
    if (lua_type(state, 1) != LUA_TUSERDATA || lua_objlen(state, 1) < sizeof(Core::ScriptHandle)) return 0;
    if (!Core::IsOwnedAddressInLua(state, 1)) return 0;
    void* address = nullptr;
    void* const block = lua_touserdata(state, 1);
    std::memcpy(&address, block, sizeof(void*));
    if (address == nullptr) return 0;
    std::memset(block, 0, sizeof(void*));
    void (*release)(void*) = nullptr;
    std::memcpy(&release, lua_touserdata(state, lua_upvalueindex(1)), sizeof(release));
    release(address);
    return 0;
}

// Pushes the lookup table of the class kept in the registry table under key, creating both
// when missing.
void PushClassTable(lua_State* state, const char* key, const char* scriptName) {
    lua_pushlightuserdata(state, const_cast<char*>(key));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushlightuserdata(state, const_cast<char*>(key));
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    lua_getfield(state, -1, scriptName);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_setfield(state, -3, scriptName);
    }
    lua_remove(state, -2);
}

// Pushes the metatable registered under scriptName, creating it with its metamethods on first
// use.
void OpenClass(lua_State* state, const char* scriptName) {
    if (luaL_newmetatable(state, scriptName) == 0) return;
    const int metatable = lua_gettop(state);
    PushClassTable(state, &kMethodTablesKey, scriptName);
    PushClassTable(state, &kPropertyTablesKey, scriptName);
    lua_pushvalue(state, metatable);
    lua_pushstring(state, scriptName);
    lua_pushcclosure(state, &IndexObject, 4);
    lua_setfield(state, metatable, "__index");
    PushClassTable(state, &kPropertyTablesKey, scriptName);
    lua_pushvalue(state, metatable);
    lua_pushstring(state, scriptName);
    lua_pushcclosure(state, &AssignObject, 3);
    lua_setfield(state, metatable, "__newindex");
}

// The name the running C function was called by, for messages.
const char* CalledName(lua_State* state) {
    lua_Debug info;
    if (lua_getstack(state, 0, &info) != 0 && lua_getinfo(state, "n", &info) != 0 && info.name != nullptr) {
        return info.name;
    }
    return "?";
}

std::vector<LuaBindFunction>& Bindings() {
    static std::vector<LuaBindFunction> bindings;
    return bindings;
}

// Fields are copied byte-wise: the address comes from an offset and may not be aligned.
template <typename T>
T LoadField(const void* field) {
    T value{};
    std::memcpy(&value, field, sizeof(value));
    return value;
}

template <typename T>
void StoreField(void* field, const T value) {
    std::memcpy(field, &value, sizeof(value));
}

lua_Number CheckFieldNumber(lua_State* state) {
    if (lua_isnumber(state, 3) == 0) {
        luaL_error(state, "bad value for field '%s' (number expected, got %s)", AccessedKey(state),
                   luaL_typename(state, 3));
    }
    return lua_tonumber(state, 3);
}

} // namespace

namespace LuaProperty {

int PushFloat(lua_State* state, void* field) {
    lua_pushnumber(state, LoadField<float>(field));
    return 1;
}

int ReadFloat(lua_State* state, void* field) {
    StoreField(field, static_cast<float>(CheckFieldNumber(state)));
    return 0;
}

int PushByte(lua_State* state, void* field) {
    lua_pushnumber(state, LoadField<unsigned char>(field));
    return 1;
}

int ReadByte(lua_State* state, void* field) {
    const lua_Number number = CheckFieldNumber(state);
    if (!std::isfinite(number)) return luaL_error(state, "bad value for field '%s' (not finite)", AccessedKey(state));
    // The low 8 bits of the integer part, for any magnitude.
    double low = std::fmod(std::trunc(number), 256.0);
    if (low < 0.0) low += 256.0;
    StoreField(field, static_cast<unsigned char>(low));
    return 0;
}

int PushBool(lua_State* state, void* field) {
    lua_pushboolean(state, LoadField<bool>(field) ? 1 : 0);
    return 1;
}

int ReadBool(lua_State* state, void* field) {
    StoreField(field, lua_toboolean(state, 3) != 0);
    return 0;
}

int PushInt(lua_State* state, void* field) {
    lua_pushinteger(state, LoadField<int>(field));
    return 1;
}

int ReadInt(lua_State* state, void* field) {
    const lua_Number number = std::trunc(CheckFieldNumber(state));
    if (!(number >= INT_MIN && number <= INT_MAX)) {
        return luaL_error(state, "bad value for field '%s' (out of the integer range)", AccessedKey(state));
    }
    StoreField(field, static_cast<int>(number));
    return 0;
}

} // namespace LuaProperty

void LuaAddMethod(lua_State* state, const char* scriptName, const char* name, lua_CFunction dispatch,
                  const void* row) {
    OpenClass(state, scriptName);
    const int metatable = lua_gettop(state);
    PushClassTable(state, &kMethodTablesKey, scriptName);
    lua_pushlightuserdata(state, const_cast<void*>(row));
    lua_pushvalue(state, metatable);
    lua_pushstring(state, scriptName);
    lua_pushcclosure(state, dispatch, 3);
    lua_setfield(state, -2, name);
    lua_settop(state, metatable - 1);
}

void LuaBindProperties(lua_State* state, const char* scriptName, const LuaPropertyRow* rows) {
    OpenClass(state, scriptName);
    const int metatable = lua_gettop(state);
    PushClassTable(state, &kPropertyTablesKey, scriptName);
    for (const LuaPropertyRow* row = rows; row->name != nullptr; ++row) {
        lua_pushlightuserdata(state, const_cast<LuaPropertyRow*>(row));
        lua_setfield(state, -2, row->name);
    }
    lua_settop(state, metatable - 1);
}

void LuaBindRelease(lua_State* state, const char* scriptName, void (*release)(void* object)) {
    OpenClass(state, scriptName);
    void* const block = lua_newuserdata(state, sizeof(release));
    std::memcpy(block, &release, sizeof(release));
    lua_pushcclosure(state, &CollectObject, 1);
    lua_setfield(state, -2, "__gc");
    lua_pop(state, 1);
}

namespace {

// Core::Object, and every class that keeps its push, reaches scripts under "Object": a class
// without methods, whose metatable must exist all the same.
void BindObjectClass(lua_State* state) {
    OpenClass(state, "Object");
    lua_pop(state, 1);
}

} // namespace

LUA_REGISTER_BINDING(&BindObjectClass);

LuaBindingRegistration::LuaBindingRegistration(LuaBindFunction bind) { Bindings().push_back(bind); }

void LuaBindingRegistration::BindAll(lua_State* state) {
    for (const LuaBindFunction bind : Bindings()) bind(state);
}

int LuaPushObject(lua_State* state, void* address, const char* scriptName) {
    return Core::PushAddressToLua(state, address, scriptName);
}

int LuaPushOwnedObject(lua_State* state, void* address, const char* scriptName) {
    return Core::PushOwnedAddressToLua(state, address, scriptName);
}

void* LuaTestObject(lua_State* state, int index, const char* scriptName) {
    return ReadHeldObjectOfClass(state, index, scriptName).address;
}

void* LuaCheckObjectAddress(lua_State* state, int index, const char* scriptName) {
    const HeldObject held = ReadHeldObjectOfClass(state, index, scriptName);
    if (held.stale) {
        luaL_error(state, "bad argument #%d to '%s' (%s)", index, CalledName(state), kStaleObjectMessage);
    }
    if (held.address == nullptr) LuaArgumentError(state, index, scriptName);
    return held.address;
}

int LuaAbsoluteIndex(lua_State* state, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(state) + index + 1 : index;
}

int LuaArgumentError(lua_State* state, int index, const char* expected) {
    return luaL_error(state, "bad argument #%d to '%s' (%s expected, got %s)", index, CalledName(state), expected,
                      luaL_typename(state, index));
}

lua_Number LuaCheckNumber(lua_State* state, int index) {
    if (lua_isnumber(state, index) == 0) LuaArgumentError(state, index, "number");
    return lua_tonumber(state, index);
}

int LuaCheckInteger(lua_State* state, int index) {
    const lua_Number number = std::trunc(LuaCheckNumber(state, index));
    if (!(number >= INT_MIN && number <= INT_MAX)) LuaArgumentError(state, index, "32-bit integer");
    return static_cast<int>(number);
}

void* LuaTakeSelf(lua_State* state) {
    void* const address = LuaTakeSelfUnlessStale(state);
    if (address == nullptr) luaL_error(state, "%s", kStaleObjectMessage);
    return address;
}

void* LuaTakeSelfUnlessStale(lua_State* state) {
    const HeldObject held = ReadHeldObject(state, 1, lua_upvalueindex(2));
    if (held.address == nullptr && !held.stale) {
        luaL_error(state, "bad self to '%s' (%s expected, got %s)", CalledName(state),
                   lua_tostring(state, lua_upvalueindex(3)), luaL_typename(state, 1));
    }
    lua_remove(state, 1);
    return held.address;
}
