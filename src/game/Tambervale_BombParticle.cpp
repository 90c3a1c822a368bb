/*
 * Registers BombParticle with the object factory, builds and clones it through ParticleBurst, and
 * overrides only the burst settings, so a bomb's burst differs from a bullet's just in its
 * emission rate.
 */
#include "Tambervale_BombParticle.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("BombParticle", &BombParticle::Create);

BombParticle::BombParticle(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                           const Math::Vector2D& gravity)
    : ParticleBurst(texturePath, count, boundingSize, gravity) {}

BombParticle::BombParticle() = default;

BombParticle::BombParticle(const BombParticle& other) = default;

Core::Object* BombParticle::Create() { return CORE_NEW BombParticle; }

BombParticle* BombParticle::Clone() { return CORE_NEW BombParticle(*this); }

void BombParticle::ApplyBurstSettings() { SetEmissionRate(kBurstRate, kBurstRate); }
