#pragma once
// The running game's engines as the framework's classes reach them (null without a game or after
// its shutdown), and the release of a script with the objects handed to it.

#include "Core_Object.h"
#include "Core_String.h"

#include <vector>

class LuaScript;

namespace Collision2D {
class CollisionEngine;
}
namespace Engine {
class SceneGraph;
}
namespace Physics2D {
class PhysicsEngine;
}
namespace Sound {
class SoundEngine;
}

namespace Brackwell {

class QorNet;

namespace Internal {

Collision2D::CollisionEngine* Collisions();
Physics2D::PhysicsEngine* Physics();
Sound::SoundEngine* Sounds();
QorNet* Network();
Engine::SceneGraph* Scene();

// Destroys the script (when there is one) and deletes the managed objects; both lists end empty.
void ReleaseScriptAndManagedObjects(LuaScript*& script, std::vector<Core::Object*>& managedObjects,
                                    std::vector<Core::String>& managedObjectNames);

} // namespace Internal
} // namespace Brackwell
