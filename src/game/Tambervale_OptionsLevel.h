#pragma once
// The options screen ("options"): full screen on or off, sound on or off, and back to the menu.
// The turning gear marks the chosen entry; Up and Down (arrows, W and S or pad 0's left stick)
// move it and stop at the ends; Return, Space or A on pad 0 takes the entry. Both switches act
// at once and are not stored; the sound switch lasts until the program ends.

#include "Brackwell_Level.h"
#include "Sfx.h"
#include "Tambervale_MenuStick.h"

#include <cstdint>

class Blank;

namespace Brackwell {
class Sprite;
}

class OptionsLevel : public Brackwell::Level {
public:
    enum Entry : std::int32_t { kFullScreen = 0, kAudio = 1, kBack = 2 };
    static constexpr float kGearStep = 157.0f; // pixels between the entries

    OptionsLevel();
    ~OptionsLevel() override;

    static Core::Object* Create();

    const char* GetClassName() const override { return "OptionsLevel"; }
    int GetSize() const override { return static_cast<int>(sizeof(OptionsLevel)); }

    // Finds the gear, the two boxes and the overlay, uncovers the screen and shows both boxes as
    // the game runs now.
    void OnStart() override;
    void Update(float dt) override;

    std::int32_t GetMenuIndex() const { return menuIndex; }
    bool ReadStick(std::int32_t direction) { return stick.ReadStick(direction); }

private:
    // Frame 0 of the full-screen box is full screen, frame 1 windowed.
    void ShowFullScreen(bool fullScreen);
    // Frame 1 of the audio box is muted, frame 0 sound on.
    void ShowMuted(bool muted);

    Blank* overlay = nullptr;              // not owned
    Brackwell::Sprite* gear = nullptr;     // not owned
    std::int32_t menuIndex = 0;
    Brackwell::Sprite* fullScreenBox = nullptr; // not owned
    Brackwell::Sprite* audioBox = nullptr;      // not owned
    Sfx moveSound;
    Sfx clickSound;
    MenuStick stick;
};
