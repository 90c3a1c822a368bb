/*
 * Runs the credits screen: OnStart finds the "blank" overlay and fades it out, and each Update
 * starts a fade in that carries GoToMenuCallback once input arrives.
 */
#include "Tambervale_CreditsLevel.h"

#include "Core_Object.h"
#include "Tambervale_Blank.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MainMenuLevel.h"

CORE_REGISTER_CLASS("CreditsLevel", &CreditsLevel::Create);

CreditsLevel::CreditsLevel() = default;

CreditsLevel::~CreditsLevel() = default;

Core::Object* CreditsLevel::Create() { return CORE_NEW CreditsLevel; }

void CreditsLevel::OnStart() {
    overlay = FindObject<Blank>("blank");
    if (overlay != nullptr) overlay->FadeOut(nullptr);
}

void CreditsLevel::Update(float /*dt*/) {
    // Without an overlay nothing reacts to input, so the screen stays as it is.
    if (overlay == nullptr) return;
    if (GameInput::AnyKey() || GameInput::AnyFaceButtonPressed(0)) overlay->FadeIn(&GoToMenuCallback);
}
