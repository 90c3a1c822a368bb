#pragma once
// The running game's engines as the framework's classes reach them (null without a game or after
// its shutdown), and the release of a script with the objects handed to it.

#include "Core_File.h"
#include "Core_Object.h"
#include "Core_String.h"

#include <algorithm>
#include <cstdint>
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
::Sound::SoundEngine* Sounds();
QorNet* Network();
Engine::SceneGraph* Scene();

// The objects a script handed to its owner, each held by counted reference (an object of a
// layer handed over stays the layer's as well).
using ManagedObjects = std::vector<Core::Pointer<Core::Object>>;

// Destroys the script (when there is one) and releases the managed objects; both lists end empty.
void ReleaseScriptAndManagedObjects(LuaScript*& script, ManagedObjects& managedObjects,
                                    std::vector<Core::String>& managedObjectNames);

// For the copy of a scripted object: appends a Clone of each source object (a null one stays
// null) under the same name, and makes each clone that is not null a global of the copy's script
// under its name (nothing is set without a script).
void CloneManagedObjects(LuaScript* script, const ManagedObjects& sourceObjects,
                         const std::vector<Core::String>& sourceNames, ManagedObjects& managedObjects,
                         std::vector<Core::String>& managedObjectNames);

// Runs the script file `fileName` below "\Resources\Scripts" in `script` (created when null)
// with `self` as its global "self": from the chunk of a script already run from the same file
// (kept in `shared`) when there is one, else compiled from the file. False, running nothing,
// without a script state or for a name that would leave the folder.
bool RunScriptFile(LuaScript*& script, LuaScript*& shared, Core::Object* self, const Core::String& fileName);

// A count of entries that follow in a stream: false (and the stream failed) for a negative
// count or one larger than the bytes left, each entry taking at least one byte.
bool ReadCount(Core::File* file, std::int32_t& count);

// An object reference of class T (null for a null reference). An object of another class gives
// null and is not kept: the stream's table holds it while the stream may name it again, and
// releases it with the table (a reader that kept it could end up holding itself).
template <typename T>
Core::Pointer<T> ReadObjectOf(Core::File* file) {
    return dynamic_cast<T*>(file->ReadObject());
}

// The records in use of a collision result buffer: the first count entries, never past the
// buffer.
template <typename T>
std::size_t UsedRecords(const std::vector<T>& records, std::int32_t count) {
    if (count <= 0) return 0;
    return std::min(records.size(), static_cast<std::size_t>(count));
}

} // namespace Internal
} // namespace Brackwell
