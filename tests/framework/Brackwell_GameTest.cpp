// The game object: construction, the frame and its step order, level requests and switching.

#include "Brackwell_Camera.h"
#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Viewport.h"
#include "FrameworkHarness.h"
#include "FrameworkTestObjects.h"
#include "Physics_Engine.h"
#include "Physics_MassProperties.h"
#include "Physics_RigidBody.h"
#include "Sound_Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using FrameworkTest::FrameworkHarness;
using FrameworkTest::LoggingGame;
using FrameworkTest::LoggingLevel;
using FrameworkTest::LoggingObject;
using FrameworkTest::Log;

// Drives a real Game through FrameworkHarness one frame at a time, using the harness clock,
// keyboard and mouse and a level factory whose builder each test replaces, then reads the order of
// events from a Log. Logging levels, objects, a renderer, a viewport and free callbacks push named
// entries, so one test can check the full step order of a frame. Squeeze folds repeats that come
// from a device being sampled more than once, and Count tallies a single entry. The two key
// constants pair the value the harness keyboard holds with the value the engine keyboard is
// queried with.
constexpr int kVirtualKeyA = 0x41;
constexpr int kEngineKeyA = 53;

// Consecutive equal entries once (a device may be read more than once per sampling).
Log Squeeze(const Log& log) {
    Log out;
    for (const std::string& entry : log) {
        // An entry is kept only when it differs from the last one kept, so A A B A becomes A B A.
        if (out.empty() || out.back() != entry) out.push_back(entry);
    }
    return out;
}

std::size_t Count(const Log& log, const std::string& entry) {
    // Counts exact matches anywhere in the log.
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), entry));
}

// A logging level with one layer holding one logging object named "obj".
Brackwell::Level* LevelWithOneObject(Log* log) {
    // A fresh level is built on each call, so after a switch the new level has its own object
    // named obj.
    LoggingLevel* const level = new LoggingLevel(log);
    Brackwell::Layer* const layer = new Brackwell::Layer(0.0f);
    level->AddLayer(layer);
    layer->AddGameObject(new LoggingObject(log, "obj"));
    return level;
}

TEST(GameTest, ConstructionBuildsTheEnginesAndNoLevel) {
    FrameworkHarness harness({"a", "b"});
    Brackwell::Game& game = harness.Start(2); // equal to the count: starts at 0
    // The game registers itself as the single instance when it is built.
    EXPECT_EQ(Brackwell::Game::GetInstance(), &game);
    EXPECT_EQ(game.GetStartingLevelIndex(), 0u);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 0u);
    EXPECT_EQ(game.GetCurrentLevel(), nullptr);
    EXPECT_NE(game.GetCollisionEngine(), nullptr);
    EXPECT_NE(game.GetPhysicsEngine(), nullptr);
    EXPECT_NE(game.GetSoundEngine(), nullptr);
    EXPECT_NE(game.GetNetworkEngine(), nullptr);
    EXPECT_FALSE(game.GetNetworkEngine()->IsNetworkGame());
    EXPECT_NE(game.GetHUD(), nullptr);
    EXPECT_EQ(game.GetRenderingWindow(), nullptr);
    EXPECT_EQ(game.GetResolutionWidth(), 1280);
    EXPECT_EQ(game.GetResolutionHeight(), 720);
    // No level is built at construction: created stays empty until the first frame.
    EXPECT_TRUE(harness.factory->created.empty());
    // The factory heard of the level to come once, before the sound engine started.
    EXPECT_EQ(harness.factory->prepared, std::vector<std::uint32_t>{0u});
    EXPECT_FALSE(harness.factory->preparedWithSound);
    // Running frames builds the level without announcing it to the factory again, so prepared
    // still has one entry.
    harness.RunFrames(2);
    EXPECT_EQ(harness.factory->prepared.size(), 1u);
}

TEST(GameTest, MasterVolumeIsClampedToZeroToTen) {
    FrameworkHarness harness;
    Brackwell::Game& game = harness.Start(0);
    const struct {
        float given;
        float kept;
    } cases[] = {{12.0f, 10.0f}, {-1.0f, 0.0f}, {0.5f, 0.5f}, {10.0f, 10.0f}};
    // Values above 10 become 10 and values below 0 become 0, while values inside the range,
    // including 10 itself, are kept.
    for (const auto& c : cases) {
        game.SetMasterVolume(c.given);
        EXPECT_FLOAT_EQ(game.GetMasterVolume(), c.kept) << c.given;
    }
}

