/*
 * At start a trap switch collects the game objects named "trapSpawner" followed by the trailing
 * digit of its own name. While a player touches it, each action press flips the switch and calls
 * Spawn on every enemy spawner in that list, counting each release. The count is saved with the
 * play and read back through PlayRecord::ReadInt between 0 and kLargestLoadedCount.
 */
#include "Tambervale_TrapSwitch.h"

#include "Brackwell_GameObject.h"
#include "Core_Object.h"
#include "Tambervale_Collider.h"
#include "Tambervale_EnemySpawner.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("TrapSwitch", &TrapSwitch::Create);

TrapSwitch::TrapSwitch(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Switch(animations) {}

TrapSwitch::TrapSwitch() = default;

TrapSwitch::TrapSwitch(const TrapSwitch& other) : Switch(other) {}

Core::Object* TrapSwitch::Create() { return CORE_NEW TrapSwitch; }

TrapSwitch* TrapSwitch::Clone() { return CORE_NEW TrapSwitch(*this); }

void TrapSwitch::OnStart() {
    Switch::OnStart();
    useCount = 0;
    trapSpawners.clear();
    // The list is cleared and gathered anew at every start, so a restart does not add the same
    // spawners twice.
    Brackwell::GetGameObjectsByName("trapSpawner" + Core::String::FromInt(TrailingDigit(GetName())), trapSpawners);
}

void TrapSwitch::OnCollisionStay(Collider* other) {
    // The limit is tested once per contact frame, so the last use may take the count past it.
    if (useCount >= kMaxReleases) return;
    const std::int32_t player = PlayerIndexOfName(other->GetOwnerName());
    if (player < 0) return;
    // Each player has its own pad latch, so presses are counted per player; a frame with several
    // presses fires several times.
    const std::int32_t presses = CountActionPresses(player, UsesPad(player), player == 0 ? padLatchOne : padLatchTwo);
    for (std::int32_t i = 0; i < presses; ++i) Fire();
}

void TrapSwitch::Fire() {
    Flip();
    for (Brackwell::GameObject* const object : trapSpawners) {
        if (EnemySpawner* const spawner = dynamic_cast<EnemySpawner*>(object)) {
            spawner->Spawn();
            ++useCount;
        }
    }
}

void TrapSwitch::SavePlay(Core::File* file) const {
    Switch::SavePlay(file);
    file->WriteValue(useCount);
}

bool TrapSwitch::LoadPlay(Core::File* file) {
    return Switch::LoadPlay(file) && PlayRecord::ReadInt(file, useCount, 0, kLargestLoadedCount);
}
