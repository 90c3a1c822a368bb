/*
 * Runs a hint spot. OnStart links the sign to its text by the trailing digit of its name and adds
 * a 32 x 32 contact collider, and that collider's enter, stay and exit calls drive everything
 * else. Enter and exit count the players on the sign and show or hide each player's prompt. Stay
 * turns action presses into text toggles, and the text is hidden once the count returns to zero.
 */
#include "Tambervale_Sign.h"

#include "Brackwell_Text.h"
#include "Core_Object.h"
#include "Tambervale_Collider.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_PlayRecord.h"

CORE_REGISTER_CLASS("Sign", &Sign::Create);

Sign::Sign(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Sign::Sign() = default;

Sign::Sign(const Sign& other) : Entity(other) {}

Core::Object* Sign::Create() { return CORE_NEW Sign; }

Sign* Sign::Clone() { return CORE_NEW Sign(*this); }

void Sign::OnStart() {
    SetVisible(false);
    Entity::OnStart();
    // The entity's start takes active from the visibility; a sign answers although not drawn.
    active = true;
    playersOnSign = 0;
    signText = FindObject<Brackwell::Text>("signText" + Core::String::FromInt(TrailingDigit(GetName())));
    prompts.Find();
    std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
    box->SetSize(32.0f, 32.0f);
    box->SetReportsContacts(true);
    AddComponent(std::move(box));
    padLatchOne = false;
    padLatchTwo = false;
    // Read once at start, so a pad plugged in later changes neither the prompts nor the press
    // counting until the next start.
    bothPads = GameInput::IsPadConnected(0) && GameInput::IsPadConnected(1);
}

void Sign::ToggleText() {
    if (signText != nullptr) signText->SetVisible(!signText->GetVisible());
}

void Sign::OnCollisionEnter(Collider* other) {
    const std::int32_t player = PlayerIndexOfName(other->GetOwnerName());
    if (player < 0) return;
    ++playersOnSign;
    prompts.Show(player, bothPads, GetPositionX(), GetPositionY());
}

void Sign::OnCollisionExit(Collider* other) {
    const std::int32_t player = PlayerIndexOfName(other->GetOwnerName());
    if (player < 0) return;
    --playersOnSign;
    prompts.Hide(player, bothPads);
    if (playersOnSign == 0 && signText != nullptr) signText->SetVisible(false);
}

void Sign::OnCollisionStay(Collider* other) {
    const std::int32_t player = PlayerIndexOfName(other->GetOwnerName());
    if (player < 0) return;
    // The touching player's own latch is passed by reference so a held key or button counts once;
    // an even number of presses in one frame leaves the text as it was.
    const std::int32_t presses = CountActionPresses(player, bothPads, player == 0 ? padLatchOne : padLatchTwo);
    for (std::int32_t i = 0; i < presses; ++i) ToggleText();
}

void Sign::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    PlayRecord::WriteFlag(file, padLatchOne);
    PlayRecord::WriteFlag(file, padLatchTwo);
    file->WriteValue(playersOnSign);
}

bool Sign::LoadPlay(Core::File* file) {
    // Reads in the order SavePlay writes, and a player count outside 0 to 2 fails the load.
    return Entity::LoadPlay(file) && PlayRecord::ReadFlag(file, padLatchOne) && PlayRecord::ReadFlag(file, padLatchTwo) &&
           PlayRecord::ReadInt(file, playersOnSign, 0, 2);
}