TEST(GameTest, ExecutableNameLosesOnlyALowerCaseExe) {
    // Only the exact lower-case suffix is removed; the upper-case form and a name with no suffix
    // pass through unchanged.
    EXPECT_EQ(Brackwell::Game::StripExeExtension("Tambervale.exe"), Core::String("Tambervale"));
    EXPECT_EQ(Brackwell::Game::StripExeExtension("Tambervale.EXE"), Core::String("Tambervale.EXE"));
    EXPECT_EQ(Brackwell::Game::StripExeExtension("tambervale"), Core::String("tambervale"));
    EXPECT_FALSE(Brackwell::Game::GetDirectory().empty());
}

TEST(GameTest, TitleAndIconAreKeptWithoutAWindow) {
    FrameworkHarness harness;
    Brackwell::Game& game = harness.Start(0);
    // Without a rendering window, both values are only stored and read back as given.
    game.SetTitle("Tambervale");
    game.SetIcon("\\Resources\\GameIcon\\GameIcon.ico");
    EXPECT_EQ(game.GetTitle(), Core::String("Tambervale"));
    EXPECT_EQ(game.GetIcon(), Core::String("\\Resources\\GameIcon\\GameIcon.ico"));
}

TEST(GameTest, TheFirstUpdateBuildsTheLevelAndRunsNoStep) {
    FrameworkHarness harness;
    // Starting index 1 is passed to the builder, which names the level from it.
    LoggingGame& game = harness.Start<LoggingGame>(1);
    Log& log = game.log;
    harness.factory->builder = [&log](std::uint32_t index) {
        Brackwell::Level* const level = new LoggingLevel(&log);
        level->SetName(index == 1 ? "level_1" : "other");
        return level;
    };
    // The first frame only creates the level and starts it: OnLevelCreated, then the level's
    // OnStart, with no update.
    harness.RunFrames(1);
    ASSERT_NE(game.GetCurrentLevel(), nullptr);
    EXPECT_EQ(game.GetCurrentLevel()->GetName(), Core::String("level_1"));
    EXPECT_EQ(log, (Log{"game.OnLevelCreated", "level.OnStart"}));
    log.clear();
    // The second frame is the first step, with one game update and one level update.
    harness.RunFrames(1);
    EXPECT_EQ(Count(log, "game.OnUpdate"), 1u);
    EXPECT_EQ(Count(log, "level.Update"), 1u);
    // Across both frames the factory was asked for level 1 exactly once.
    EXPECT_EQ(harness.factory->created, (std::vector<std::uint32_t>{1}));
}

TEST(GameTest, AZeroMillisecondFrameRunsNoStep) {
    FrameworkHarness harness;
    LoggingGame& game = harness.Start<LoggingGame>(0);
    harness.RunFrames(2);
    // From here the clock moves only when the test moves it.
    harness.clock.advancePerRead = 0.0;
    game.log.clear();
    harness.RunFrames(1); // measured the 16 ms before the stop: steps
    EXPECT_EQ(Count(game.log, "game.OnUpdate"), 1u);
    // The first still measures the clock's last move; then 0 ms frames: no input, no update,
    // no rendering.
    harness.RunFrames(3);
    // Two updates in all: the one above and the first of these three frames.
    EXPECT_EQ(Count(game.log, "game.OnUpdate"), 2u);
    // After a manual 5 ms move, the next frame measures it and steps; the frame after measures 0
    // and does not.
    harness.clock.now += 5.0;
    harness.RunFrames(1);
    harness.RunFrames(1);
    EXPECT_EQ(Count(game.log, "game.OnUpdate"), 3u);
}

