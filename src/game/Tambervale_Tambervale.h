#pragma once
// The game: the framework's game with Tambervale's fixed settings and its few hooks. It runs at
// a locked 60 frames per second in a 1280 x 720 window (full screen where the display allows
// it), titled "Tambervale", and starts at the splash screen. Every setting is compiled in.

#include "Brackwell_Game.h"

#include <cstdint>

class Tambervale : public Brackwell::Game {
public:
    // The level the game starts at ("splash").
    static constexpr std::uint32_t kStartLevel = 2;
    static constexpr double kFramesPerSecond = 60.0;
    static constexpr float kMasterVolume = 1.0f;
    static constexpr float kPhysicsScale = 15.0f;
    static constexpr unsigned kPhysicsAccuracy = 150;

    // 1280 x 720, 60 Hz, no multisampling, full screen, vsync.
    static Settings GetSettings();
    // The window's title.
    static const char* GetProductName() { return "Tambervale"; }
    // <program directory>\Resources\GameIcon\GameIcon.ico
    static Core::String GetIconPath();

    // The framework game (window, devices, renderer, engines), then the game's settings: the
    // locked frame rate, master volume, physics scale and accuracy, title and icon. A missing or
    // unreadable icon leaves the window without one.
    Tambervale(Brackwell::LevelFactory* factory, const Settings& settings, std::uint32_t startLevel);
    // The same without a window, over the given renderer and input devices.
    Tambervale(Brackwell::LevelFactory* factory, const Settings& settings, std::uint32_t startLevel,
               const Engine::ApplicationDevices& devices);
    ~Tambervale() override;

    // The running game as Tambervale; null when there is none or it is another game.
    static Tambervale* GetGame();

    // After the first level was built: the game draws its own cursor-free screens.
    void OnLevelCreated() override;
    // Every frame step before the level update: gamepad buttons let go become pressable again.
    void OnUpdate(float dt) override;
    // The framework's saved game; then, once it was taken, every entity that had started starts
    // again (components, colliders, slots and links) and gets its play record back, and the play
    // level finds its dialogs and handlers again. A record that does not read fails the load.
    void Load(Core::File* file) override;
    // Every contact is accepted with the values the bridge preset.
    bool GetContactProperties(Brackwell::GameObject* a, Brackwell::GameObject* b, float& restitution,
                              float& friction) override;

private:
    void ApplyGameSettings();
};
