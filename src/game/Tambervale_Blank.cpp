/*
 * Drives the fade overlay: a fade sets a starting opacity and a signed step, each Update adds the
 * step until the opacity passes 0 or 1, and then the pending callback runs. The callback lives in
 * one function-local static rather than in each overlay, so every Blank reads and writes the same
 * slot.
 */
#include "Tambervale_Blank.h"

#include "Brackwell_Game.h"
#include "Brackwell_Level.h"
#include "Brackwell_Viewport.h"
#include "Core_Object.h"

CORE_REGISTER_CLASS("Blank", &Blank::Create);

namespace {

// Created on first use, so the shared slot is null before any overlay exists.
Blank::Callback& CallbackSlot() {
    static Blank::Callback callback = nullptr;
    return callback;
}

} // namespace

Blank::Blank(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations)
    : Brackwell::Sprite(animations) {}

Blank::Blank() = default;

Blank::Blank(const Blank& other) : Brackwell::Sprite(other), fadeOpacity(other.fadeOpacity), step(other.step) {}

Core::Object* Blank::Create() { return CORE_NEW Blank; }

Blank* Blank::Clone() { return CORE_NEW Blank(*this); }

Blank::Callback Blank::GetCallback() { return CallbackSlot(); }

void Blank::OnStart() {
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    const Brackwell::Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    const Brackwell::Viewport* const viewport = level != nullptr ? level->GetViewport(0) : nullptr;
    if (viewport != nullptr) {
        SetScale(static_cast<float>(viewport->GetWidth()), static_cast<float>(viewport->GetHeight()));
    }
    SetPositionXY(0.0f, 0.0f);
}

void Blank::Update(float /*dt*/) {
    if (!fading) return;
    fadeOpacity += step;
    SetOpacity(fadeOpacity);
    // The sign of the step picks the end. Example: fading out from 0.9 by 0.05, the fade ends on
    // the first step that reaches 0 or below, about the 18th; the comparisons allow for float
    // rounding overshooting the end.
    const bool faded = step < 0.0f ? fadeOpacity <= 0.0f : fadeOpacity >= 1.0f;
    if (!faded) return;
    // The slot is emptied before the call, so a callback that starts a new fade keeps it.
    const Callback callback = CallbackSlot();
    CallbackSlot() = nullptr;
    fading = false;
    if (callback != nullptr) callback();
}

void Blank::FadeIn(Callback callback) { StartFade(kFadeInStart, kFadeStep, callback); }

void Blank::FadeOut(Callback callback) { StartFade(kFadeOutStart, -kFadeStep, callback); }

void Blank::StartFade(float from, float fadeStep, Callback callback) {
    fadeOpacity = from;
    SetOpacity(fadeOpacity);
    step = fadeStep;
    fading = true;
    // Overwrites the shared slot: a callback still pending is dropped, and whichever fading
    // overlay ends first runs the new one.
    CallbackSlot() = callback;
}
