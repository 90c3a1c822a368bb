/*
 * Writes a collision object's kind as a 32-bit integer and reads it back, refusing a record whose
 * kind differs and clearing the owner on success.
 */
#include "Collision_MainCollisionObject.h"

#include "Core_File.h"

#include <cstdint>

namespace Collision2D {

MainCollisionObject::~MainCollisionObject() = default;

bool MainCollisionObject::Save(Core::File* file) const {
    return file->WriteValue(static_cast<std::int32_t>(kind));
}

bool MainCollisionObject::Load(Core::File* file) {
    std::int32_t storedKind = KindNone;
    if (!file->ReadValue(storedKind) || storedKind != kind) return false;
    owner = nullptr;
    return true;
}

} // namespace Collision2D
