#include "Tambervale_ParticleBurst.h"

#include "Tambervale_GameClock.h"

void ParticleBurst::OnStart() {
    GameObject::OnStart();
    startTime = GameClock::Now();
}

void ParticleBurst::Update(float dt) {
    GameObject::Update(dt);
    if (burst && GameClock::HasPassed(startTime, kLifeMs)) Destroy();
}
