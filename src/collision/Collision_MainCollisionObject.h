#pragma once
// The part every collision object carries: its kind and the framework object that owns it.
// The engine receives objects through this part and reaches the whole object by its kind.

#include "Collision_CollisionId.h"
#include "Core_Memory.h"

namespace Core {
class File;
}

namespace Collision2D {

class MainCollisionObject : public Core::Base {
public:
    explicit MainCollisionObject(int objectKind = KindNone) : kind(objectKind) {}
    MainCollisionObject(const MainCollisionObject&) = default;
    MainCollisionObject& operator=(const MainCollisionObject&) = default;
    // Virtual so that a layer may destroy any of its objects through this part.
    virtual ~MainCollisionObject();

    void SetOwner(void* newOwner) { owner = newOwner; }
    void* GetOwner() const { return owner; }
    int GetKind() const { return kind; }

    // The kind as int 32; the owner is never saved.
    bool Save(Core::File* file) const;
    // Reads the kind and clears the owner. A stored kind other than this object's own is refused
    // (false, nothing changed): the engine would otherwise treat the object as another class.
    bool Load(Core::File* file);

    int kind = KindNone;
    // The framework object that owns this one; copied into the other party's contact records.
    void* owner = nullptr;
};

} // namespace Collision2D
