/*
 * Reaches the game's engines, each lookup answering null when there is no game instance. It also
 * holds helpers that scripted objects share: releasing and cloning the objects their script owns,
 * running a script file, and reading an element count checked against the file.
 */
#include "Internal_FrameworkServices.h"

#include "Brackwell_Game.h"
#include "Lua_ScriptEngine.h"

namespace Brackwell::Internal {

// The same pattern is used by all five lookups: null game, null engine.
Collision2D::CollisionEngine* Collisions() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetCollisionEngine() : nullptr;
}

Physics2D::PhysicsEngine* Physics() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetPhysicsEngine() : nullptr;
}

::Sound::SoundEngine* Sounds() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetSoundEngine() : nullptr;
}

QorNet* Network() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetNetworkEngine() : nullptr;
}

Engine::SceneGraph* Scene() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetSceneGraph() : nullptr;
}

void ReleaseScriptAndManagedObjects(LuaScript*& script, ManagedObjects& managedObjects,
                                    std::vector<Core::String>& managedObjectNames) {
    // The pointer is nulled after destruction, so calling this again does not destroy the script
    // twice.
    if (script != nullptr) {
        LuaScript::Destroy(script);
        script = nullptr;
    }
    // Emptied before the references go, so nothing released can find the list half done.
    ManagedObjects released;
    released.swap(managedObjects);
    released.clear();
    managedObjectNames.clear();
}

void CloneManagedObjects(LuaScript* script, const ManagedObjects& sourceObjects,
                         const std::vector<Core::String>& sourceNames, ManagedObjects& managedObjects,
                         std::vector<Core::String>& managedObjectNames) {
    // Objects and names are paired up to the shorter list. A null or uncloneable source still adds
    // a null entry, which keeps names and objects at the same indices.
    for (std::size_t i = 0; i < sourceObjects.size() && i < sourceNames.size(); ++i) {
        Core::Object* const source = sourceObjects[i].Get();
        Core::Object* const copy = source != nullptr ? source->Clone() : nullptr;
        managedObjectNames.push_back(sourceNames[i]);
        managedObjects.emplace_back(copy);
        if (copy != nullptr && script != nullptr) {
            lua_State* const thread = script->GetThread();
            // The copy becomes a global under its source's name only if PushToLua pushed a value.
            if (copy->PushToLua(thread) > 0) lua_setglobal(thread, sourceNames[i].c_str());
        }
    }
}

// Returns false only when no script path can be made or no script can be created. A compiled
// script found at the path is reused unless it is this script.
bool RunScriptFile(LuaScript*& script, LuaScript*& shared, Core::Object* self, const Core::String& fileName) {
    Core::String path;
    if (!LuaScript::MakeScriptPath(fileName, path)) return false;
    if (script == nullptr) script = LuaScript::Create();
    if (script == nullptr) return false;
    shared = LuaScript::Find(path);
    script->SetSelf(self);
    if (shared != nullptr && shared != script) {
        script->RunCompiled(shared);
    } else {
        script->Run(path.c_str());
    }
    return true;
}

bool ReadCount(Core::File* file, std::int32_t& count) {
    count = 0;
    std::int32_t value = 0;
    if (!file->ReadValue(value)) return false;
    // The count is bounded by the bytes left: 1000 with 10 bytes remaining fails. The count stays
    // 0 and the stream is put into failure.
    if (value < 0 || static_cast<std::uint64_t>(value) > file->Remaining()) {
        file->Read(nullptr, -1); // fail the stream
        return false;
    }
    count = value;
    return true;
}

} // namespace Brackwell::Internal
