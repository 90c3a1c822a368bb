/*
 * An entity that, once shown and started, carries a kSize box collider that reports contacts,
 * destroys the owner of any collider whose owner name is "enemy_" it begins to touch, and destroys
 * itself once more than kDurationMs have passed since its start. Its start time follows the
 * entity's play record when saved and is read back in the same order.
 */
#include "Tambervale_Explosion.h"

#include "Core_Object.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("Explosion", &Explosion::Create);

Explosion::Explosion(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Explosion::Explosion() = default;

Explosion::Explosion(const Explosion& other) : Entity(other) {}

Core::Object* Explosion::Create() { return CORE_NEW Explosion; }

Explosion* Explosion::Clone() { return CORE_NEW Explosion(*this); }

void Explosion::OnStart() {
    Entity::OnStart();
    startTime = GameClock::Now();
    // The template stays hidden and touches nothing; a shown clone reaches the enemies nearby.
    if (!active) return;
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(kSize, kSize);
    box->SetReportsContacts(true);
    AddComponent(std::move(box));
}

void Explosion::Update(float dt) {
    if (!active) return;
    Entity::Update(dt);
    // HasPassed is strictly greater: a start at 1000 ends in the first frame after 1500, not at
    // 1500.
    if (GameClock::HasPassed(startTime, kDurationMs)) Destroy();
}

void Explosion::OnCollisionEnter(Collider* other) {
    if (other == nullptr || other->GetOwner() == nullptr) return;
    if (other->GetOwnerName() == "enemy_") other->GetOwner()->Destroy();
}

void Explosion::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    file->WriteValue(startTime);
}

// Read in SavePlay's order; the time is read only when the base record reads whole.
bool Explosion::LoadPlay(Core::File* file) { return Entity::LoadPlay(file) && PlayRecord::ReadTime(file, startTime); }
