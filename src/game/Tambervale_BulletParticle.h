#pragma once
// The particle effect a destroyed shot leaves: a burst cloned from the level's hidden template
// "bulletParticle".

#include "Tambervale_ParticleBurst.h"

#include <cstdint>

class BulletParticle : public ParticleBurst {
public:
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
};
