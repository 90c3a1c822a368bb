// Running an object's script file: the object's own script state (created when missing), the
// object as its global "self", a chunk compiled once per file and shared by every object that
// runs the same file, then the "Constructor" hook.

#include "Brackwell_GameObject.h"

#include "Lua_ScriptEngine.h"

namespace Brackwell {

void GameObject::RunScript(bool skipConstructor) {
    if (script == nullptr) script = LuaScript::Create();
    if (script == nullptr) return;
    // The name may come from a stream or a peer: the path always stays below the scripts folder.
    Core::String path;
    if (!LuaScript::MakeScriptPath(scriptName, path)) return;
    sharedScript = LuaScript::Find(path);
    script->SetSelf(this);
    if (sharedScript != nullptr && sharedScript != script) {
        script->RunCompiled(sharedScript);
    } else {
        script->Run(path.c_str());
    }
    scriptLoaded = true;
    if (!skipConstructor) script->CallHook("Constructor");
}

} // namespace Brackwell
