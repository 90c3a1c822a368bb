#pragma once
// The framework's application object: it owns the engines (collision, physics, sound, network
// session), the GUI manager, the scene graph, the level factory and the current level, and runs
// one frame of the framework from the main loop. A game derives from it and overrides the hooks.
//
// Exactly one game exists per process (GetInstance). A game can be built without a window for
// tests: the headless constructor takes the renderer and the input devices, and the millisecond
// clock the frame step reads can be replaced (SetClock).

#include "Brackwell_LevelFactory.h"
#include "Brackwell_Network.h"
#include "Core_String.h"
#include "Engine_RenderingApplication.h"
#include "Engine_SceneGraph.h"
#include "Input_KeyRecord.h"
#include "Input_Mouse.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class LuaScript;

namespace Collision2D {
class CollisionActor;
class CollisionEngine;
}

namespace GUI {
class HUD;
}

namespace Physics2D {
class PhysicsEngine;
}

namespace Sound {
class SoundEngine;
}

namespace Brackwell {

class GameObject;
class Level;
class NetMessage;

// One recorded frame of input of a replay.
struct ReplayFrame {
    bool keyboardChanged = false;
    bool mouseChanged = false;
    Input::MouseEventRecord mouseRecord;
    std::vector<unsigned char> keys;            // virtual-key codes as the keyboard lists them, when
                                                // it changed (the replay file holds key indices)
    std::vector<Input::KeyRecord> keyRecords;
    std::vector<unsigned char> buttons;         // mouse buttons, when the mouse changed
    std::vector<Input::KeyRecord> buttonRecords;
    float dt = 0.0f;                            // seconds
};

class Game : public Engine::RenderingApplication {
public:
    using Settings = Engine::ApplicationSettings;
    // The millisecond clock of the frame step.
    using Clock = std::function<double()>;

    // What a level-switch request did.
    enum RequestResult {
        RequestQueued = 0,      // the switch runs at the start of the next frame step
        RequestInvalid = 1,     // no such level: nothing changed
    };

    // Opens the window, the input devices and the renderer, then builds the engines. A start
    // index not below the factory's level count starts at 0.
    Game(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel);
    // The same without a window, over the given renderer and input devices.
    Game(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel,
         const Engine::ApplicationDevices& devices);
    ~Game() override;

    // The one game; null before construction and after destruction.
    static Game* GetInstance();

    // ---- Core::Object ----
    LuaScript* GetScript() override { return script; }
    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;

    // ---- the application's frame ----
    // One frame of the framework: builds the level when none exists, then runs the frame step
    // with the previous frame's duration (none when it was 0 ms).
    void Update() override;
    // Ends the level, frees the engines and the managed objects; called once after the loop.
    void Shutdown() override;

    // ---- hooks for the game ----
    // After the first level was built by the first Update.
    virtual void OnLevelCreated() {}
    // Once, during Shutdown.
    virtual void OnLevelDestroyed() {}
    // Every frame step before the level update (dt in seconds).
    virtual void OnUpdate(float /*dt*/) {}
    // Bounce and friction of a physics contact between two objects; true to make the contact.
    virtual bool GetContactProperties(GameObject* a, GameObject* b, float& restitution, float& friction);
    // After collision detection, before the physics post-collision step.
    virtual void OnPostCollision(float /*dt*/) {}
    // Network session events (raised while a session runs).
    virtual bool OnPlayerJoinRequest(QorPlayer* /*player*/) { return true; }
    virtual void OnJoinReply(std::int32_t /*code*/) {}
    virtual void OnSessionJoined() {}
    virtual void OnSessionHosted() {}
    virtual void OnSessionEnded() {}
    virtual void OnPlayerJoined(QorPlayer* /*player*/) {}
    virtual void OnPlayerLeft(QorPlayer* /*player*/) {}
    virtual void OnTextMessage(QorPlayer* /*player*/, const Core::String& /*text*/) {}
    virtual void OnDataMessage(QorPlayer* /*player*/, std::int32_t /*value*/, std::uint32_t /*size*/,
                               const unsigned char* /*bytes*/) {}

