#pragma once
// The level class of the six play levels "level_0" to "level_5". It uncovers the level from the
// overlay, plays the level's music in a loop and moves the HUD to the edges of the window. During
// play Escape (or Start on pad 0) opens the pause menu: resume, or quit to the main menu after a
// confirmation. Winning (the goal) or losing (a player hurt at zero health) shows the end dialog;
// then a key or A fades out to the next level or restarts this one. Pausing, winning and losing
// freeze every entity and mute the sound. The level's update runs before its layers'.

#include "Brackwell_Level.h"
#include "Sfx.h"
#include "Tambervale_MenuStick.h"

#include <cstdint>
#include <vector>

class Blank;
class Entity;

namespace Brackwell {
class GameObject;
class Sprite;
}

class GameLevel : public Brackwell::Level {
public:
    // The HUD is laid out for this window size and moved to the edges of the real one.
    static constexpr std::int32_t kLayoutWidth = 1024;
    static constexpr std::int32_t kLayoutHeight = 768;
    static constexpr std::int32_t kLeftSide = -1;
    static constexpr std::int32_t kRightSide = 1;

    GameLevel();
    ~GameLevel() override;

    static Core::Object* Create();

    const char* GetClassName() const override { return "GameLevel"; }
    int GetSize() const override { return static_cast<int>(sizeof(GameLevel)); }

    // Finds the dialogs and the overlay, uncovers the level, starts the music, anchors the HUD
    // and makes the goal's win and a player's loss reach this level.
    void OnStart() override;
    // Empties the collider registry, so that the next level starts without a collider of this
    // one, and takes the win and loss handlers back.
    void OnEnd() override;
    // The end dialog, the pause menu or the check for a pause.
    void Update(float dt) override;
    // The level, then the pause, end and menu state and the entities a pause froze.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    // After a saved game was loaded: finds the dialogs and the overlay and makes the win and
    // loss reach this level again, and plays the music unless paused. The HUD was saved where
    // it stood, so nothing is anchored again and the overlay is not faded again.
    void RestoreLoaded();

    // Freezes every active entity of the level and mutes the sound.
    void Pause();
    // Wakes the frozen entities, hides the end dialog and restores the sound (unless the options
    // muted it).
    void Resume();
    void Win();
    void Lose();

    // A new push of pad 0's left stick in `direction` (+1 up, -1 down).
    bool ReadStick(std::int32_t direction) { return stick.ReadStick(direction); }
    // Moves the object from the 1024 x 768 layout to the `side` edge (-1 left, +1 right) of the
    // renderer's display, and by half the difference in height.
    static void Anchor(Brackwell::GameObject* object, std::int32_t side);
    // The music of a level index ("level_0" is index 4); empty for any other index.
    static const char* GetMusicName(std::uint32_t levelIndex);

    // The overlay callbacks after the end dialog: the next level ("menu" after the last one), or
    // this level again.
    static void NextLevelCallback();
    static void RestartCallback();

    bool IsPaused() const { return paused; }
    bool IsWon() const { return won; }
    bool IsLost() const { return lost; }
    bool IsConfirming() const { return confirming; }
    std::int32_t GetMenuIndex() const { return menuIndex; }
    std::size_t GetFrozenCount() const { return frozenEntities.size(); }
    const Sfx& GetMusic() const { return music; }

private:
    // Shows or hides the pause background and both buttons.
    void ShowPauseMenu(bool visible);
    void ShowEndDialog(std::int32_t frame);
    void HideEndDialog();
    // The pause-menu part of Update.
    void UpdatePauseMenu();

    // Finds the dialogs and the overlay by name.
    void FindDialogs();
    void InstallHandlers();
    // The looping music of the current level (none for a level without); it starts over when
    // fromTheStart, else only when it is not playing already.
    void TakeLevelMusic(bool fromTheStart);

    bool paused = false;
    Brackwell::Sprite* endDialog = nullptr; // not owned: "pauseDialog", frame 1 won, frame 0 lost
    // Counted, so that an entity taken off its layer while frozen is never touched freed.
    std::vector<Core::Pointer<Entity>> frozenEntities;
    Brackwell::Sprite* pauseBackground = nullptr; // not owned
    Brackwell::Sprite* menuButton = nullptr;      // not owned
    Brackwell::Sprite* resumeButton = nullptr;    // not owned
    std::int32_t menuIndex = 0;
    bool lost = false;
    bool confirming = false;
    bool won = false;
    Blank* overlay = nullptr; // not owned
    MenuStick stick;
    Sfx music;
    std::vector<std::int32_t> loadedFrozen_; // ids read by Load, found again by RestoreLoaded
};
