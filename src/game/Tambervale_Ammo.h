#pragma once
// An ammunition pickup: lies still where its spawner put it out, or flies on after a pass. A
// player not in a combo picks it up on touching it; a wall cell destroys it, and so does leaving
// the map (a thrown pickup would otherwise fly on for ever). Its Destroy tells its spawner.

#include "Tambervale_Entity.h"

#include "Math_Vector2D.h"

#include <cstdint>

class Spawner;

class Ammo : public Entity {
public:
    // Pixels per frame on each axis of the direction.
    static constexpr float kFlightSpeed = 6.0f;
    // The map's side in pixels: a pickup beyond it is gone.
    static constexpr float kMapSize = 3200.0f;

    explicit Ammo(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Ammo();
    Ammo(const Ammo& other);

    static Core::Object* Create();

    Ammo* Clone() override;
    const char* GetClassName() const override { return "Ammo"; }
    int GetSize() const override { return static_cast<int>(sizeof(Ammo)); }
    void Destroy() override;
    void OnStart() override;
    void Update(float dt) override;
    void OnCollisionEnter(Collider* other) override;

    std::int32_t GetCount() const { return count; }
    void SetCount(std::int32_t value) { count = value; }
    Spawner* GetSpawner() const { return spawner; }
    void SetSpawner(Spawner* owner) { spawner = owner; }
    std::int32_t GetColour() const { return colour; }
    // Stores the colour and shows the animation of that index from its first frame.
    void SetColour(std::int32_t value);
    const Math::Vector2D& GetFlightDirection() const { return direction; }
    void SetFlightDirection(const Math::Vector2D& value) { direction = value; }

private:
    std::int32_t count = 0;
    Spawner* spawner = nullptr; // not owned; null for a thrown pickup
    Math::Vector2D direction{0.0f, 0.0f};
    std::int32_t colour = 0;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