    // ---- accessors (no counted reference taken) ----
    Level* GetCurrentLevel() const { return currentLevel.Get(); }
    std::uint32_t GetCurrentLevelIndex() const { return currentLevelIndex; }
    std::uint32_t GetStartingLevelIndex() const { return startingLevelIndex; }
    std::uint32_t GetLevelsCount() const;
    LevelFactory* GetLevelFactory() const { return levelFactory.Get(); }
    Collision2D::CollisionEngine* GetCollisionEngine() const { return collisionEngine.get(); }
    Physics2D::PhysicsEngine* GetPhysicsEngine() const { return physicsEngine.Get(); }
    ::Sound::SoundEngine* GetSoundEngine() const { return soundEngine.get(); }
    QorNet* GetNetworkEngine() const { return network.get(); }
    Engine::SceneGraph* GetSceneGraph() const { return sceneGraph.Get(); }
    GUI::HUD* GetHUD() const { return hud.get(); }
    std::int32_t GetResolutionWidth() const { return resolutionWidth; }
    std::int32_t GetResolutionHeight() const { return resolutionHeight; }

    // Clamped to 0..10, then given to the sound engine as its master gain.
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;

    // The window's title and icon (kept here as well, so a game without a window answers too).
    void SetTitle(const Core::String& title);
    Core::String GetTitle() const;
    void SetIcon(const Core::String& path);
    Core::String GetIcon() const;

    // The executable's folder without a trailing backslash; every resource path is this
    // followed by a literal starting with a backslash.
    static Core::String GetDirectory();
    static Core::String GetExecutableName();
    // The name without a trailing ".exe" (exact, case-sensitive).
    static Core::String GetExecutableNameNoExtension();
    static Core::String StripExeExtension(const Core::String& name);

    // ---- level requests: each only records a switch that runs at the next frame step; the last
    // request of a frame wins ----
    RequestResult GoToNextLevel();
    RequestResult RestartLevel();
    RequestResult GoToLevel(const Core::String& name);
    RequestResult GoToLevelIndex(std::uint32_t index);
    RequestResult GoToPreviousLevel();
    RequestResult GoToFirstLevel();
    RequestResult GoToLastLevel();
    RequestResult GoToStartingLevel();
    bool IsLevelSwitchPending() const { return levelSwitchPending; }
    std::uint32_t GetPendingLevelIndex() const { return pendingLevelIndex; }
    // False when the last level build (first level or switch) got no level from the factory.
    bool LastLevelBuildSucceeded() const { return lastBuildSucceeded; }

    // ---- the frame step and its parts ----
    void FrameStep(float dt);
    // Performs a pending switch. False when the factory gave no level for the requested index
    // (the game then rebuilds the level it was on).
    bool SwitchLevel();
    // The teardown before a saved game is loaded.
    void ClearForLoad();
    void RefreshOnlineSessions();
    const std::vector<QorBroadcast>& GetOnlineSessions() const { return onlineSessions; }

