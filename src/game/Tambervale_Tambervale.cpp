#include "Tambervale_Tambervale.h"

#include "Gui_HUD.h"
#include "Physics_Engine.h"
#include "Tambervale_GameInput.h"

Tambervale::Settings Tambervale::GetSettings() {
    Settings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.refreshRate = 60;
    settings.multisampleSamples = 0;
    settings.fullScreen = true;
    settings.vsync = true;
    return settings;
}

Core::String Tambervale::GetIconPath() { return GetDirectory() + "\\Resources\\GameIcon\\GameIcon.ico"; }

Tambervale::Tambervale(Brackwell::LevelFactory* factory, const Settings& settings, std::uint32_t startLevel)
    : Brackwell::Game(factory, settings, startLevel) {
    ApplyGameSettings();
}

Tambervale::Tambervale(Brackwell::LevelFactory* factory, const Settings& settings, std::uint32_t startLevel,
                       const Engine::ApplicationDevices& devices)
    : Brackwell::Game(factory, settings, startLevel, devices) {
    ApplyGameSettings();
}

Tambervale::~Tambervale() = default;

void Tambervale::ApplyGameSettings() {
    SetDesiredFrameRate(kFramesPerSecond);
    LockFrameRate(true);
    SetMasterVolume(kMasterVolume);
    Physics2D::PhysicsEngine::SetScale(kPhysicsScale);
    GetPhysicsEngine()->SetAccuracy(kPhysicsAccuracy);
    SetTitle(GetProductName());
    SetIcon(GetIconPath());
}

Tambervale* Tambervale::GetGame() { return dynamic_cast<Tambervale*>(Brackwell::Game::GetInstance()); }

void Tambervale::OnLevelCreated() {
    if (GUI::HUD* const hud = GUI::HUD::GetInstance()) hud->ShowCursor(false);
}

void Tambervale::OnUpdate(float /*dt*/) { GameInput::ResetButtonLatches(); }

bool Tambervale::GetContactProperties(Brackwell::GameObject* /*a*/, Brackwell::GameObject* /*b*/,
                                      float& /*restitution*/, float& /*friction*/) {
    return true;
}
