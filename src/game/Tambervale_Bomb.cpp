/*
 * Handles a bomb's hits: touching the grid or an enemy destroys that enemy outright, clones the
 * level's "explosion" template at the bomb's spot and destroys the bomb. Contacts with any other
 * owner name are ignored. Destroy adds a bomb particle burst after the bullet burst of
 * Bullet::Destroy.
 */
#include "Tambervale_Bomb.h"

#include "Brackwell_Layer.h"
#include "Core_Object.h"
#include "Tambervale_BombParticle.h"
#include "Tambervale_Collider.h"
#include "Tambervale_Explosion.h"
#include "Tambervale_FindObject.h"

CORE_REGISTER_CLASS("Bomb", &Bomb::Create);

Bomb::Bomb(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Bullet(animations) {}

Bomb::Bomb() = default;

Bomb::Bomb(const Bomb& other) = default;

Core::Object* Bomb::Create() { return CORE_NEW Bomb; }

Bomb* Bomb::Clone() { return CORE_NEW Bomb(*this); }

void Bomb::OnCollisionEnter(Collider* other) {
    // A second contact in the same collider test would otherwise explode again.
    if (other == nullptr || IsDestroyed()) return;
    const Core::String name = other->GetOwnerName();
    if (name != "grid" && name != "enemy_") return;
    // Whatever its health, the enemy dies at once.
    if (name == "enemy_" && other->GetOwner() != nullptr) other->GetOwner()->Destroy();
    Explosion* const explosionTemplate = FindObject<Explosion>("explosion");
    Brackwell::Layer* const layer = GetLayer();
    if (explosionTemplate != nullptr && layer != nullptr) {
        Explosion* const explosion = explosionTemplate->Clone();
        explosion->SetName("explosion_");
        explosion->SetPosition(GetPosition());
        // Shown and active, so it catches the enemies around the hit and times out.
        explosion->SetVisible(true);
        layer->AddGameObject(explosion);
    }
    Destroy();
}

void Bomb::Destroy() {
    // Without this guard a second call would skip the work of Bullet::Destroy yet still leave a
    // second bomb burst.
    if (IsDestroyed() || IsRemoved()) return;
    Bullet::Destroy();
    LeaveParticles<BombParticle>("bombParticle");
}
