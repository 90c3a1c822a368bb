#pragma once
// The credits screen ("credits"): shown until any key or a face button on pad 0 fades it out to
// the main menu.

#include "Brackwell_Level.h"

class Blank;

class CreditsLevel : public Brackwell::Level {
public:
    CreditsLevel();
    ~CreditsLevel() override;

    static Core::Object* Create();

    const char* GetClassName() const override { return "CreditsLevel"; }
    int GetSize() const override { return static_cast<int>(sizeof(CreditsLevel)); }

    // Finds the overlay and uncovers the screen.
    void OnStart() override;
    // A held key restarts the fade in every frame: the menu comes once the key is let go.
    void Update(float dt) override;

private:
    Blank* overlay = nullptr; // not owned
};
