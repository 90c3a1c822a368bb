#pragma once
// What the framework's script tables share: how they read their arguments, find the objects
// handed to them and push their results, the rows every game-object kind takes from the
// GameObject table, and the operations that several owners of a script offer alike
// (ObjectFunction, AddManagedObject, the shared Clone).
//
// Conventions: arguments are read by position from 1 (the object the method runs on is not
// among them); a row that needs k arguments does nothing and returns no result when the call
// has fewer; a number argument that is not a number, or an object argument of the wrong class,
// raises a script error naming the argument. The raising readers run before a row builds
// anything with a destructor (the script library raises by longjmp).

#include "Core_Object.h"
#include "Core_String.h"
#include "Lua_Binding.h"
#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

class LuaScript;

namespace Brackwell {

class GameObject;
class Viewport;

namespace Internal {

inline bool HasArguments(lua_State* state, int count) { return lua_gettop(state) >= count; }

// A number argument as a float.
inline float CheckFloat(lua_State* state, int index) { return static_cast<float>(LuaCheckNumber(state, index)); }
// An index or count argument: truncated toward zero; numbers outside the 32-bit range raise.
inline std::int32_t CheckInt(lua_State* state, int index) { return LuaCheckInteger(state, index); }
// The script's truth rules: anything but nil and false is true; a missing argument is `absent`.
inline bool ToBool(lua_State* state, int index, bool absent = false) {
    return lua_gettop(state) >= index ? lua_toboolean(state, index) != 0 : absent;
}

// A string argument (numbers are taken as their text); anything else raises. The text stays
// owned by the script: copy it before anything else can run.
const char* CheckText(lua_State* state, int index);

inline constexpr auto& PushBool = LuaReturnBoolean;
inline constexpr auto& PushNumber = LuaReturnNumber;
inline int PushText(lua_State* state, const Core::String& text) {
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}
int PushPoint(lua_State* state, const Math::Point2D& p);
int PushVector(lua_State* state, const Math::Vector2D& v);
int PushColor(lua_State* state, const Math::Color& c);
// The object through its own PushToLua; nothing (0) for null.
int PushObject(lua_State* state, Core::Object* object);
// A new object that the script holds by counted reference: the reference goes when the script
// drops the value (the class's script name must have the release of BindObjectRelease).
int PushOwnedObject(lua_State* state, Core::Object* object);
// A table 1..n of the objects, each through its PushToLua.
template <typename T>
int PushObjectList(lua_State* state, const std::vector<T*>& objects) {
    return LuaReturnList(state, [&](auto add) {
        for (T* const object : objects) add(PushObject(state, object));
    });
}

// The point, vector or colour table at index; false (out unchanged) for anything but a table.
// A field that is not a number raises.
bool ReadPoint(lua_State* state, int index, Math::Point2D& out);
bool ReadVector(lua_State* state, int index, Math::Vector2D& out);
bool ReadColor(lua_State* state, int index, Math::Color& out);

// The engine object held by a userdata of any framework class (or "Object"); null for anything
// else. Only the script names of classes derived from Core::Object are taken, so the address
// is an object's.
Core::Object* TestObject(lua_State* state, int index);
// A game object of any kind ("GameObject", "Sprite", "TileMap", ...); null for anything else.
GameObject* TestGameObject(lua_State* state, int index);
// As TestGameObject, but anything else raises.
GameObject* CheckGameObject(lua_State* state, int index);
// The object of class T held by a userdata of the script name; anything else raises.
template <typename T>
T* CheckObject(lua_State* state, int index, const char* scriptName) {
    return LuaCheckObject<T>(state, index, scriptName);
}

// Makes the copies pushed with PushOwnedObject under that script name release their reference
// when the collector takes them.
void BindObjectRelease(lua_State* state, const char* scriptName);

// ---- operations shared by the owners of a script (game, level, game object, emitter) ----

// "ObjectFunction"(name, result count, values...) on the target script; raises when a value
// cannot be copied. Nothing without a script.
int ObjectFunction(LuaScript* target, lua_State* state);
// "AddManagedObject"(object, name): with two arguments and a userdata first, the owner's
// AddManagedObject (which holds the object by counted reference) with the object and its name.
// A userdata that is not an engine object, or a name that is not a string, raises.
Core::Object* CheckManagedObject(lua_State* state);
template <typename Owner>
int AddManagedObject(lua_State* state, Owner& owner) {
    if (!HasArguments(state, 2) || lua_type(state, 1) != LUA_TUSERDATA) return 0;
    Core::Object* const object = CheckManagedObject(state);
    const char* const name = CheckText(state, 2);
    owner.AddManagedObject(object, name);
    return 0;
}
// "Clone": the object's Clone, handed to the script (which holds it until it lets it go or
// hands it on, to a layer say). A clone with a script state of its own gets the clone as its
// "self" and runs the source's compiled script, then its "OnClone"(source).
int CloneObject(GameObject* object, lua_State* state);

// ---- rows over one accessor ----

template <typename Member>
struct AccessorOf;
template <typename C, typename R, typename A>
struct AccessorOf<R (C::*)(A)> {
    using Class = C;
    using Argument = std::decay_t<A>;
};
template <typename C, typename R>
struct AccessorOf<R (C::*)() const> {
    using Class = C;
};

// An argument of the accessor's type: a number (float, or an integer truncated toward zero), a
// truth value or a string; wrong types raise.
template <typename V>
V ReadArgument(lua_State* state, int index) {
    if constexpr (std::is_same_v<V, bool>) {
        return ToBool(state, index);
    } else if constexpr (std::is_same_v<V, float>) {
        return CheckFloat(state, index);
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<V>(CheckInt(state, index));
    } else {
        static_assert(std::is_same_v<V, Core::String>, "an argument kind the rows read");
        return V(CheckText(state, index));
    }
}

inline int PushResult(lua_State* state, bool value) { return PushBool(state, value); }
inline int PushResult(lua_State* state, const Core::String& value) { return PushText(state, value); }
inline int PushResult(lua_State* state, const Math::Color& value) { return PushColor(state, value); }
inline int PushResult(lua_State* state, const Math::Point2D& value) { return PushPoint(state, value); }
inline int PushResult(lua_State* state, const Math::Vector2D& value) { return PushVector(state, value); }
template <typename V, typename = std::enable_if_t<std::is_arithmetic_v<V>>>
int PushResult(lua_State* state, V value) {
    return PushNumber(state, static_cast<double>(value));
}

// object:Set(value): the setter with its one argument; nothing without it. T is the class the
// row is bound for (the setter's own class, or one derived from it).
template <auto Set, typename T = typename AccessorOf<decltype(Set)>::Class>
int SetRow(T* object, lua_State* state) {
    if (HasArguments(state, 1)) (object->*Set)(ReadArgument<typename AccessorOf<decltype(Set)>::Argument>(state, 1));
    return 0;
}
// object:Get(): the getter's value.
template <auto Get, typename T = typename AccessorOf<decltype(Get)>::Class>
int GetRow(T* object, lua_State* state) {
    return PushResult(state, (object->*Get)());
}
// object:Do(): the operation, no result.
template <auto Do, typename T>
int DoRow(T* object, lua_State*) {
    (object->*Do)();
    return 0;
}

// The Clone row that every kind listing "Clone" shares.
template <typename T>
int CloneRow(T* object, lua_State* state) {
    return CloneObject(object, state);
}

// A viewport argument: a "Viewport" object, or a number naming a viewport of the current level
// by index. Null when the argument is neither (or the index names none).
Viewport* ViewportArgument(lua_State* state, int index);

// ---- the GameObject rows ----

// Binds the rows of the GameObject table under scriptName, except those named in `except`.
void BindGameObjectRows(lua_State* state, const char* scriptName, std::initializer_list<const char*> except);
// Binds "SaveNetworkData" and "LoadNetworkData" under scriptName.
void BindNetworkDataRows(lua_State* state, const char* scriptName);
// The GameObject rows that Text, TileMap, Camera, Sound and ParticleSystem leave out.
#define BRACKWELL_ROWS_WITHOUT_RECORDS                                                         \
    "ChangeNetworkOwner", "GetCollidedCircleData", "GetCollidedLineSegmentData", "GetCollidedTileMapData", \
        "GetCollidedSpriteData"

// ---- script values ----

// Appends the values at stack indices first..top to the stream: an int32 count, then per value
// a tag string and its payload. Raises (writing nothing) when a point, vector or colour table
// has a coordinate that is not a number.
void WriteScriptValues(lua_State* state, int first, Core::File* file);
// Reads such a record and pushes the values it rebuilds; returns how many it pushed. A record
// that does not fit the stream rebuilds what came before the fault.
int ReadScriptValues(lua_State* state, Core::File* file);

} // namespace Internal
} // namespace Brackwell
