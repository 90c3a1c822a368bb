#include "Tambervale_BulletParticle.h"

#include "Core_Object.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("BulletParticle", &BulletParticle::Create);

BulletParticle::BulletParticle(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                               const Math::Vector2D& gravity)
    : ParticleSystem(texturePath, count, boundingSize, gravity) {}

BulletParticle::BulletParticle() = default;

BulletParticle::BulletParticle(const BulletParticle& other) : ParticleSystem(other) {}

Core::Object* BulletParticle::Create() { return CORE_NEW BulletParticle; }

BulletParticle* BulletParticle::Clone() { return CORE_NEW BulletParticle(*this); }

void BulletParticle::OnStart() {
    ParticleSystem::OnStart();
    startTime = GameClock::Now();
}

void BulletParticle::Update(float dt) {
    ParticleSystem::Update(dt);
    if (burst && GameClock::HasPassed(startTime, kBurstLifeMs)) Destroy();
}

void BulletParticle::Save(Core::File* file) {
    ParticleSystem::Save(file);
    PlayRecord::SaveBurst(file, burst, startTime);
}

void BulletParticle::Load(Core::File* file) {
    ParticleSystem::Load(file);
    if (!file->Failed()) PlayRecord::LoadBurst(file, burst, startTime);
}
