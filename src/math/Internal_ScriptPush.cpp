#include "Internal_ScriptPush.h"

#include "Core_Object.h"

namespace Math {
namespace Internal {

int PushPrimitiveToLua(lua_State* state, void* address, const char* scriptName) {
    // The script host casts the address back to the primitive's class.
    return Core::PushAddressToLua(state, address, scriptName);
}

int PushPrimitiveCopyToLua(lua_State* state, void* copy, const char* scriptName) {
    return Core::PushOwnedAddressToLua(state, copy, scriptName);
}

} // namespace Internal
} // namespace Math
