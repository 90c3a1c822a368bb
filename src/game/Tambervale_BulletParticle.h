#pragma once
// The particle burst a destroyed shot leaves.

#include "Tambervale_ParticleBurst.h"

class BulletParticle : public ParticleBurst {
public:
    BulletParticle() = default;
    BulletParticle(const BulletParticle& other) = default;

    static Core::Object* Create();

    BulletParticle* Clone() override;
    const char* GetClassName() const override { return "BulletParticle"; }
    int GetSize() const override { return static_cast<int>(sizeof(BulletParticle)); }
};