TEST(GameTest, TheStepDeltaIsThePreviousFrameInSeconds) {
    FrameworkHarness harness;
    LoggingGame& game = harness.Start<LoggingGame>(0);
    std::vector<float> dts;
    // Records the dt that each game update receives.
    game.onUpdate = [&dts](float dt) { dts.push_back(dt); };
    // The first frame builds the level and runs no step, so no dt is recorded yet.
    harness.RunFrames(1);
    harness.clock.advancePerRead = 0.0;
    harness.clock.now += 24.0; // the second frame lasts 40 ms since the first one's end
    harness.RunFrames(1);
    // Frame two steps with the 16 ms that frame one took; frame three steps with the 40 ms of
    // frame two, 16 ms of reads before the stop plus the 24 added.
    harness.RunFrames(1);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_FLOAT_EQ(dts[0], 0.016f);
    EXPECT_FLOAT_EQ(dts[1], 0.040f);
}

// Logs the physics engine's contact pass.
Log* s_contactLog = nullptr;
// Plain functions, because the physics engine takes bare callbacks; they write through the
// file-level log pointer that the test sets.
void LogContacts(Physics2D::PhysicsEngine*, void*) { s_contactLog->push_back("physics.Contacts"); }
void LogPose(Physics2D::RigidBody*, void*) { s_contactLog->push_back("physics.Move"); }

class LoggingRenderer : public EngineTest::RecordingRenderer {
public:
    // Recording is off, so only the clear is logged, and its color is kept for the check at the
    // end.
    explicit LoggingRenderer(Log* log) : EngineTest::RecordingRenderer(1280, 720), log_(log) { recording = false; }
    void ClearColorBuffer(const Math::Color& color) override {
        log_->push_back("render.Clear");
        cleared = color;
    }
    Math::Color cleared;

private:
    Log* log_;
};

class LoggingViewport : public Brackwell::Viewport {
public:
    explicit LoggingViewport(Log* log) : Brackwell::Viewport(0, 0, 1280, 720), log_(log) {}
    // Logs, then renders as the base viewport does.
    void Render(float dt) override {
        log_->push_back("viewport.Render");
        Brackwell::Viewport::Render(dt);
    }

private:
    Log* log_;
};

// What the scene-graph update sees of the object's node: the z that its Update asked for.
Log* s_sceneLog = nullptr;
void LogSceneUpdate(Core::Pointer<Engine::Node> node, float) {
    // The probe's parent is the object's node, read as a transformation group; entry 14 of its
    // local matrix carries the z order that the object's Update set from its update count.
    auto* const group = static_cast<Engine::TransformationGroup*>(node->parent);
    s_sceneLog->push_back("scene.Update z=" + std::to_string(static_cast<int>(group->GetLocalMatrix().m[14])));
}

