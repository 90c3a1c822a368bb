#include "Core_Object.h"

#include "Core_ScriptHandles.h"

#include <lua.hpp>

#include <cstring>

namespace Core {

CORE_REGISTER_CLASS("Object", &Object::Create);

LuaScript* Object::GetScript() { return nullptr; }

int Object::PushToLua(lua_State* state) { return PushObjectToLua(state, this, "Object"); }

// Script values of the object turn stale here, also for objects that are not freed through the
// tracked pool (members and locals).
Object::~Object() { ForgetScriptHandles(this, sizeof(Object)); }

Object* Object::Clone() { return Create(); }

void Object::Save(File*) {}

void Object::Load(File*) {}

const char* Object::GetClassName() const { return "Object"; }

int Object::GetSize() const { return static_cast<int>(sizeof(Object)); }

Object* Object::Create() { return new (__FILE__, __LINE__) Object; }

namespace {

int PushHandle(lua_State* state, const ScriptHandle& handle, const char* scriptName) {
    void* const block = lua_newuserdata(state, sizeof(ScriptHandle));
    std::memcpy(block, &handle, sizeof(ScriptHandle));
    luaL_getmetatable(state, scriptName);
    lua_setmetatable(state, -2);
    return 1;
}

// The registry key of the table that marks script-owned copies: such a userdata carries it as
// its environment table.
const char kOwnedMarkerKey = 'o';

void PushOwnedMarker(lua_State* state) {
    lua_pushlightuserdata(state, const_cast<char*>(&kOwnedMarkerKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_istable(state, -1)) return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushlightuserdata(state, const_cast<char*>(&kOwnedMarkerKey));
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

} // namespace

int PushAddressToLua(lua_State* state, void* address, const char* scriptName) {
    if (state == nullptr) return 0;
    return PushHandle(state, MakeScriptHandle(address), scriptName);
}

int PushOwnedAddressToLua(lua_State* state, void* address, const char* scriptName) {
    if (state == nullptr) return 0;
    // The copy lives as long as the script value: its handle is never checked.
    PushHandle(state, ScriptHandle{address, kOwnedScriptHandle}, scriptName);
    MarkOwnedInLua(state);
    return 1;
}

void MarkOwnedInLua(lua_State* state) {
    if (state == nullptr || lua_type(state, -1) != LUA_TUSERDATA) return;
    PushOwnedMarker(state);
    lua_setfenv(state, -2);
}

bool IsOwnedAddressInLua(lua_State* state, int index) {
    if (state == nullptr || lua_type(state, index) != LUA_TUSERDATA) return false;
    lua_getfenv(state, index);
    PushOwnedMarker(state);
    const bool owned = lua_rawequal(state, -1, -2) != 0;
    lua_pop(state, 2);
    return owned;
}

bool ClassRegistry::NameLess::operator()(const std::string& a, const std::string& b) const {
    // Byte-wise as unsigned characters, the shorter text first on a tie.
    return a < b;
}

ClassInfo::ClassInfo(const char* n, CreateFunction c) : name(n), create(c) {
    ClassRegistry::Instance().emplace(std::string(n), *this);
}

ClassRegistry::Map& ClassRegistry::Instance() {
    static Map registry;
    return registry;
}

Object* ClassRegistry::Create(const char* className) {
    if (className == nullptr) return nullptr;
    Map& registry = Instance();
    auto it = registry.find(className);
    // An unknown name stays listed with an empty record, so later requests find it at once.
    if (it == registry.end()) it = registry.emplace(std::string(className), ClassInfo()).first;
    return it->second.create != nullptr ? it->second.create() : nullptr;
}

} // namespace Core
