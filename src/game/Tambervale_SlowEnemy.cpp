/*
 * Registers SlowEnemy and, after Enemy's own start, sets health to 15 and speed to 1; setting them
 * after the base call keeps the base from overwriting them.
 */
#include "Tambervale_SlowEnemy.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("SlowEnemy", &SlowEnemy::Create);

SlowEnemy::SlowEnemy(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Enemy(animations) {}

SlowEnemy::SlowEnemy() = default;

SlowEnemy::SlowEnemy(const SlowEnemy& other) : Enemy(other) {}

Core::Object* SlowEnemy::Create() { return CORE_NEW SlowEnemy; }

SlowEnemy* SlowEnemy::Clone() { return CORE_NEW SlowEnemy(*this); }

void SlowEnemy::OnStart() {
    Enemy::OnStart();
    health = 15;
    speed = 1;
}
