#pragma once
// The text a sign shows. It lives on the HUD layer in screen coordinates and keeps itself beside
// its sign ("signText2" follows "sign2") wherever the main camera goes.

#include "Brackwell_Text.h"

class MainCamera;
class Sign;

class SignText : public Brackwell::Text {
public:
    SignText(const Core::String& text, const Core::String& fontPath);
    SignText();
    SignText(const SignText& other);

    static Core::Object* Create();

    SignText* Clone() override;
    const char* GetClassName() const override { return "SignText"; }
    int GetSize() const override { return static_cast<int>(sizeof(SignText)); }

    // The sign of its number and the camera named "camera".
    void OnStart() override;
    // 70 pixels left of and 50 above the sign, relative to the camera.
    void Update(float dt) override;

    Sign* GetSign() const { return sign; }

private:
    Sign* sign = nullptr;         // not owned
    MainCamera* camera = nullptr; // not owned
};
