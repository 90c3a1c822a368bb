// Running an object's script file: the object's own script state (created when missing), the
// object as its global "self", a chunk compiled once per file and shared by every object that
// runs the same file, then the "Constructor" hook.

#include "Brackwell_GameObject.h"

#include "Internal_FrameworkServices.h"
#include "Lua_ScriptEngine.h"

namespace Brackwell {

void GameObject::RunScript(bool skipConstructor) {
    // The name may come from a stream or a peer: the path always stays below the scripts folder.
    if (!Internal::RunScriptFile(script, sharedScript, this, scriptName)) return;
    scriptLoaded = true;
    if (!skipConstructor) script->CallHook("Constructor");
}

} // namespace Brackwell