    // ---- saved games and replays ----
    // Every file lives in the saves folder ("\Saves" beside the executable, created when
    // missing) under a plain name: no separator, no "..", nothing that could leave the folder.
    // The requests only record what to do; the frame step carries it out at its start, before
    // input is sampled, and GetLastFileOperationResult tells how it went. In a network game no
    // file is written or read.
    enum FileRequestResult {
        FileRequestQueued = 0,   // runs at the start of the next frame step
        FileRequestRefused = 1,  // a network game, or not possible in the current replay state
        FileRequestBadName = 2,  // not a plain file name: nothing changed
    };
    enum FileOperationResult {
        FileOperationNone = 0,
        FileOperationSucceeded = 1,
        FileOperationOpenFailed = 2,  // missing file or folder that cannot be written
        FileOperationCorrupt = 3,     // cut short, hostile or of the wrong kind: the game is as it was
        FileOperationWriteFailed = 4,
    };
    FileRequestResult Save(const Core::String& name);
    FileRequestResult Load(const Core::String& name);
    // Saves the starting state as name + "_gameSaved" and records the input of every frame from
    // the next frame step on.
    FileRequestResult ReplayRecordingStart(const Core::String& name);
    // Writes the recorded frames to name + "_replayData" at the next frame step.
    FileRequestResult ReplayRecordingStop();
    // Writes a recording in progress, saves the running state as "gameSaved_OnReplayStart",
    // loads the replay's starting state and plays its frames; the running state returns when
    // the replay ends.
    FileRequestResult ReplayStart(const Core::String& name);
    FileRequestResult ReplayStop();
    // The files of the saves folder in listing order: replays by name (files ending, in any
    // case, with "_replayData", without that ending) and saved games (the other files that are
    // not a replay's starting state).
    std::vector<Core::String> GetSavedGameNames() const;
    std::vector<Core::String> GetReplayNames() const;
    FileOperationResult GetLastFileOperationResult() const { return lastFileResult_; }
    bool IsRecording() const { return recording; }
    bool IsReplaying() const { return replaying; }
    const std::vector<ReplayFrame>& GetReplayFrames() const { return replayRecords; }
    static bool IsPlainSaveName(const Core::String& name);
    // The saves folder in the engine's form; tests point it elsewhere.
    Core::String GetSavesFolder() const;
    void SetSavesFolder(const Core::String& folder) { savesFolder_ = folder; }
    // Game time in ms: the sum of every frame step's dt (the recorded dt while a replay plays).
    // Saved games keep it, so timers that read it replay exactly.
    double GetFrameClock() const { return frameClock_; }
    // The replay file: an int32 count, then one entry per frame.
    static void WriteReplayFrames(Core::File* file, const std::vector<ReplayFrame>& frames);
    // False, appending nothing, for a stream that is cut short or holds impossible counts or dt.
    static bool ReadReplayFrames(Core::File* file, std::vector<ReplayFrame>& frames);
    // The work of a save and a load, at once. A load reads the whole file before it touches the
    // game; when the file turns out corrupt every object it made is freed and the running game
    // is restored from a copy taken just before.
    FileOperationResult SaveGameToFile(const Core::String& path);
    FileOperationResult LoadGameFromFile(const Core::String& path);
    FileOperationResult LoadGameFromStream(Core::File* file);
    // ---- network sessions (the script methods call these) ----
    // Ends any session and starts one as a client listening for announced sessions; the id is
    // what this game's sessions announce. False when the session cannot start.
    bool NetworkStart(const Core::String& networkId);
    // Ends the session started before (false when there was none) and hosts a new one.
    bool HostNetworkGame(const Core::String& sessionName, const Core::String& playerName, const Core::String& password,
                         std::int32_t maxPlayers);
    // Joins the announced session (a record of GetOnlineSessions).
    bool JoinNetworkGame(const Core::String& playerName, const QorBroadcast& session, const Core::String& password);
    bool NetworkShutdown();
    std::uint32_t GetOnlineSessionsCount() const { return static_cast<std::uint32_t>(onlineSessions.size()); }
    // A copy of the session record at that index; false past the end.
    bool GetOnlineSession(std::uint32_t index, QorBroadcast& out) const;
    // The UDP port sessions are announced on (3000); a test moves it off the shared one.
    void SetNetworkDiscoveryPort(std::uint16_t port) { networkDiscoveryPort = port; }
    std::uint16_t GetNetworkDiscoveryPort() const { return networkDiscoveryPort; }

    // ---- collision assets (actors owned by the game, built by the factory before each level) ----
    // The game takes ownership of the actor (null is ignored); the list's order is the order of
    // the actor indices the level's sprites name.
    void AddCollisionAssets(Collision2D::CollisionActor* actor);
    // Releases every actor with its animations and frames, once, and empties the list.
    void FreeCollisionAssets();
    const std::list<Collision2D::CollisionActor*>& GetCollisionAssets() const { return collisionAssets; }
    std::list<Collision2D::CollisionActor*> GetCollisionAssetsList() const;

    // ---- the contact bridge ----
    // The physics engine's contact-list callback (data: the game): for every body whose game
    // object has collision results, each intersected point of its contacts with other objects'
    // circles and segments, then with static segments and circles, becomes a physics contact,
    // restitution 0.3 and friction 0.5 unless GetContactProperties changes them or refuses it.
    static void PhysicsContactCallback(Physics2D::PhysicsEngine* engine, void* data);
    // Set by the game's GetContactProperties to attach the contact it is deciding to the static
    // body instead of the other object's; cleared before each contact.
    static void SetOneWayCollision(bool oneWay);
    static bool GetOneWayCollision();

