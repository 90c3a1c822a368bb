#pragma once
// The frame-rate text of the play levels' HUD ("fps"): a text that does nothing by itself.

#include "Brackwell_Text.h"

class FPS : public Brackwell::Text {
public:
    FPS(const Core::String& text, const Core::String& fontPath);
    // An empty text in the default font.
    FPS();
    FPS(const FPS& other);

    static Core::Object* Create();

    FPS* Clone() override;
    const char* GetClassName() const override { return "FPS"; }
    int GetSize() const override { return static_cast<int>(sizeof(FPS)); }

    // No behaviour of its own (and no script hooks).
    void OnStart() override {}
    void OnEnd() override {}
    void Update(float /*dt*/) override {}
};
