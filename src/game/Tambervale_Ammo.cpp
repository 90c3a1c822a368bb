/*
 * A pickup of ammunition that a player collects on contact, or that flies in a straight line once
 * it has a direction. It detects contact through a 16 x 16 box collider and tells its spawner when
 * it is destroyed. For saved games it writes and reads its count, colour, direction and spawner
 * link in one fixed order.
 */
#include "Tambervale_Ammo.h"

#include "Core_Object.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Player.h"
#include "Tambervale_Spawner.h"

CORE_REGISTER_CLASS("Ammo", &Ammo::Create);

Ammo::Ammo(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Ammo::Ammo() = default;

// Count, spawner and colour are left to whoever puts the copy out; it lies still until thrown.
Ammo::Ammo(const Ammo& other) : Entity(other) {}

Core::Object* Ammo::Create() { return CORE_NEW Ammo; }

// Clone goes through the copy constructor, so the clone starts with default count and colour and
// no spawner.
Ammo* Ammo::Clone() { return CORE_NEW Ammo(*this); }

void Ammo::SetColour(std::int32_t value) {
    colour = value;
    SetCurrentAnimationIndex(value, true);
    SetCurrentFrameIndex(0, true);
}

void Ammo::OnStart() {
    Entity::OnStart();
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(16.0f, 16.0f);
    box->SetReportsContacts(true);
    AddComponent(std::move(box));
}

void Ammo::Update(float dt) {
    if (!active) return;
    Entity::Update(dt);
    if (direction.x == 0.0f && direction.y == 0.0f) return;
    // The step is direction times kFlightSpeed per update, not scaled by dt.
    const float x = GetPositionX() + direction.x * kFlightSpeed;
    const float y = GetPositionY() + direction.y * kFlightSpeed;
    SetPositionXY(x, y);
    // A thrown pickup flies over blocking cells; off the map nothing can stop it any more.
    if (x < 0.0f || y < 0.0f || x > kMapSize || y > kMapSize) Destroy();
}

void Ammo::OnCollisionEnter(Collider* other) {
    if (other == nullptr || IsDestroyed()) return;
    const Core::String name = other->GetOwnerName();
    if (name == "playerOne" || name == "playerTwo") {
        Player* const player = dynamic_cast<Player*>(other->GetOwner());
        // A player in an active combo does not pick it up, and the pickup stays where it is.
        if (player != nullptr && !player->IsComboActive()) player->PickUp(this);
    } else if (name == "grid") {
        Destroy();
    }
}

void Ammo::Destroy() {
    // Once only: a pickup touched twice in a frame must not count its spawner down twice.
    if (IsDestroyed()) return;
    GameObject::Destroy();
    // The spawner hears of each pickup once, after the object itself is marked destroyed.
    if (spawner != nullptr) spawner->ChildDestroyed();
}

void Ammo::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    file->WriteValue(count);
    file->WriteValue(colour);
    file->WriteValue(direction.x);
    file->WriteValue(direction.y);
    PlayRecord::WriteLink(file, spawner);
}

bool Ammo::LoadPlay(Core::File* file) {
    Spawner* loadedSpawner = nullptr;
    if (!Entity::LoadPlay(file) || !PlayRecord::ReadInt(file, count, 0, kLargestLoadedCount) ||
        !PlayRecord::ReadInt(file, colour, 0, kAmmoEmpty) || !PlayRecord::ReadFloat(file, direction.x) ||
        !PlayRecord::ReadFloat(file, direction.y) || !PlayRecord::ReadLink(file, loadedSpawner)) {
        return false;
    }
    // A save with no spawner link keeps the spawner this object already has.
    if (loadedSpawner != nullptr) spawner = loadedSpawner;
    return true;
}
