/*
 * Runs the life of a cloned particle burst: MakeBurst flags the clone and applies its kind's
 * settings, OnStart stamps the game-clock start and applies them again, and Update destroys a
 * burst after kBurstLifeMs.
 */
#include "Tambervale_ParticleBurst.h"

#include "Tambervale_GameClock.h"
#include "Tambervale_PlayRecord.h"

ParticleBurst::ParticleBurst(const Core::String& texturePath, std::uint32_t count, float boundingSize,
                             const Math::Vector2D& gravity)
    : ParticleSystem(texturePath, count, boundingSize, gravity) {}

ParticleBurst::ParticleBurst() = default;

ParticleBurst::ParticleBurst(const ParticleBurst& other) : ParticleSystem(other) {}

void ParticleBurst::MakeBurst() {
    burst = true;
    ApplyBurstSettings();
}

void ParticleBurst::OnStart() {
    ParticleSystem::OnStart();
    startTime = GameClock::Now();
    if (burst) ApplyBurstSettings();
}

void ParticleBurst::Update(float dt) {
    ParticleSystem::Update(dt);
    if (burst && GameClock::HasPassed(startTime, kBurstLifeMs)) Destroy();
}

void ParticleBurst::Save(Core::File* file) {
    ParticleSystem::Save(file);
    PlayRecord::SaveBurst(file, burst, startTime);
}

void ParticleBurst::Load(Core::File* file) {
    ParticleSystem::Load(file);
    // Skips the burst record once the system's own part has failed, so nothing more is read from a
    // failed stream.
    if (!file->Failed()) PlayRecord::LoadBurst(file, burst, startTime);
}
