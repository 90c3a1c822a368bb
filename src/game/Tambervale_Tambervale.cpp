#include "Tambervale_Tambervale.h"

#include "AStar.h"
#include "Brackwell_Level.h"
#include "Brackwell_Sound.h"
#include "Core_Random.h"
#include "Gui_HUD.h"
#include "Physics_Engine.h"
#include "Sfx.h"
#include "Tambervale_Entity.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_GameLevel.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_PlayRecord.h"

#include <vector>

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
    // Once per game, so that no level start stalls on decoding them.
    Sfx::PreloadEffects();
    // Every level's grid has the same size: the path finder's arrays, made and first touched
    // here, are not made in the first level's start.
    AStar::PrepareForSize(GridCollider::kRows, GridCollider::kColumns);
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

void Tambervale::Load(Core::File* file) {
    Entity::TakeLoadedEntities();
    Brackwell::Game::Load(file);
    const std::vector<Core::Pointer<Entity>> loaded = Entity::TakeLoadedEntities();
    Brackwell::Level* const level = GetCurrentLevel();
    if (!WasLoadAccepted() || file->Failed() || level == nullptr) return;
    // A start may draw random numbers: the loaded sequence goes on from where it was saved.
    const std::uint32_t randomState = Core::GetRandomState();
    // The objects the level lists had started, and start again in the level's order; a copy put
    // out in the saved frame is still to be started by its layer.
    std::vector<Brackwell::GameObject*> started;
    level->GetGameObjects(started);
    // The restarted objects take back the sounds they had instead of making new ones.
    std::vector<Core::Pointer<Brackwell::Sound>> sounds;
    for (Brackwell::GameObject* const object : started) {
        if (Brackwell::Sound* const sound = dynamic_cast<Brackwell::Sound*>(object)) sounds.emplace_back(sound);
    }
    Sfx::SetLoadedSounds(std::move(sounds));
    for (Brackwell::GameObject* const object : started) {
        Entity* const entity = dynamic_cast<Entity*>(object);
        if (entity != nullptr && entity->WasLoaded()) entity->OnStart();
    }
    for (const Core::Pointer<Entity>& entity : loaded) {
        if (!entity->RestoreLoaded()) {
            Sfx::SetLoadedSounds({});
            PlayRecord::Fail(file);
            return;
        }
    }
    for (Brackwell::GameObject* const object : started) {
        if (MainCamera* const camera = dynamic_cast<MainCamera*>(object)) camera->RestoreLoaded();
    }
    if (GameLevel* const playLevel = dynamic_cast<GameLevel*>(level)) playLevel->RestoreLoaded();
    Sfx::SetLoadedSounds({});
    Core::SetRandomState(randomState);
}
