#pragma once
// The main menu ("menu"): start, options, credits and quit, chosen with the Up and Down arrows,
// W and S or pad 0's left stick (wrapping at both ends) and taken with Return, Space or a face
// button on pad 0. The chosen entry fades the screen out and then switches.

#include "Brackwell_Level.h"
#include "Sfx.h"
#include "Tambervale_MenuStick.h"

#include <cstdint>

class Blank;

namespace Brackwell {
class Sprite;
}

// The overlay callback that leads back to the main menu (options, credits, the pause menu).
void GoToMenuCallback();

class MainMenuLevel : public Brackwell::Level {
public:
    enum Entry : std::int32_t { kStart = 0, kOptions = 1, kCredits = 2, kQuit = 3, kEntryCount = 4 };

    MainMenuLevel();
    ~MainMenuLevel() override;

    static Core::Object* Create();

    const char* GetClassName() const override { return "MainMenuLevel"; }
    int GetSize() const override { return static_cast<int>(sizeof(MainMenuLevel)); }

    // Finds the buttons and the overlay, highlights start, uncovers the screen, makes the menu
    // sounds and restores the sound unless the options muted it.
    void OnStart() override;
    void OnEnd() override {}
    // Moves the highlight, shows it, and takes the entry on a confirm.
    void Update(float dt) override;

    // The overlay callbacks of the entries. Start also ends the splash screen: both go to the
    // level after the current one.
    static void StartCallback();
    static void OptionsCallback();
    static void CreditsCallback();
    // Posts the quit request: the main loop ends.
    static void QuitCallback();

    std::int32_t GetMenuIndex() const { return menuIndex; }
    bool ReadStick(std::int32_t direction) { return stick.ReadStick(direction); }
    const Sfx& GetMoveSound() const { return moveSound; }
    const Sfx& GetClickSound() const { return clickSound; }

private:
    Brackwell::Sprite* buttons[kEntryCount] = {}; // not owned: start, options, credits, quit
    Blank* overlay = nullptr;                     // not owned
    std::int32_t menuIndex = 0;
    Sfx moveSound;
    Sfx clickSound;
    MenuStick stick;
};
