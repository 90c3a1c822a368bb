#pragma once
// The larger particle effect a destroyed bomb leaves beside the bullet's: a clone of the level's
// hidden template "bombParticle", made a burst that emits 1024 particles a second (so all of
// them within a few frames) with recycling off. Like the bullet's, a burst destroys itself more
// than 2000 ms after it started, or earlier once all its particles have died.

#include "Brackwell_ParticleSystem.h"

#include <cstdint>

class BombParticle : public Brackwell::ParticleSystem {
public:
    static constexpr std::uint32_t kBurstLifeMs = 2000;
    static constexpr float kBurstRate = 1024.0f; // particles per second

    // The framework's particle system of `count` particles (the level data's constructor).
    BombParticle(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                 const Math::Vector2D& gravity);
    BombParticle();
    // Every setting and particle of the system; the copy is no burst until its maker says so.
    BombParticle(const BombParticle& other);

    static Core::Object* Create();

    BombParticle* Clone() override;
    const char* GetClassName() const override { return "BombParticle"; }
    int GetSize() const override { return static_cast<int>(sizeof(BombParticle)); }
    // Stamps the start time; a burst sets its burst rate again.
    void OnStart() override;
    // The particle system, then whether it is a burst and when it started.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    // Does nothing: the system frees nothing of its own here.
    void OnEnd() override {}
    // A burst destroys itself more than 2000 ms after its start.
    void Update(float dt) override;

    // Marks the clone as a burst emitting at the burst rate; its maker switches recycling off.
    void MakeBurst();
    bool IsBurst() const { return burst; }
    std::uint32_t GetStartTime() const { return startTime; }

private:
    bool burst = false;
    std::uint32_t startTime = 0;
};
