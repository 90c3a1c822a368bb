/*
 * Runs an ammo spawner's life: OnStart fixes the spawn settings and takes the colour from the last
 * letter of the name, Update hands frames to the base spawner only while active, and Spawn clones
 * the level's "ammo" template into a pickup linked back to this spawner. The spawner's own colour
 * codes, 1 to 3, are turned into the pickup colours 0 to 2 and a unit count only in Spawn, so both
 * sets of codes must stay in step there.
 */
#include "Tambervale_AmmoSpawner.h"

#include "Brackwell_Layer.h"
#include "Brackwell_Random.h"
#include "Core_Object.h"
#include "Tambervale_Ammo.h"
#include "Tambervale_AmmoSlot.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("AmmoSpawner", &AmmoSpawner::Create);

AmmoSpawner::AmmoSpawner(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations)
    : Spawner(animations) {}

AmmoSpawner::AmmoSpawner() = default;

AmmoSpawner::AmmoSpawner(const AmmoSpawner& other) : Spawner(other), colour(other.colour) {}

Core::Object* AmmoSpawner::Create() { return CORE_NEW AmmoSpawner; }

AmmoSpawner* AmmoSpawner::Clone() { return CORE_NEW AmmoSpawner(*this); }

void AmmoSpawner::OnStart() {
    Spawner::OnStart();
    radius = 50.0f;
    maxAlive = 1;
    interval = 1000;
    const Core::String& name = GetName();
    // An empty name has no last letter; '\0' falls to the default case, so such a spawner draws a
    // random colour.
    const char last = name.empty() ? '\0' : name[name.size() - 1];
    switch (last) {
    case 'R': colour = kRed; break;
    case 'G': colour = kGreen; break;
    case 'B': colour = kBlue; break;
    // Any other last letter, lower-case r, g and b included, draws one of the three codes here
    // instead.
    default: colour = Brackwell::RandomInt(kRed, kBlue); break;
    }
}

void AmmoSpawner::Update(float dt) {
    if (!active) return;
    Spawner::Update(dt);
}

void AmmoSpawner::Spawn() {
    Spawner::Spawn();
    Ammo* const ammoTemplate = FindObject<Ammo>("ammo");
    Brackwell::Layer* const layer = GetLayer();
    // Without a template or a layer no pickup appears, although Spawner::Spawn has already run.
    if (ammoTemplate == nullptr || layer == nullptr) return;
    Ammo* const pickup = ammoTemplate->Clone();
    pickup->SetName("ammo_");
    pickup->SetSpawner(this);
    // Example: a spawner named "ammoR" has colour 1 and puts out a red pickup of 6 units; green
    // and blue give 3. The default also catches colour 0, the member's value before OnStart.
    switch (colour) {
    case kRed:
        pickup->SetColour(kAmmoRed);
        pickup->SetCount(6);
        break;
    case kGreen:
        pickup->SetColour(kAmmoGreen);
        pickup->SetCount(3);
        break;
    default:
        pickup->SetColour(kAmmoBlue);
        pickup->SetCount(3);
        break;
    }
    pickup->SetPosition(GetPosition());
    pickup->SetVisible(true);
    pickup->SetActive(true);
    layer->AddGameObject(pickup);
}

void AmmoSpawner::SavePlay(Core::File* file) const {
    Spawner::SavePlay(file);
    file->WriteValue(colour);
}

bool AmmoSpawner::LoadPlay(Core::File* file) {
    // The colour is read only if the base spawner's values read back, and only with the bounds 0
    // and kBlue; a failure of either fails the whole load.
    return Spawner::LoadPlay(file) && PlayRecord::ReadInt(file, colour, 0, kBlue);
}
