#pragma once
// What a bomb leaves where it hit: for 500 ms it destroys every enemy its box touches, then it
// removes itself.

#include "Tambervale_Entity.h"

#include <cstdint>

class Explosion : public Entity {
public:
    static constexpr std::uint32_t kDurationMs = 500;
    // The side of the box that reaches the enemies around the hit.
    static constexpr float kSize = 96.0f;

    explicit Explosion(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Explosion();
    Explosion(const Explosion& other);

    static Core::Object* Create();

    Explosion* Clone() override;
    const char* GetClassName() const override { return "Explosion"; }
    int GetSize() const override { return static_cast<int>(sizeof(Explosion)); }
    void OnStart() override;
    void Update(float dt) override;
    void OnCollisionEnter(Collider* other) override;

    std::uint32_t GetStartTime() const { return startTime; }

private:
    std::uint32_t startTime = 0;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
