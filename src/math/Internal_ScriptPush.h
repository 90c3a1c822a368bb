#pragma once
// The script hooks of the 2D primitives: a script sees a primitive as a userdata holding its
// address, with the metatable registered under the primitive's script name.

struct lua_State;

namespace Math {
namespace Internal {

// Returns the number of values pushed: 1, or 0 without a script state.
int PushPrimitiveToLua(lua_State* state, void* address, const char* scriptName);
// The same for a new copy that the script owns: the script host frees it once collected.
int PushPrimitiveCopyToLua(lua_State* state, void* copy, const char* scriptName);

} // namespace Internal
} // namespace Math
