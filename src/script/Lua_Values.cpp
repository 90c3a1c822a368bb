#include "Lua_Values.h"

#include "Lua_Binding.h"

#include <cstring>

namespace {

struct ValueClass {
    const char* className;
    const char* creator;
    const char* fields[4];
    int fieldCount;
};

const ValueClass kPointClass = {"Point2D", "CreatePoint", {"X", "Y", nullptr, nullptr}, 2};
const ValueClass kVectorClass = {"Vector2D", "CreateVector", {"X", "Y", nullptr, nullptr}, 2};
const ValueClass kColorClass = {"Color", "CreateColor", {"R", "G", "B", "A"}, 4};
const ValueClass* const kValueClasses[] = {&kPointClass, &kVectorClass, &kColorClass};

// Runs in a protected call: argument 1 names the creation global, which is called with no
// argument and one result.
int CallCreator(lua_State* state) {
    lua_getglobal(state, lua_tostring(state, 1));
    lua_call(state, 0, 1);
    return 1;
}

// A table from the creation global, or a plain table of the class (its "className" set) when
// the global fails or gives none; returns its index.
int NewTableFromCreator(lua_State* state, const char* creator, const char* className) {
    lua_pushcfunction(state, &CallCreator);
    lua_pushstring(state, creator);
    if (lua_pcall(state, 1, 1, 0) != 0 || !lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        if (className != nullptr) {
            lua_pushstring(state, className);
            lua_setfield(state, -2, "className");
        }
    }
    return lua_gettop(state);
}

// Pushes a new table of the class through its creation global with its fields set from values;
// returns its stack index.
int PushClassTable(lua_State* state, const ValueClass& valueClass, const lua_Number* values) {
    const int table = NewTableFromCreator(state, valueClass.creator, valueClass.className);
    LuaSetNumberFields(state, table, valueClass.fields, values, valueClass.fieldCount);
    return table;
}

enum class TableRead { NotAClass, Read, BadField };

// Reads a point, vector or colour table at index of `from` without running script code (raw
// reads) and without raising: the thread may not be the one running.
TableRead ReadClassTable(lua_State* from, int index, const ValueClass*& valueClass, lua_Number values[4]) {
    lua_pushstring(from, "className");
    lua_rawget(from, index);
    valueClass = nullptr;
    if (lua_type(from, -1) == LUA_TSTRING) {
        const char* const name = lua_tostring(from, -1);
        for (const ValueClass* candidate : kValueClasses) {
            if (std::strcmp(name, candidate->className) == 0) valueClass = candidate;
        }
    }
    lua_pop(from, 1);
    if (valueClass == nullptr) return TableRead::NotAClass;
    for (int i = 0; i < valueClass->fieldCount; ++i) {
        lua_pushstring(from, valueClass->fields[i]);
        lua_rawget(from, index);
        const bool number = lua_isnumber(from, -1) != 0;
        values[i] = number ? lua_tonumber(from, -1) : 0.0;
        lua_pop(from, 1);
        if (!number) return TableRead::BadField;
    }
    return TableRead::Read;
}

bool SameUniverse(lua_State* a, lua_State* b) {
    return lua_topointer(a, LUA_REGISTRYINDEX) == lua_topointer(b, LUA_REGISTRYINDEX);
}

bool HoldsObject(lua_State* state, int index) {
    if (lua_objlen(state, index) < sizeof(void*)) return false;
    void* address = nullptr;
    std::memcpy(&address, lua_touserdata(state, index), sizeof(void*));
    return address != nullptr;
}

// Pushes the value at index of `from` onto `to` as the copy rules say; returns the number of
// values pushed (0 or 1).
int CopyValue(lua_State* from, lua_State* to, int index) {
    switch (lua_type(from, index)) {
    case LUA_TNIL: lua_pushnil(to); return 1;
    case LUA_TBOOLEAN: lua_pushboolean(to, lua_toboolean(from, index)); return 1;
    case LUA_TLIGHTUSERDATA: lua_pushlightuserdata(to, lua_touserdata(from, index)); return 1;
    case LUA_TNUMBER: lua_pushnumber(to, lua_tonumber(from, index)); return 1;
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* const text = lua_tolstring(from, index, &length);
        lua_pushlstring(to, text, length);
        return 1;
    }
    case LUA_TUSERDATA:
        // The same userdata: it carries its class's metatable, and a script-owned copy stays
        // alive for as long as either thread holds it.
        if (!HoldsObject(from, index) || !SameUniverse(from, to)) return 0;
        lua_pushvalue(from, index);
        lua_xmove(from, to, 1);
        return 1;
    case LUA_TTABLE: {
        const ValueClass* valueClass = nullptr;
        lua_Number values[4] = {0.0, 0.0, 0.0, 0.0};
        if (ReadClassTable(from, index, valueClass, values) != TableRead::Read) return 0;
        PushClassTable(to, *valueClass, values);
        return 1;
    }
    default: return 0;
    }
}

} // namespace

