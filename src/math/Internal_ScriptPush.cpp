#include "Internal_ScriptPush.h"

#include "Core_Object.h"

namespace Math {
namespace Internal {

int PushPrimitiveToLua(lua_State* state, void* address, const char* scriptName) {
    // Core's push stores nothing but the address, never touching the object, so a primitive
    // goes through it too; the script host casts the address back to the primitive's class.
    return Core::PushObjectToLua(state, reinterpret_cast<Core::Object*>(address), scriptName);
}

} // namespace Internal
} // namespace Math
