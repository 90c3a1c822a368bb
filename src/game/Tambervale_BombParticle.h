#pragma once
// The larger particle effect a destroyed bomb leaves beside the bullet's: a burst cloned from the
// level's hidden template "bombParticle" that emits 1024 particles a second (so all of them
// within a few frames).

#include "Tambervale_ParticleBurst.h"

#include <cstdint>

class BombParticle : public ParticleBurst {
public:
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

protected:
    // A burst emits at the burst rate.
    void ApplyBurstSettings() override;
};
