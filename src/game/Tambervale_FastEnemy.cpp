/*
 * Registers FastEnemy and gives it the enemy's start with its own health and speed.
 */
#include "Tambervale_FastEnemy.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("FastEnemy", &FastEnemy::Create);

FastEnemy::FastEnemy(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Enemy(animations) {}

FastEnemy::FastEnemy() = default;

FastEnemy::FastEnemy(const FastEnemy& other) : Enemy(other) {}

Core::Object* FastEnemy::Create() { return CORE_NEW FastEnemy; }

FastEnemy* FastEnemy::Clone() { return CORE_NEW FastEnemy(*this); }

void FastEnemy::OnStart() {
    // Enemy::OnStart runs first, so the values below replace whatever it set.
    Enemy::OnStart();
    health = 10;
    speed = 2;
}
