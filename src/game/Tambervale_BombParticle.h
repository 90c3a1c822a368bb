#pragma once
// The larger particle burst a destroyed bomb leaves besides the bullet particles.

#include "Tambervale_ParticleBurst.h"

class BombParticle : public ParticleBurst {
public:
    BombParticle() = default;
    BombParticle(const BombParticle& other) = default;

    static Core::Object* Create();

    BombParticle* Clone() override;
    const char* GetClassName() const override { return "BombParticle"; }
    int GetSize() const override { return static_cast<int>(sizeof(BombParticle)); }
};
