/*
 * Releases enemies of three kinds on top of the base Spawner. OnStart sets the radius, limits and
 * a quota of 10 per kind, and Update adds one release the first time the treasure is alarmed. Each
 * Spawn draws a random number per quota, picks a kind and clones the "enemy" template of that type
 * into the spawner's layer.
 */
#include "Tambervale_EnemySpawner.h"

#include "Brackwell_Layer.h"
#include "Brackwell_Random.h"
#include "Core_Object.h"
#include "Tambervale_FastEnemy.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_SlowEnemy.h"
#include "Tambervale_Treasure.h"

CORE_REGISTER_CLASS("EnemySpawner", &EnemySpawner::Create);

EnemySpawner::EnemySpawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations)
    : Spawner(animations) {}

EnemySpawner::EnemySpawner() = default;

EnemySpawner::EnemySpawner(const EnemySpawner& other)
    : Spawner(other), enemyQuota(other.enemyQuota), fastEnemyQuota(other.fastEnemyQuota),
      slowEnemyQuota(other.slowEnemyQuota) {}

Core::Object* EnemySpawner::Create() { return CORE_NEW EnemySpawner; }

EnemySpawner* EnemySpawner::Clone() { return CORE_NEW EnemySpawner(*this); }

void EnemySpawner::OnStart() {
    Spawner::OnStart();
    radius = 20.0f;
    maxAlive = 1;
    interval = 9000;
    enemyQuota = 10;
    fastEnemyQuota = 10;
    slowEnemyQuota = 10;
    treasure = FindObject<Treasure>("treasure");
    alarmSpawned = false;
    SetVisible(true);
}

void EnemySpawner::Update(float dt) {
    if (!active) return;
    Spawner::Update(dt);
    if (!alarmSpawned && treasure != nullptr && treasure->IsAlarmed()) {
        // Set before spawning and saved, so the alarm release happens once per start, across a
        // load as well.
        alarmSpawned = true;
        Spawn();
    }
}

// Arguments are the normal, slow and fast draws; the largest wins. A tie between normal and slow
// goes to slow, and any tie with the fast draw goes to fast: 7, 3, 7 gives fast.
EnemySpawner::Kind EnemySpawner::ChooseKind(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (a > b) return a > c ? kNormal : kFast;
    return b > c ? kSlow : kFast;
}

std::int32_t EnemySpawner::GetQuota(Kind kind) const {
    switch (kind) {
    case kNormal: return enemyQuota;
    case kFast: return fastEnemyQuota;
    case kSlow: return slowEnemyQuota;
    }
    return 0;
}

void EnemySpawner::Spawn() {
    Spawner::Spawn();
    // Each draw's upper bound is that kind's remaining quota, so a kind with more left can win
    // more often.
    const std::int32_t a = Brackwell::RandomInt(0, enemyQuota);
    const std::int32_t b = Brackwell::RandomInt(0, slowEnemyQuota);
    const std::int32_t c = Brackwell::RandomInt(0, fastEnemyQuota);
    const Kind kind = ChooseKind(a, b, c);
    Enemy* templateEnemy = nullptr;
    switch (kind) {
    case kNormal:
        templateEnemy = FindObject<Enemy>("enemy");
        // The quota drops before the template is checked, so a missing template still uses one up.
        --enemyQuota;
        break;
    case kFast:
        // All three templates are named "enemy"; the type given to FindObject picks one.
        templateEnemy = FindObject<FastEnemy>("enemy");
        --fastEnemyQuota;
        break;
    case kSlow:
        templateEnemy = FindObject<SlowEnemy>("enemy");
        --slowEnemyQuota;
        break;
    }
    Brackwell::Layer* const layer = GetLayer();
    if (templateEnemy == nullptr || layer == nullptr) {
        // Nothing to release: the release is not counted, so the spawner does not wait forever
        // for a death that cannot come.
        --aliveCount;
        return;
    }
    Enemy* const copy = templateEnemy->Clone();
    // The clone joins this spawner's layer, then is placed within radius on each axis, linked back
    // for its death report, and made active and visible.
    layer->AddGameObject(copy);
    copy->SetName("enemy_");
    const float y = Brackwell::RandomFloat(GetPositionY() - radius, GetPositionY() + radius);
    const float x = Brackwell::RandomFloat(GetPositionX() - radius, GetPositionX() + radius);
    copy->SetPositionXY(x, y);
    copy->SetSpawner(this);
    copy->SetActive(true);
    copy->SetVisible(true);
}

void EnemySpawner::SavePlay(Core::File* file) const {
    Spawner::SavePlay(file);
    for (const std::int32_t quota : {enemyQuota, fastEnemyQuota, slowEnemyQuota}) file->WriteValue(quota);
    PlayRecord::WriteFlag(file, alarmSpawned);
}

bool EnemySpawner::LoadPlay(Core::File* file) {
    if (!Spawner::LoadPlay(file)) return false;
    for (std::int32_t* const quota : {&enemyQuota, &fastEnemyQuota, &slowEnemyQuota}) {
        if (!PlayRecord::ReadInt(file, *quota, -kLargestLoadedCount, kLargestLoadedCount)) return false;
    }
    return PlayRecord::ReadFlag(file, alarmSpawned);
}
