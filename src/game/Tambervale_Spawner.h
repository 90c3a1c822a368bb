#pragma once
// The base of every object that releases copies of a template at intervals: it counts the copies
// alive, keeps at most maxAlive of them and waits more than interval milliseconds after the last
// release or the last copy's death before the next timed release. A copy tells its spawner when
// it dies (ChildDestroyed). Derived classes set maxAlive, radius and interval in their OnStart
// and make the copy in Spawn after calling the base Spawn.

#include "Tambervale_Entity.h"

#include <cstdint>

class Spawner : public Entity {
public:
    explicit Spawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Spawner();
    Spawner(const Spawner& other);

    static Core::Object* Create();

    Spawner* Clone() override;
    const char* GetClassName() const override { return "Spawner"; }
    int GetSize() const override { return static_cast<int>(sizeof(Spawner)); }

    // Active although hidden afterwards; no copies alive; the interval counts from now.
    void OnStart() override;
    // While active: the components, then a timed release when one is due.
    void Update(float dt) override;

    // Records a release: the last spawn time becomes now and one more copy is alive.
    virtual void Spawn();
    // A released copy died: the last spawn time becomes now and one copy fewer is alive.
    void ChildDestroyed();

    std::int32_t GetMaxAlive() const { return maxAlive; }
    void SetMaxAlive(std::int32_t value) { maxAlive = value; }
    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    std::uint32_t GetInterval() const { return interval; }
    void SetInterval(std::uint32_t milliseconds) { interval = milliseconds; }
    std::uint32_t GetLastSpawnTime() const { return lastSpawnTime; }
    std::int32_t GetAliveCount() const { return aliveCount; }

protected:
    std::int32_t maxAlive = 0;
    float radius = 0.0f;
    std::uint32_t interval = 0;
    std::uint32_t lastSpawnTime = 0;
    std::int32_t aliveCount = 0;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
