/*
 * Moves and ends shots: OnStart gives each one a 12-pixel box that reports contacts, Update runs
 * the entity update first and then steps the shot, and the contact hook hits enemies or stops at
 * the grid. Destroy leaves a particle burst through LeaveParticles, which Bomb reuses for its own
 * burst type. Speed and direction go into play records.
 */
#include "Tambervale_Bullet.h"

#include "Brackwell_Layer.h"
#include "Core_Object.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_BombParticle.h"
#include "Tambervale_BulletParticle.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_Hittable.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("Bullet", &Bullet::Create);

Bullet::Bullet(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Bullet::Bullet() = default;

// The copy flies nowhere until its shooter gives it a direction.
Bullet::Bullet(const Bullet& other) : Entity(other), speed(other.speed) {}

Core::Object* Bullet::Create() { return CORE_NEW Bullet; }

Bullet* Bullet::Clone() { return CORE_NEW Bullet(*this); }

void Bullet::OnStart() {
    Entity::OnStart();
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(12.0f, 12.0f);
    box->SetReportsContacts(true);
    AddComponent(std::move(box));
}

void Bullet::Update(float dt) {
    if (!active) return;
    Entity::Update(dt);
    if (IsDestroyed()) return; // hit something in its collider's test
    // The step is not scaled by dt and the direction is used as given: a direction of (1, 0) at
    // speed 8 moves the shot 8 pixels right each frame.
    const float x = GetPositionX() + direction.x * speed;
    const float y = GetPositionY() + direction.y * speed;
    SetPositionXY(x, y);
    const Core::String& name = GetName();
    // A shot with any other name is never removed by the camera test.
    if (name != "bullet_" && name != "bomb_") return;
    const MainCamera* const camera = FindObject<MainCamera>("camera");
    if (camera == nullptr) return;
    const float cx = camera->GetPositionX();
    const float cy = camera->GetPositionY();
    // The halving is done in integers before the cast: a width of 801 gives a half width of 400.
    const float halfWidth = static_cast<float>(MainCamera::GetScreenWidth() / 2);
    const float halfHeight = static_cast<float>(MainCamera::GetScreenHeight() / 2);
    // On the edge is still inside.
    if (cx - halfWidth > x || cx + halfWidth < x || cy - halfHeight > y || cy + halfHeight < y) Destroy();
}

void Bullet::OnCollisionEnter(Collider* other) {
    if (other == nullptr || IsDestroyed()) return;
    const Core::String name = other->GetOwnerName();
    if (name == "enemy_") {
        // Only an owner that is a Hittable takes a hit; the shot is destroyed either way.
        if (Hittable* const enemy = dynamic_cast<Hittable*>(other->GetOwner())) enemy->Hit();
        Destroy();
    } else if (name == "grid") {
        Destroy();
    }
}

template <typename T>
T* Bullet::LeaveParticles(const char* templateName) {
    T* const particlesTemplate = FindObject<T>(templateName);
    Brackwell::Layer* const layer = GetLayer();
    if (particlesTemplate == nullptr || layer == nullptr) return nullptr;
    T* const particles = particlesTemplate->Clone();
    particles->SetPosition(GetPosition());
    // A burst emits its particles once and is gone when they have died.
    particles->SetRecycleParticles(false);
    particles->MakeBurst();
    particles->SetVisible(true);
    layer->AddGameObject(particles);
    return particles;
}

void Bullet::Destroy() {
    // A shot is destroyed once; a second call (two walls in one frame) leaves no second burst.
    if (IsDestroyed() || IsRemoved()) return;
    GameObject::Destroy();
    LeaveParticles<BulletParticle>("bulletParticle");
}

// Explicit instantiation: the template is defined only in this file, so the
// LeaveParticles<BombParticle> call in Bomb links against this copy.
template BombParticle* Bullet::LeaveParticles<BombParticle>(const char*);

void Bullet::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    file->WriteValue(speed);
    file->WriteValue(direction.x);
    file->WriteValue(direction.y);
}

bool Bullet::LoadPlay(Core::File* file) {
    // Reads in the order SavePlay writes: base values, speed, then x and y; the first failed read
    // stops the rest and fails the load.
    return Entity::LoadPlay(file) && PlayRecord::ReadFloat(file, speed) && PlayRecord::ReadFloat(file, direction.x) &&
           PlayRecord::ReadFloat(file, direction.y);
}
