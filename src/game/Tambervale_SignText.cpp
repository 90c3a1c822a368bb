/*
 * Keeps a sign's text beside its sign on screen. OnStart pairs it with the sign of the same
 * trailing digit and with the camera, and each Update places it relative to both.
 */
#include "Tambervale_SignText.h"

#include "Core_Object.h"
#include "Tambervale_ActionPress.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_Sign.h"

CORE_REGISTER_CLASS("SignText", &SignText::Create);

SignText::SignText(const Core::String& text, const Core::String& fontPath) : Brackwell::Text(text, fontPath) {}

SignText::SignText() = default;

SignText::SignText(const SignText& other) : Brackwell::Text(other) {}

Core::Object* SignText::Create() { return CORE_NEW SignText; }

SignText* SignText::Clone() { return CORE_NEW SignText(*this); }

void SignText::OnStart() {
    Brackwell::Text::OnStart();
    sign = FindObject<Sign>("sign" + Core::String::FromInt(TrailingDigit(GetName())));
    camera = FindObject<MainCamera>("camera");
}

void SignText::Update(float dt) {
    Brackwell::Text::Update(dt);
    if (sign == nullptr) return;
    // Without a camera the camera counts as at 0, 0. With the sign at (500, 300) and the camera at
    // (200, 100), the text goes to (230, 250).
    const float cameraX = camera != nullptr ? camera->GetPositionX() : 0.0f;
    const float cameraY = camera != nullptr ? camera->GetPositionY() : 0.0f;
    SetPositionX(sign->GetPositionX() - cameraX - 70.0f);
    SetPositionY(sign->GetPositionY() - cameraY + 50.0f);
}
