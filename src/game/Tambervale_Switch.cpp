/*
 * Runs a lever. OnStart collects every object named "gate" plus the switch's trailing digit and
 * adds a 32 x 32 contact collider. Enter and exit show and hide the touching player's prompt, and
 * stay turns that player's action presses into Toggle calls. Toggle passes the toggle to each
 * gate, then flips the switch's own state and frame and replays its sound. The on state and the
 * two press latches are what a saved play keeps.
 */
#include "Tambervale_Switch.h"

#include "Brackwell_GameObject.h"
#include "Core_Object.h"
#include "Tambervale_Collider.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_Gate.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("Switch", &Switch::Create);

Switch::Switch(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Switch::Switch() = default;

Switch::Switch(const Switch& other) : Entity(other), switchOn(other.switchOn) {}

Core::Object* Switch::Create() { return CORE_NEW Switch; }

Switch* Switch::Clone() { return CORE_NEW Switch(*this); }

void Switch::OnStart() {
    Entity::OnStart();
    // Cleared first so that a repeated start does not list the gates twice.
    gates.clear();
    Brackwell::GetGameObjectsByName("gate" + Core::String::FromInt(TrailingDigit(GetName())), gates);
    switchOn = false;
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(32.0f, 32.0f);
    box->SetReportsContacts(true);
    AddComponent(std::move(box));
    prompts.Find();
    padLatchOne = false;
    padLatchTwo = false;
    bothPads = GameInput::IsPadConnected(0) && GameInput::IsPadConnected(1);
    switchSound = Sfx(SfxName::kSwitch);
}

bool Switch::UsesPad(std::int32_t player) const { return player == 0 ? bothPads : GameInput::IsPadConnected(1); }

void Switch::OnCollisionEnter(Collider* other) {
    const std::int32_t player = PlayerIndexOfName(other->GetOwnerName());
    if (player >= 0) prompts.Show(player, UsesPad(player), GetPositionX(), GetPositionY());
}

void Switch::OnCollisionExit(Collider* other) {
    const std::int32_t player = PlayerIndexOfName(other->GetOwnerName());
    if (player >= 0) prompts.Hide(player, UsesPad(player));
}

void Switch::OnCollisionStay(Collider* other) {
    const std::int32_t player = PlayerIndexOfName(other->GetOwnerName());
    if (player < 0) return;
    // Each player has its own latch, passed by reference so a held input counts once; two presses
    // in one frame toggle twice and undo each other.
    const std::int32_t presses = CountActionPresses(player, UsesPad(player), player == 0 ? padLatchOne : padLatchTwo);
    for (std::int32_t i = 0; i < presses; ++i) Toggle();
}

void Switch::Flip() {
    switchOn = !switchOn;
    SetCurrentFrameIndex(switchOn ? 1 : 0, true);
}

void Switch::Toggle() {
    for (Brackwell::GameObject* const object : gates) {
        // Listed objects that are not Gates are skipped, and a gate's refusal does not stop the
        // switch from flipping.
        if (Gate* const gate = dynamic_cast<Gate*>(object)) gate->Toggle();
    }
    Flip();
    switchSound.Restart();
}

void Switch::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    PlayRecord::WriteFlag(file, switchOn);
    PlayRecord::WriteFlag(file, padLatchOne);
    PlayRecord::WriteFlag(file, padLatchTwo);
}

bool Switch::LoadPlay(Core::File* file) {
    return Entity::LoadPlay(file) && PlayRecord::ReadFlag(file, switchOn) && PlayRecord::ReadFlag(file, padLatchOne) &&
           PlayRecord::ReadFlag(file, padLatchTwo);
}
