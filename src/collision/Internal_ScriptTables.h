#pragma once
// What the collision engine's script tables share: how they read their arguments and push their
// results, and the lists of shapes that both the engine's by-id rows and the objects' own
// methods hand out.
//
// An entry that needs k arguments does nothing and returns no result when the call has fewer.
// A number argument that is not a number raises the usual script error; the raising readers run
// before an entry builds anything with a destructor (Lua raises by longjmp).

#include "Collision_CollisionId.h"
#include "Lua_Binding.h"

#include <cmath>
#include <cstdint>

namespace Collision2D {

class CollisionLayer;
class DynamicObject;

namespace Internal {

inline bool HasArguments(lua_State* state, int count) { return lua_gettop(state) >= count; }

// An id argument; a number outside the id range names no object (0).
inline CollisionId CheckId(lua_State* state, int index) {
    const double value = std::trunc(static_cast<double>(LuaCheckNumber(state, index)));
    if (!(value >= 0.0 && value <= 4294967295.0)) return 0;
    return static_cast<CollisionId>(value);
}

// A layer, Z group or index argument: the low byte of the number truncated toward zero.
inline std::uint8_t CheckByte(lua_State* state, int index) {
    const double value = std::trunc(static_cast<double>(LuaCheckNumber(state, index)));
    if (!(std::fabs(value) < 9007199254740992.0)) return 0;
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF);
}

inline float CheckFloat(lua_State* state, int index) { return static_cast<float>(LuaCheckNumber(state, index)); }

// The script host's result helpers, under the names these tables use.
inline constexpr auto& PushBool = LuaReturnBoolean;
inline constexpr auto& PushNumber = LuaReturnNumber;
template <typename Each>
int PushList(lua_State* state, Each each) {
    return LuaReturnList(state, each);
}

// The layer's static shapes in slot order, empty slots skipped; nothing (0) when the layer has
// released the array.
int PushStaticLineSegments(lua_State* state, const CollisionLayer& layer);
int PushStaticCircles(lua_State* state, const CollisionLayer& layer);

// The object's current frame's own shapes (unplaced); nothing (0) without a current frame.
int PushFrameLineSegments(lua_State* state, const DynamicObject& object);
int PushFrameCircles(lua_State* state, const DynamicObject& object);
int PushFrameHotSpots(lua_State* state, const DynamicObject& object);

// The object's placed shapes at the current pose: segments as copies the script owns, circles
// as the object's own, hot spots as point tables.
int PushCurrentLineSegments(lua_State* state, const DynamicObject& object);
int PushCurrentCircles(lua_State* state, DynamicObject& object);
int PushCurrentHotSpots(lua_State* state, const DynamicObject& object);

} // namespace Internal
} // namespace Collision2D
