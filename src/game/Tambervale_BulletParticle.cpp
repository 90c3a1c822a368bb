/*
 * Registers BulletParticle with the object factory and forwards construction and cloning to
 * ParticleBurst, keeping its default burst settings.
 */
#include "Tambervale_BulletParticle.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("BulletParticle", &BulletParticle::Create);

BulletParticle::BulletParticle(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                               const Math::Vector2D& gravity)
    : ParticleBurst(texturePath, count, boundingSize, gravity) {}

BulletParticle::BulletParticle() = default;

BulletParticle::BulletParticle(const BulletParticle& other) = default;

Core::Object* BulletParticle::Create() { return CORE_NEW BulletParticle; }

BulletParticle* BulletParticle::Clone() { return CORE_NEW BulletParticle(*this); }