TEST(GameTest, TheFrameStepRunsItsPartsInOrder) {
    Log log; // outlives the harness, whose shutdown still logs
    FrameworkHarness harness;
    s_contactLog = &log;
    s_sceneLog = &log;
    // Set before Start, so the game is built with the logging renderer.
    harness.devices.renderer = new LoggingRenderer(&log);
    LoggingGame& game = harness.Start<LoggingGame>(0);
    harness.keys->onRead = [&log] { log.push_back("keyboard.Sample"); };
    harness.mouse->onRead = [&log] { log.push_back("mouse.Sample"); };
    game.onUpdate = [&log](float) { log.push_back("game.OnUpdate"); };
    game.onPostCollision = [&log] { log.push_back("game.OnPostCollision"); };
    // Replaces the contact callback; the game's own is put back at the end of the test.
    game.GetPhysicsEngine()->SetContactListUpdate(&LogContacts);
    harness.factory->builder = [&log](std::uint32_t) {
        LoggingLevel* const level = new LoggingLevel(&log);
        level->SetClearBackBuffer(true);
        level->SetClearColor(Math::Color(0.25f, 0.5f, 0.75f, 1.0f));
        Brackwell::Layer* const layer = new Brackwell::Layer(0.0f);
        level->AddLayer(layer);
        LoggingObject* const object = new LoggingObject(&log, "obj");
        // Each update sets the z order to the update count, so the scene pass shows z=1, then z=2,
        // only if it runs after the object's update.
        object->onUpdate = [](LoggingObject& self, float) { self.SetZOrder(static_cast<float>(self.updates)); };
        Core::Pointer<Engine::Node> probe = new Engine::Node;
        probe->updateCallback = &LogSceneUpdate;
        object->GetNode()->AddChild(probe);
        layer->AddGameObject(object);
        Brackwell::Camera* const camera = new Brackwell::Camera(45.0f);
        layer->AddGameObject(camera);
        LoggingViewport* const viewport = new LoggingViewport(&log);
        viewport->SetCamera(camera);
        level->AddViewport(viewport);
        return level;
    };
    harness.RunFrames(1);
    // A body added after the first frame, with LogPose as its pose callback, puts the physics move
    // into the logged order.
    const Core::Pointer<Physics2D::RigidBody> body = new Physics2D::RigidBody(
        Physics2D::MassProperties(1.0f, 1.0f, Math::Point2D()), 0, &LogPose, nullptr, nullptr);
    game.GetPhysicsEngine()->AddRigidBody(body);
    log.clear();
    // Two frames: the first step brings the object in, and the second runs it again without
    // OnStart.
    harness.RunFrames(2);
    const Log expected = {
        // frame 2: the objects enter at the level's first update
        "mouse.Sample", "keyboard.Sample", "game.OnUpdate", "level.Update", "obj.OnStart", "obj.Update", "obj.Pass2",
        "obj.Pass3", "physics.Move", "game.OnPostCollision", "physics.Contacts", "scene.Update z=1", "render.Clear",
        "viewport.Render",
        // frame 3
        "mouse.Sample", "keyboard.Sample", "game.OnUpdate", "level.Update", "obj.Update", "obj.Pass2", "obj.Pass3",
        "physics.Move", "game.OnPostCollision", "physics.Contacts", "scene.Update z=2", "render.Clear",
        "viewport.Render"};
    // Squeeze folds repeated device samples, so each sample appears once per frame.
    EXPECT_EQ(Squeeze(log), expected);
    // The renderer was cleared with the level's clear color.
    EXPECT_EQ(static_cast<LoggingRenderer*>(harness.devices.renderer.Get())->cleared, Math::Color(0.25f, 0.5f, 0.75f, 1.0f));
    // Restores the game's own contact callback.
    game.GetPhysicsEngine()->SetContactListUpdate(&Brackwell::Game::PhysicsContactCallback);
}

TEST(GameTest, TheListenerFollowsTheActiveCamera) {
    FrameworkHarness harness;
    Brackwell::Camera* camera = nullptr;
    harness.factory->builder = [&camera](std::uint32_t) {
        Brackwell::Level* const level = new Brackwell::Level;
        // The layer's z of -3 becomes the listener's z, and the camera's x and y give the rest.
        Brackwell::Layer* const layer = new Brackwell::Layer(-3.0f);
        level->AddLayer(layer);
        camera = new Brackwell::Camera(45.0f);
        camera->SetPositionXY(12.0f, -7.0f);
        layer->AddGameObject(camera);
        return level;
    };
    Brackwell::Game& game = harness.Start(0);
    // Two frames: one builds the level, and the step after it makes the camera the active
    // listener.
    harness.RunFrames(2);
    ASSERT_TRUE(camera->IsActiveListener());
    const Sound::Vector3& at = game.GetSoundEngine()->GetListenerPosition();
    EXPECT_FLOAT_EQ(at.x, 12.0f);
    EXPECT_FLOAT_EQ(at.y, -7.0f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
}

// ---- level requests and switching ----

TEST(GameTest, RequestsRecordOnlyValidIndices) {
    FrameworkHarness harness({"splash", "menu", "level_0"});
    // The game starts on the last of three levels.
    Brackwell::Game& game = harness.Start(2);
    harness.RunFrames(1);
    using R = Brackwell::Game;
    EXPECT_EQ(game.GoToNextLevel(), R::RequestInvalid); // on the last level
    EXPECT_EQ(game.GoToLevel("nowhere"), R::RequestInvalid);
    EXPECT_EQ(game.GoToLevelIndex(3), R::RequestInvalid);
    EXPECT_FALSE(game.IsLevelSwitchPending());
    // Invalid requests queue nothing: after two more frames the factory has still built only one
    // level.
    harness.RunFrames(2);
    EXPECT_EQ(harness.factory->created.size(), 1u);
    EXPECT_EQ(game.GoToPreviousLevel(), R::RequestQueued);
    EXPECT_EQ(game.GetPendingLevelIndex(), 1u);
    EXPECT_EQ(game.GoToFirstLevel(), R::RequestQueued);
    EXPECT_EQ(game.GetPendingLevelIndex(), 0u);
    EXPECT_EQ(game.GoToLastLevel(), R::RequestQueued);
    EXPECT_EQ(game.GetPendingLevelIndex(), 2u);
    // Restart and the starting level both target index 2, the level the game started on and is
    // still on.
    EXPECT_EQ(game.RestartLevel(), R::RequestQueued);
    EXPECT_EQ(game.GoToStartingLevel(), R::RequestQueued);
    EXPECT_EQ(game.GetPendingLevelIndex(), 2u);
}

TEST(GameTest, TwoRequestsInOneFrameTheLastWins) {
    FrameworkHarness harness({"splash", "menu", "level_0"});
    Brackwell::Game& game = harness.Start(0);
    harness.RunFrames(2);
    // Both requests are queued in one frame, and only the later one, next from 0 to 1, is carried
    // out.
    EXPECT_EQ(game.GoToLevel("level_0"), Brackwell::Game::RequestQueued);
    EXPECT_EQ(game.GoToNextLevel(), Brackwell::Game::RequestQueued);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 0u); // nothing changes before the next step
    harness.RunFrames(1);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 1u);
    EXPECT_EQ(game.GetCurrentLevel()->GetName(), Core::String("menu"));
    EXPECT_EQ(harness.factory->created, (std::vector<std::uint32_t>{0, 1}));
    // resetCount records one reset, for the one switch that took place.
    EXPECT_EQ(harness.factory->resetCount, 1);
    EXPECT_FALSE(game.IsLevelSwitchPending());
}

