#include "Tambervale_BombParticle.h"

#include "Core_Object.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("BombParticle", &BombParticle::Create);

BombParticle::BombParticle(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                           const Math::Vector2D& gravity)
    : ParticleSystem(texturePath, count, boundingSize, gravity) {}

BombParticle::BombParticle() = default;

BombParticle::BombParticle(const BombParticle& other) : ParticleSystem(other) {}

Core::Object* BombParticle::Create() { return CORE_NEW BombParticle; }

BombParticle* BombParticle::Clone() { return CORE_NEW BombParticle(*this); }

void BombParticle::MakeBurst() {
    burst = true;
    SetEmissionRate(kBurstRate, kBurstRate);
}

void BombParticle::OnStart() {
    ParticleSystem::OnStart();
    startTime = GameClock::Now();
    if (burst) SetEmissionRate(kBurstRate, kBurstRate);
}

void BombParticle::Update(float dt) {
    ParticleSystem::Update(dt);
    if (burst && GameClock::HasPassed(startTime, kBurstLifeMs)) Destroy();
}

void BombParticle::Save(Core::File* file) {
    ParticleSystem::Save(file);
    PlayRecord::SaveBurst(file, burst, startTime);
}

void BombParticle::Load(Core::File* file) {
    ParticleSystem::Load(file);
    if (!file->Failed()) PlayRecord::LoadBurst(file, burst, startTime);
}
