#pragma once
// Keeps one pickup of its colour at its place: a new one a second after the previous one is gone.
// The colour comes from the last letter of its name (R, G, B), or is drawn once at start.

#include "Tambervale_Spawner.h"

#include <cstdint>

class AmmoSpawner : public Spawner {
public:
    // The spawner's own colour codes.
    static constexpr std::int32_t kRed = 1;
    static constexpr std::int32_t kGreen = 2;
    static constexpr std::int32_t kBlue = 3;

    explicit AmmoSpawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    AmmoSpawner();
    AmmoSpawner(const AmmoSpawner& other);

    static Core::Object* Create();

    AmmoSpawner* Clone() override;
    const char* GetClassName() const override { return "AmmoSpawner"; }
    int GetSize() const override { return static_cast<int>(sizeof(AmmoSpawner)); }
    void OnStart() override;
    void Update(float dt) override;
    // Puts out a clone of the template "ammo" at the spawner's place.
    void Spawn() override;

    std::int32_t GetColour() const { return colour; }

private:
    std::int32_t colour = 0;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