int LuaNewTableFrom(lua_State* state, const char* creator) { return NewTableFromCreator(state, creator, nullptr); }

void LuaSetNumberFields(lua_State* state, int table, const char* const* fields, const lua_Number* values, int count) {
    const int absolute = LuaAbsoluteIndex(state, table);
    for (int i = 0; i < count; ++i) {
        lua_pushstring(state, fields[i]);
        lua_pushnumber(state, values[i]);
        lua_rawset(state, absolute);
    }
}

float LuaReadNumberField(lua_State* state, int index, const char* field, const char* what) {
    lua_getfield(state, index, field);
    if (lua_isnumber(state, -1) == 0) {
        luaL_error(state, "field '%s' of %s (number expected, got %s)", field, what, luaL_typename(state, -1));
    }
    const float value = static_cast<float>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return value;
}

Math::Vector2D LuaToVector2D(lua_State* state, int index) {
    if (!lua_istable(state, index)) return Math::Vector2D(0.0f, 0.0f);
    index = LuaAbsoluteIndex(state, index);
    const float x = LuaReadNumberField(state, index, "X", "a table argument");
    const float y = LuaReadNumberField(state, index, "Y", "a table argument");
    return Math::Vector2D(x, y);
}

Math::Point2D LuaToPoint2D(lua_State* state, int index) { return Math::Point2D(LuaToVector2D(state, index)); }

Math::Color LuaToColor(lua_State* state, int index) {
    if (!lua_istable(state, index)) return Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    index = LuaAbsoluteIndex(state, index);
    const float r = LuaReadNumberField(state, index, "R", "a table argument");
    const float g = LuaReadNumberField(state, index, "G", "a table argument");
    const float b = LuaReadNumberField(state, index, "B", "a table argument");
    const float a = LuaReadNumberField(state, index, "A", "a table argument");
    return Math::Color(r, g, b, a);
}

int LuaPushVector2D(lua_State* state, float x, float y) {
    const lua_Number values[2] = {x, y};
    return PushClassTable(state, kVectorClass, values);
}

int LuaPushPoint2D(lua_State* state, float x, float y) {
    const lua_Number values[2] = {x, y};
    return PushClassTable(state, kPointClass, values);
}

int LuaPushColor(lua_State* state, float r, float g, float b, float a) {
    const lua_Number values[4] = {r, g, b, a};
    return PushClassTable(state, kColorClass, values);
}

int LuaCopyValues(lua_State* from, lua_State* to, int argOffset, int resultCount) {
    const int count = lua_gettop(from);
    if (argOffset != 0 && count <= 1) return 0;
    // A result count can come from a script: a negative one asks for nothing.
    if (argOffset == 0 && resultCount < 0) return 0;
    long long first = 1;
    long long last = resultCount;
    if (argOffset != 0) {
        first = static_cast<long long>(argOffset) + 2;
        last = count;
    } else if (resultCount != 0 && resultCount < count) {
        first = count - resultCount + 1;
        last = count;
    }
    if (first < 1) first = 1;
    if (last > count) last = count;
    if (first > last) return 0;
    // Room for every value plus the creation call of a table, and for the reads on `from`.
    if (lua_checkstack(to, count + 3) == 0 || lua_checkstack(from, 2) == 0) return -1;

    // Every table is checked before anything is pushed, so a bad field leaves `to` untouched.
    for (int index = static_cast<int>(first); index <= last; ++index) {
        if (lua_type(from, index) != LUA_TTABLE) continue;
        const ValueClass* valueClass = nullptr;
        lua_Number values[4] = {0.0, 0.0, 0.0, 0.0};
        if (ReadClassTable(from, index, valueClass, values) == TableRead::BadField) return -1;
    }
    int pushed = 0;
    for (int index = static_cast<int>(first); index <= last; ++index) pushed += CopyValue(from, to, index);
    return pushed;
}