TEST(GameTest, ASwitchEndsTheOldLevelAndStartsTheNewOneWithoutTheGameHooks) {
    FrameworkHarness harness;
    LoggingGame& game = harness.Start<LoggingGame>(0);
    Log& log = game.log;
    harness.factory->builder = [&log](std::uint32_t) { return LevelWithOneObject(&log); };
    harness.RunFrames(2);
    game.GoToNextLevel();
    log.clear();
    harness.RunFrames(1);
    // The first three entries are the switch: the old object ends, the old level ends, then the
    // new level starts.
    const Log switched(log.begin(), log.begin() + 3);
    EXPECT_EQ(switched, (Log{"obj.OnEnd", "level.OnEnd", "level.OnStart"}));
    // The game's create and destroy hooks are not called for a switch, only at first build and at
    // shutdown.
    EXPECT_EQ(Count(log, "game.OnLevelCreated"), 0u);
    EXPECT_EQ(Count(log, "game.OnLevelDestroyed"), 0u);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 1u);
}

TEST(GameTest, AfterASwitchIdsStartAtZeroAndHeldKeysCountOnlyAfterRelease) {
    FrameworkHarness harness;
    Brackwell::Game& game = harness.Start(0);
    harness.RunFrames(2);
    Core::Pointer<Brackwell::GameObject> first = new Brackwell::GameObject;
    // Ids keep counting within a level, so the second object has an id above 0.
    Core::Pointer<Brackwell::GameObject> before = new Brackwell::GameObject;
    EXPECT_GT(before->GetID(), 0);
    // A key held before the switch is seen as pressed.
    harness.keys->held[kVirtualKeyA] = true;
    harness.RunFrames(1);
    EXPECT_TRUE(game.GetKeyboard()->IsPressed(kEngineKeyA));
    game.GoToNextLevel();
    harness.RunFrames(2);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 1u);
    // The switch reset the id counter, so the first object made afterwards gets 0.
    Core::Pointer<Brackwell::GameObject> after = new Brackwell::GameObject;
    EXPECT_EQ(after->GetID(), 0);
    // Still held since before the switch: not a key press yet.
    EXPECT_FALSE(game.GetKeyboard()->IsPressed(kEngineKeyA));
    harness.keys->held[kVirtualKeyA] = false;
    // One frame with the key released, then a fresh press, which counts as a trigger.
    harness.RunFrames(1);
    harness.keys->held[kVirtualKeyA] = true;
    harness.RunFrames(1);
    EXPECT_TRUE(game.GetKeyboard()->IsTriggered(kEngineKeyA));
}

