#include "Internal_FrameworkServices.h"

#include "Brackwell_Game.h"
#include "Lua_ScriptEngine.h"

namespace Brackwell::Internal {

Collision2D::CollisionEngine* Collisions() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetCollisionEngine() : nullptr;
}

Physics2D::PhysicsEngine* Physics() {
    const Game* const game = Game::GetInstance();
    return game != nullptr ? game->GetPhysicsEngine() : nullptr;
}

Sound::SoundEngine* Sounds() {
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

void ReleaseScriptAndManagedObjects(LuaScript*& script, std::vector<Core::Object*>& managedObjects,
                                    std::vector<Core::String>& managedObjectNames) {
    if (script != nullptr) {
        LuaScript::Destroy(script);
        script = nullptr;
    }
    for (Core::Object* const object : managedObjects) delete object;
    managedObjects.clear();
    managedObjectNames.clear();
}

} // namespace Brackwell::Internal