    // ---- network events ----
    // The network session's event receiver: calls the game hook the event's kind names and
    // answers the hook's verdict for a join request, true for the other events. False, calling
    // nothing, without a game or while no session is started, and for a record of the wrong
    // type.
    static bool OnNetworkEvent(NetMessage* message);

    // ---- objects handed over by scripts ----
    void AddManagedObject(Core::Object* object, const Core::String& name);

    // ---- test seams ----
    // Replaces the millisecond clock; an empty clock restores Core::GetTime.
    void SetClock(Clock clock);
    double ReadClock() const;
    double GetFrameDuration() const { return frameDuration; }

protected:
    // Whether the last Load took the saved game (a derived game reads its own part after it).
    bool WasLoadAccepted() const { return loadAccepted_; }
    // The parts of the frame step that saved games, replays and the network fill in.
    void WritePendingReplay();
    void ReadPendingReplay();
    void PerformPendingFileOperation();
    void ApplyRecordedInput(float& dt);
    void RecordInput(float dt);
    void SendPlayerReady();

    LuaScript* script = nullptr;
    std::vector<Core::Pointer<Core::Object>> managedObjects;
    std::vector<Core::String> managedObjectNames;
    Core::Pointer<LevelFactory> levelFactory;
    std::vector<QorBroadcast> onlineSessions;
    std::uint16_t networkDiscoveryPort = 3000;
    Core::Pointer<Engine::SceneGraph> sceneGraph;
    std::unique_ptr<Collision2D::CollisionEngine> collisionEngine;
    Core::Pointer<Physics2D::PhysicsEngine> physicsEngine;
    std::unique_ptr<::Sound::SoundEngine> soundEngine;
    std::unique_ptr<QorNet> network;
    Core::Pointer<Level> currentLevel;
    double lastFrameTime = 0.0;   // ms
    double frameDuration = 0.0;   // ms
    std::int32_t resolutionWidth = 0;
    std::int32_t resolutionHeight = 0;
    std::uint32_t currentLevelIndex = 0;
    std::uint32_t startingLevelIndex = 0;
    std::uint32_t pendingLevelIndex = 0;
    bool levelSwitchPending = false;
    // 0 none, 1 save, 2 load, 4 start replay (a replay file waits in pendingReplayWrite_, so a
    // later request of the same frame cannot drop the recorded frames).
    std::int32_t pendingFileOperation = 0;
    Core::String savePath;
    Core::String loadPath;
    std::list<Collision2D::CollisionActor*> collisionAssets;
    bool recording = false;
    bool replaying = false;
    std::vector<ReplayFrame> replayRecords;
    Core::String replayPath;      // the name of the recording in progress
    Core::String replayDataPath_; // the frames file of the replay being started
    std::int32_t replayIndex = 0;
    std::unique_ptr<GUI::HUD> hud;

private:
    void Construct(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel);
    RequestResult Request(std::uint32_t index);
    // Builds the level of currentLevelIndex through the factory; false (no level) when it gives
    // none.
    bool BuildCurrentLevel();
    // Ends and releases the current level (EndObjects, OnEnd, Cleanup).
    void EndCurrentLevel(bool callDestroyedHook);
    // The engine and input resets shared by a switch and the teardown before a load.
    void ResetEngines();

    // Game::Load's checks: false when the stream held something a running game cannot take.
    bool ReadSavedGame(Core::File* file);
    // A file in the saves folder.
    Core::String SavesPath(const Core::String& name) const;
    // Recorded frames waiting to be written at the next frame step (path empty: none).
    struct PendingReplayWrite {
        Core::String path;
        std::vector<ReplayFrame> frames;
    };

    Clock clock_;
    Core::String savesFolder_;
    PendingReplayWrite pendingReplayWrite_;
    FileOperationResult lastFileResult_ = FileOperationNone;
    bool loadAccepted_ = false;
    double frameClock_ = 0.0; // ms
    Core::String title_;
    Core::String iconPath_;
    bool lastBuildSucceeded = true;
    bool levelCreatedHookRan_ = false;
    bool shutDown_ = false;
};

} // namespace Brackwell
