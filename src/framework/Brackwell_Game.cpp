/*
 * Runs the application's game loop. It creates the HUD, scene graph, collision, physics, sound and
 * network engines around a level factory. Update builds the current level when there is none, then
 * runs FrameStep in a fixed order: pending replay and file work, level switch, input, hooks, level
 * passes, physics, collision, network, scene update and rendering. Level requests only queue an
 * index, and SwitchLevel applies it at the start of the next step. Shutdown tears everything down
 * once, and a file-static pointer makes the most recently constructed game reachable through
 * GetInstance.
 */
#include "Brackwell_Game.h"

#include "Brackwell_GameObject.h"
#include "Brackwell_Level.h"
#include "Collision_CollisionActor.h"
#include "Collision_Engine.h"
#include "Core_Clock.h"
#include "Gui_HUD.h"
#include "Internal_FrameworkServices.h"
#include "PAL_FileSystem.h"
#include "Physics_Engine.h"
#include "Renderer_ITexture.h"
#include "Sound_Engine.h"

namespace Brackwell {

namespace {

// Set by Construct. The destructor clears it only if it still points to the game being destroyed.
Game* s_game = nullptr;

constexpr std::int32_t kSoundUpdatePeriodMs = 30;
constexpr std::int32_t kSoundDistanceModel = 2;
// Upper bound for SetMasterVolume.
constexpr float kMaximumMasterVolume = 10.0f;

} // namespace

Game::Game(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel)
    // The sound device opens on a thread while the renderer starts, for Construct's engine.
    : Engine::RenderingApplication(settings, &::Sound::SoundEngine::OpenDefaultDeviceAhead) {
    Construct(factory, settings, startLevel);
}

Game::Game(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel,
           const Engine::ApplicationDevices& devices)
    : Engine::RenderingApplication(settings, devices) {
    Construct(factory, settings, startLevel);
}

void Game::Construct(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel) {
    hud = std::make_unique<GUI::HUD>();
    s_game = this;
    levelFactory = factory;
    lastFrameTime = ReadClock();
    frameDuration = 0.0;
    sceneGraph = CORE_NEW Engine::SceneGraph(GetRenderer());
    // An out-of-range start falls back to 0. With 5 levels, a start of 7 becomes 0, and with no
    // factory the count is 0, so every start becomes 0.
    startingLevelIndex = startLevel < GetLevelsCount() ? startLevel : 0;
    currentLevelIndex = startingLevelIndex;
    if (levelFactory) levelFactory->PrepareLevel(startingLevelIndex);
    collisionEngine = std::make_unique<Collision2D::CollisionEngine>();
    physicsEngine = CORE_NEW Physics2D::PhysicsEngine;
    // The callback gets this game back as its data.
    physicsEngine->SetContactListUpdate(&Game::PhysicsContactCallback);
    physicsEngine->SetContactListUpdateData(this);
    soundEngine = std::make_unique<::Sound::SoundEngine>();
    // A machine without an audio device plays silently.
    if (soundEngine->Initialize(-1, kSoundUpdatePeriodMs)) soundEngine->SetDistanceModel(kSoundDistanceModel);
    network = std::make_unique<QorNet>();
    pendingLevelIndex = 0;
    levelSwitchPending = false;
    resolutionWidth = settings.width;
    resolutionHeight = settings.height;
    pendingFileOperation = 0;
    recording = false;
    replaying = false;
    replayIndex = 0;
}

Game::~Game() {
    // Normally Shutdown has run; a game released without it still ends its level first.
    if (!shutDown_) Shutdown();
    currentLevel = nullptr;
    sceneGraph = nullptr;
    levelFactory = nullptr;
    if (s_game == this) s_game = nullptr;
}

Game* Game::GetInstance() { return s_game; }

int Game::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Game"); }

std::uint32_t Game::GetLevelsCount() const { return levelFactory ? levelFactory->GetLevelsCount() : 0; }

// Gives every pair of objects the same restitution of 0.3 and friction of 0.5, and always reports
// that properties were set.
bool Game::GetContactProperties(GameObject*, GameObject*, float& restitution, float& friction) {
    restitution = 0.3f;
    friction = 0.5f;
    return true;
}

// ---- clock ----

void Game::SetClock(Clock clock) { clock_ = std::move(clock); }

// Update treats these values as milliseconds and divides their differences by 1000.
double Game::ReadClock() const { return clock_ ? clock_() : Core::GetTime(); }

// ---- the frame ----

bool Game::BuildCurrentLevel() {
    Level* const built = levelFactory ? levelFactory->CreateLevel(currentLevelIndex) : nullptr;
    currentLevel = built;
    // False when there is no factory or the factory returned no level.
    lastBuildSucceeded = built != nullptr;
    return lastBuildSucceeded;
}

void Game::Update() {
    if (!currentLevel) {
        // A factory that gives no level leaves the game without one: no step runs, and the
        // next frame asks again.
        if (!BuildCurrentLevel()) return;
        // OnLevelCreated runs once for the game's lifetime, on the first build here. Builds made
        // by SwitchLevel do not call it.
        if (!levelCreatedHookRan_) {
            levelCreatedHookRan_ = true;
            OnLevelCreated();
        }
        currentLevel->OnStart();
        // Restarting the clock here keeps the build time out of the first step.
        lastFrameTime = ReadClock();
    }
    // frameDuration starts at 0, so the Update that builds the first level runs no step. A 16 ms
    // gap between updates gives a dt of 0.016 s.
    const float dt = static_cast<float>(frameDuration / 1000.0);
    if (dt != 0.0f) FrameStep(dt);
    const double now = ReadClock();
    frameDuration = now - lastFrameTime;
    lastFrameTime = now;
}

void Game::FrameStep(float dt) {
    // Replay and file work, and then the queued level switch, are handled before this step reads
    // input. Requests made during the previous step therefore take effect first.
    WritePendingReplay();
    ReadPendingReplay();
    PerformPendingFileOperation();
    pendingFileOperation = 0;
    SwitchLevel();
    Input::Mouse* const mouse = GetMouse();
    Input::Keyboard* const keyboard = GetKeyboard();
    // During a replay the mouse is not polled. The keyboard still updates, and the recorded input
    // is applied after it.
    if (!replaying && mouse != nullptr) mouse->Update();
    if (keyboard != nullptr) keyboard->Update();
    if (replaying) ApplyRecordedInput(dt);
    // Accumulates game time in milliseconds, counting only frames that ran a step.
    frameClock_ += static_cast<double>(dt) * 1000.0;
    if (hud) hud->Update(dt);
    RecordInput(dt);
    OnUpdate(dt);
    // The level is held for the whole step: a hook may request a switch, never release it.
    const Core::Pointer<Level> level = currentLevel;
    if (level) {
        level->FrameUpdate(dt);
        level->UpdatePass2(dt);
        level->UpdatePass3(dt);
    }
    physicsEngine->Update(dt);
    collisionEngine->Update(dt);
    OnPostCollision(dt);
    physicsEngine->PostCollisionUpdate(dt);
    // Remote keyboards are cleared before the network update for this step.
    network->ResetRemoteKeyboards();
    network->Update(dt);
    // Keeps only the sessions that share this game's network id.
    RefreshOnlineSessions();
    // Transforms are refreshed before the scene graph updates and viewports render.
    if (level) level->RefreshTransforms();
    sceneGraph->UpdateAll(dt);
    // The back buffer is cleared only when the level asks for it and a renderer exists. The HUD is
    // drawn after the level's viewports.
    if (level && level->GetClearBackBuffer() && sceneGraph->renderer != nullptr) {
        sceneGraph->ClearBackBuffer(level->GetClearColor());
    }
    if (level) level->RenderViewports(dt);
    if (hud) hud->RenderGui();
}

// ---- level requests ----

Game::RequestResult Game::Request(std::uint32_t index) {
    // Without a factory the count is 0, so every request is invalid. A later valid request
    // replaces an earlier one that has not run yet.
    if (index >= GetLevelsCount()) return RequestInvalid;
    pendingLevelIndex = index;
    levelSwitchPending = true;
    return RequestQueued;
}

Game::RequestResult Game::GoToNextLevel() {
    if (currentLevelIndex + 1 >= GetLevelsCount()) return RequestInvalid;
    return Request(currentLevelIndex + 1);
}

Game::RequestResult Game::RestartLevel() { return Request(currentLevelIndex); }

Game::RequestResult Game::GoToLevel(const Core::String& name) {
    std::uint32_t index = 0;
    if (!levelFactory || !levelFactory->GetLevelIndex(name, index)) return RequestInvalid;
    return Request(index);
}

Game::RequestResult Game::GoToLevelIndex(std::uint32_t index) { return Request(index); }

Game::RequestResult Game::GoToPreviousLevel() {
    // Stops 0 - 1 from wrapping to the largest unsigned value.
    if (currentLevelIndex == 0) return RequestInvalid;
    return Request(currentLevelIndex - 1);
}

Game::RequestResult Game::GoToFirstLevel() {
    if (GetLevelsCount() == 0) return RequestInvalid;
    return Request(0);
}

Game::RequestResult Game::GoToLastLevel() {
    if (GetLevelsCount() == 0) return RequestInvalid;
    return Request(GetLevelsCount() - 1);
}

Game::RequestResult Game::GoToStartingLevel() { return Request(startingLevelIndex); }

// ---- switching ----

void Game::EndCurrentLevel(bool callDestroyedHook) {
    if (!currentLevel) return;
    // Holds its own reference so the level outlives the hooks and Cleanup even after currentLevel
    // is cleared.
    const Core::Pointer<Level> level = currentLevel;
    level->EndObjects();
    level->OnEnd();
    if (callDestroyedHook) OnLevelDestroyed();
    level->Cleanup();
    currentLevel = nullptr;
}

void Game::ResetEngines() {
    collisionEngine->Clear();
    physicsEngine->Reset();
    // Sound effects the next level asks for again are kept rather than decoded anew.
    soundEngine->ReleaseUnwanted();
    // Keys held across the reset count again only once released.
    if (Input::Keyboard* const keyboard = GetKeyboard()) keyboard->Reset();
    if (Input::Mouse* const mouse = GetMouse()) mouse->Reset();
    FreeCollisionAssets();
}

// Returns true when nothing is pending, and otherwise whether the requested level was built.
bool Game::SwitchLevel() {
    if (!levelSwitchPending) return true;
    // Cleared before the new level starts: a request its OnStart makes is kept for the next
    // frame instead of being lost.
    levelSwitchPending = false;
    // The ending level's textures stay until the next level is built: those it asks for again
    // (all of them when a level starts over) are found in the cache, not decoded anew.
    const std::vector<Core::Pointer<Renderer::ITexture>> heldTextures = Renderer::HoldCachedTextures();
    if (hud) hud->Reset();
    EndCurrentLevel(false);
    ResetEngines();
    const std::uint32_t previousIndex = currentLevelIndex;
    currentLevelIndex = pendingLevelIndex;
    if (levelFactory) levelFactory->Reset();
    if (network->IsNetworkGame()) network->ClearTemplates();
    // Object ids for the new level start counting again from the beginning.
    GameObject::ResetIdCounter();
    bool built = BuildCurrentLevel();
    // Trace: on level 2, a request for 3 that yields no level rebuilds 2 and returns false. A
    // failed restart of the same level has no fallback; currentLevel stays null and Update tries
    // again next frame.
    if (!built && currentLevelIndex != previousIndex) {
        // The factory gave no level: the game stays on the level it was on, built afresh.
        FreeCollisionAssets();
        collisionEngine->Clear();
        currentLevelIndex = previousIndex;
        if (levelFactory) levelFactory->Reset();
        GameObject::ResetIdCounter();
        BuildCurrentLevel();
        // Keeps reporting the failed request even if the fallback level was built.
        lastBuildSucceeded = false;
    }
    if (currentLevel) currentLevel->OnStart();
    // A networked client announces it is ready after every switch.
    if (network->IsNetworkGame() && !network->IsServer()) SendPlayerReady();
    lastFrameTime = ReadClock();
    return built;
}

// Empties the game as a switch does, but builds nothing. The next Update builds currentLevelIndex,
// runs its OnStart and calls OnLevelCreated if that has not yet run. Any queued switch is dropped.
void Game::ClearForLoad() {
    if (hud) hud->Reset();
    EndCurrentLevel(false);
    ResetEngines();
    if (levelFactory) levelFactory->Reset();
    GameObject::ResetIdCounter();
    levelSwitchPending = false;
    lastFrameTime = ReadClock();
}

void Game::RefreshOnlineSessions() {
    onlineSessions.clear();
    for (const QorBroadcast& session : network->GetKnownSessions()) {
        if (session.networkId == network->GetNetworkId()) onlineSessions.push_back(session);
    }
}

// ---- shutdown ----

void Game::Shutdown() {
    // Runs once; the destructor relies on this flag.
    if (shutDown_) return;
    shutDown_ = true;
    hud.reset();
    // The HUD and network stop before the level ends with its destroyed hook, and the engines are
    // released only after that.
    if (network) network->Shutdown();
    EndCurrentLevel(true);
    FreeCollisionAssets();
    levelFactory = nullptr;
    network.reset();
    soundEngine.reset();
    physicsEngine = nullptr;
    collisionEngine.reset();
    replayRecords.clear();
    pendingReplayWrite_ = PendingReplayWrite();
    Internal::ReleaseScriptAndManagedObjects(script, managedObjects, managedObjectNames);
}

// ---- properties ----

void Game::SetMasterVolume(float volume) {
    // Clamps to [0, 10]: 12 becomes 10 and -1 becomes 0. With no sound engine, nothing is stored.
    if (volume > kMaximumMasterVolume) volume = kMaximumMasterVolume;
    if (volume < 0.0f) volume = 0.0f;
    if (soundEngine) soundEngine->SetMasterGain(volume);
}

// Reports 0 once Shutdown has released the sound engine.
float Game::GetMasterVolume() const { return soundEngine ? soundEngine->GetMasterGain() : 0.0f; }

void Game::SetTitle(const Core::String& title) {
    // The stored title is what GetTitle returns, whether or not a window exists.
    title_ = title;
    if (Engine::RenderingWindow* const window = GetRenderingWindow()) window->SetTitle(title.c_str());
}

Core::String Game::GetTitle() const { return title_; }

void Game::SetIcon(const Core::String& path) {
    iconPath_ = path;
    if (Engine::RenderingWindow* const window = GetRenderingWindow()) window->SetIcon(path.c_str());
}

Core::String Game::GetIcon() const { return iconPath_; }

Core::String Game::GetDirectory() { return Core::String(PAL::GetExecutableDirectory()); }

Core::String Game::GetExecutableName() { return Core::String(PAL::GetExecutableName()); }

Core::String Game::StripExeExtension(const Core::String& name) {
    if (!name.EndsWith(".exe")) return name;
    // Removes the four characters of ".exe", so "game.exe" becomes "game".
    return name.Substring(0, name.Length() - 4u);
}

Core::String Game::GetExecutableNameNoExtension() { return StripExeExtension(GetExecutableName()); }

// ---- managed objects ----

void Game::AddManagedObject(Core::Object* object, const Core::String& name) {
    // Names are kept in a parallel vector at the same index, and Shutdown releases both vectors
    // together.
    managedObjects.push_back(object);
    managedObjectNames.push_back(name);
}

} // namespace Brackwell
