/*
 * Registers TrapSpawner for creation by class name. Its Update does nothing, so it releases an
 * enemy only when another object, such as a trap switch, calls Spawn on it.
 */
#include "Tambervale_TrapSpawner.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("TrapSpawner", &TrapSpawner::Create);

TrapSpawner::TrapSpawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations)
    : EnemySpawner(animations) {}

TrapSpawner::TrapSpawner() = default;

TrapSpawner::TrapSpawner(const TrapSpawner& other) : EnemySpawner(other) {}

Core::Object* TrapSpawner::Create() { return CORE_NEW TrapSpawner; }

TrapSpawner* TrapSpawner::Clone() { return CORE_NEW TrapSpawner(*this); }

void TrapSpawner::Update(float) {}