TEST(GameTest, ARequestFromTheNewLevelsOnStartRunsNextFrame) {
    Log log;
    FrameworkHarness harness({"a", "b", "c"});
    Brackwell::Game& game = harness.Start(0);
    harness.factory->builder = [&log, &game](std::uint32_t index) {
        LoggingLevel* const level = new LoggingLevel(&log);
        // Level 1 requests the next level from inside its own start.
        if (index == 1) level->onStart = [&game] { game.GoToNextLevel(); };
        return level;
    };
    harness.RunFrames(2);
    game.GoToNextLevel();
    // The switch to level 1 runs, and the request made in its OnStart is left pending.
    harness.RunFrames(1);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 1u);
    EXPECT_TRUE(game.IsLevelSwitchPending());
    // The pending request is carried out one frame later.
    harness.RunFrames(1);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 2u);
    EXPECT_EQ(harness.factory->created, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(GameTest, AFactoryWithoutALevelLeavesTheGameWhereItWas) {
    FrameworkHarness harness({"a", "b"});
    Brackwell::Game& game = harness.Start(0);
    bool refuse = true;
    harness.factory->builder = [&refuse](std::uint32_t index) -> Brackwell::Level* {
        // Level 0 is refused while refuse is set, and level 1 is always refused.
        if (refuse && index == 0) return nullptr;
        if (index == 1) return nullptr;
        return FrameworkTest::MakePlainLevel("a");
    };
    // At start: no level and no step, frame after frame.
    harness.RunFrames(3);
    EXPECT_EQ(game.GetCurrentLevel(), nullptr);
    EXPECT_FALSE(game.LastLevelBuildSucceeded());
    refuse = false;
    // Once the builder yields a level, it is built within two frames.
    harness.RunFrames(2);
    ASSERT_NE(game.GetCurrentLevel(), nullptr);
    // A switch to a level the factory cannot build keeps the game on level 0.
    game.GoToNextLevel();
    // The failed build leaves level 0, named a, in place and records the failure.
    harness.RunFrames(1);
    EXPECT_EQ(game.GetCurrentLevelIndex(), 0u);
    ASSERT_NE(game.GetCurrentLevel(), nullptr);
    EXPECT_EQ(game.GetCurrentLevel()->GetName(), Core::String("a"));
    EXPECT_FALSE(game.LastLevelBuildSucceeded());
    // The game keeps stepping on level 0 after the failed switch.
    harness.RunFrames(1);
}

TEST(GameTest, ShutdownEndsTheLevelOnceAndFreesTheEngines) {
    FrameworkHarness harness;
    LoggingGame& game = harness.Start<LoggingGame>(0);
    Log& log = game.log;
    harness.factory->builder = [&log](std::uint32_t) { return LevelWithOneObject(&log); };
    harness.RunFrames(2);
    log.clear();
    // Shutdown ends the object, then the level, then calls the game's destroyed hook, and releases
    // the engines.
    game.Shutdown();
    EXPECT_EQ(log, (Log{"obj.OnEnd", "level.OnEnd", "game.OnLevelDestroyed"}));
    EXPECT_EQ(game.GetCurrentLevel(), nullptr);
    EXPECT_EQ(game.GetCollisionEngine(), nullptr);
    EXPECT_EQ(game.GetSoundEngine(), nullptr);
    EXPECT_EQ(game.GetHUD(), nullptr);
    // A second Shutdown does nothing, so the destroyed hook still counts one.
    game.Shutdown();
    EXPECT_EQ(Count(log, "game.OnLevelDestroyed"), 1u);
}

TEST(GameTest, ShutdownBeforeTheFirstFrameSkipsTheLevel) {
    FrameworkHarness harness;
    LoggingGame& game = harness.Start<LoggingGame>(0);
    // Before any frame there is no level: Shutdown logs nothing but still frees the engines.
    game.Shutdown();
    EXPECT_TRUE(game.log.empty());
    EXPECT_EQ(game.GetPhysicsEngine(), nullptr);
}

} // namespace
