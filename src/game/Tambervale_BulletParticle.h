#pragma once
// The particle effect a destroyed shot leaves: a clone of the level's hidden template
// "bulletParticle", made a burst (recycling off, so it emits its particles once) where the shot
// ended. A burst destroys itself more than 2000 ms after it started, or earlier once all its
// particles have died. The template itself is no burst and stays for the level.

#include "Brackwell_ParticleSystem.h"

#include <cstdint>

class BulletParticle : public Brackwell::ParticleSystem {
public:
    static constexpr std::uint32_t kBurstLifeMs = 2000;

    // The framework's particle system of `count` particles (the level data's constructor).
    BulletParticle(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                   const Math::Vector2D& gravity);
    BulletParticle();
    // Every setting and particle of the system; the copy is no burst until its maker says so.
    BulletParticle(const BulletParticle& other);

    static Core::Object* Create();

    BulletParticle* Clone() override;
    const char* GetClassName() const override { return "BulletParticle"; }
    int GetSize() const override { return static_cast<int>(sizeof(BulletParticle)); }
    // Stamps the start time.
    void OnStart() override;
    // The particle system, then whether it is a burst and when it started.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    // Does nothing: the system frees nothing of its own here.
    void OnEnd() override {}
    // A burst destroys itself more than 2000 ms after its start.
    void Update(float dt) override;

    // Marks the clone as a burst; its maker switches recycling off.
    void MakeBurst() { burst = true; }
    bool IsBurst() const { return burst; }
    std::uint32_t GetStartTime() const { return startTime; }

private:
    bool burst = false;
    std::uint32_t startTime = 0;
};
