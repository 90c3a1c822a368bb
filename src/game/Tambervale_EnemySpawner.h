#pragma once
// Releases one enemy at a time, the first more than 9 seconds after the level starts and each
// next one more than 9 seconds after the previous one died. The kind comes from a weighted draw
// among the normal, fast and slow templates; the copy is placed within 20 pixels of the spawner.

#include "Tambervale_Spawner.h"

#include <cstdint>

class Treasure;

class EnemySpawner : public Spawner {
public:
    enum Kind : std::int32_t { kNormal = 0, kFast = 1, kSlow = 2 };

    explicit EnemySpawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    EnemySpawner();
    EnemySpawner(const EnemySpawner& other);

    static Core::Object* Create();

    EnemySpawner* Clone() override;
    const char* GetClassName() const override { return "EnemySpawner"; }
    int GetSize() const override { return static_cast<int>(sizeof(EnemySpawner)); }

    // Radius 20, one alive, 9000 ms, quotas 10, drawn (visible).
    void OnStart() override;
    // The timed release; one extra release the first time the chest's alarm is seen.
    void Update(float dt) override;
    // Records the release, draws the kind and releases a copy of its template.
    void Spawn() override;

    // The kind for the draws a (normal), b (slow) and c (fast): normal needs a strictly greatest
    // a, slow needs b >= a and b > c, fast takes every other case.
    static Kind ChooseKind(std::int32_t a, std::int32_t b, std::int32_t c);

    std::int32_t GetQuota(Kind kind) const;

protected:
    std::int32_t enemyQuota = 10;
    std::int32_t fastEnemyQuota = 10;
    std::int32_t slowEnemyQuota = 10;
    Treasure* treasure = nullptr; // not owned
    bool alarmSpawned = false;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
