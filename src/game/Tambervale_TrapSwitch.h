#pragma once
// A switch that, instead of gates, makes every trap spawner of its number ("trapSwitch2" fires
// "trapSpawner2") release an enemy. It stops working once 10 enemies have been released through
// it; its prompts still show and hide. It plays no sound.

#include "Tambervale_Switch.h"

#include <cstdint>
#include <vector>

class TrapSwitch : public Switch {
public:
    static constexpr std::int32_t kMaxReleases = 10;

    explicit TrapSwitch(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    TrapSwitch();
    TrapSwitch(const TrapSwitch& other);

    static Core::Object* Create();

    TrapSwitch* Clone() override;
    const char* GetClassName() const override { return "TrapSwitch"; }
    int GetSize() const override { return static_cast<int>(sizeof(TrapSwitch)); }

    void OnStart() override;
    // Below the limit, each press fires.
    void OnCollisionStay(Collider* other) override;

    // Flips the switch and makes every enemy spawner of the list release once; each release
    // counts toward the limit.
    void Fire();

    std::int32_t GetUseCount() const { return useCount; }
    // The trap spawners of its number, gathered at its start.
    const std::vector<Brackwell::GameObject*>& GetTrapSpawners() const { return trapSpawners; }

private:
    std::vector<Brackwell::GameObject*> trapSpawners; // not owned
    std::int32_t useCount = 0;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
