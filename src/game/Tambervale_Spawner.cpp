/*
 * Counts and times releases for spawner types. Update calls Spawn when fewer than maxAlive copies
 * live and interval has passed since lastSpawnTime, and ChildDestroyed takes one off the count and
 * restarts the timer. Only the time and the count go into a saved play.
 */
#include "Tambervale_Spawner.h"

#include "Core_Object.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("Spawner", &Spawner::Create);

Spawner::Spawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Spawner::Spawner() = default;

Spawner::Spawner(const Spawner& other)
    : Entity(other), maxAlive(other.maxAlive), radius(other.radius), interval(other.interval),
      lastSpawnTime(other.lastSpawnTime), aliveCount(other.aliveCount) {}

Core::Object* Spawner::Create() { return CORE_NEW Spawner; }

Spawner* Spawner::Clone() { return CORE_NEW Spawner(*this); }

void Spawner::OnStart() {
    Entity::OnStart();
    // A spawner works whether or not it is drawn.
    active = true;
    aliveCount = 0;
    lastSpawnTime = GameClock::Now();
    SetVisible(false);
    SetZOrder(0.0f);
}

void Spawner::Update(float dt) {
    // Checked before the base update, so an inactive spawner updates neither its components nor
    // its releases.
    if (!active) return;
    Entity::Update(dt);
    if (aliveCount < maxAlive && GameClock::HasPassed(lastSpawnTime, interval)) Spawn();
}

void Spawner::Spawn() {
    lastSpawnTime = GameClock::Now();
    ++aliveCount;
}

void Spawner::ChildDestroyed() {
    // Restarting the timer here makes the next release wait a full interval after a death rather
    // than after the last release.
    lastSpawnTime = GameClock::Now();
    --aliveCount;
}

void Spawner::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    file->WriteValue(lastSpawnTime);
    file->WriteValue(aliveCount);
}

bool Spawner::LoadPlay(Core::File* file) {
    return Entity::LoadPlay(file) && PlayRecord::ReadTime(file, lastSpawnTime) &&
           PlayRecord::ReadInt(file, aliveCount, 0, kLargestLoadedCount);
}
