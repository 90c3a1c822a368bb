#pragma once
// The base of every game test: a game built without a window over a null renderer, input
// devices whose keys and buttons the test holds, OpenAL Soft's null output, a fake millisecond
// clock and a level factory whose levels the test builds. Each test is a script of frames:
//
//   FrameworkTest::FrameworkHarness harness({"menu", "level_0"});
//   harness.factory->builder = [](std::uint32_t index) { ... return level; };   // optional
//   MyGame& game = harness.Start<MyGame>(0);   // any Brackwell::Game with the headless constructor
//   harness.RunFrames(3);                      // frame 1 builds the level, frames 2 and 3 step
//   harness.keys->held[0x41] = true;           // hold A (virtual-key code), seen by the next frame
//
// The clock advances by kFrameMs at every reading, so every frame after the first runs a step
// with dt = kFrameMs / 1000 seconds; set clock.advancePerRead to 0 for a 0 ms frame.

#include "Brackwell_Game.h"
#include "Brackwell_LevelFactory.h"
#include "Brackwell_Level.h"
#include "EngineTestRenderer.h"
#include "Input_KeyStateSource.h"
#include "Input_MouseStateSource.h"
#include "Internal_Keyboard.h"
#include "Internal_Mouse.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FrameworkTest {

constexpr double kFrameMs = 16.0;
constexpr float kFrameSeconds = 0.016f;

// Milliseconds as the game reads them: `now` at each reading, which then moves on by
// advancePerRead.
class FakeClock {
public:
    double Read() {
        const double value = now;
        now += advancePerRead;
        return value;
    }

    double now = 1000.0;
    double advancePerRead = kFrameMs;
};

// Keys held down by virtual-key code, read by the game's keyboard at each frame step.
class HeldKeys : public Input::KeyStateSource {
public:
    void ReadKeyStates(unsigned char (&states)[256]) override {
        if (onRead) onRead();
        for (int code = 0; code < 256; ++code) states[code] = held[code] ? 0x80 : 0;
    }
    bool IsToggled(int) override { return false; }

    bool held[256] = {};
    // Called at every sampling of the keys.
    std::function<void()> onRead;
};

// A cursor and buttons the test places.
class HeldMouse : public Input::MouseStateSource {
public:
    void GetCursorPosition(int& outX, int& outY) override {
        if (onRead) onRead();
        outX = x;
        outY = y;
    }
    void SetCursorPosition(int newX, int newY) override {
        x = newX;
        y = newY;
    }
    bool IsButtonHeld(int button) override { return button >= 0 && button < 3 && buttons[button]; }
    void ShowCursor(bool show) override { shown = show; }
    bool IsCursorShowing() override { return shown; }

    int x = 0;
    int y = 0;
    bool buttons[3] = {};
    bool shown = false;
    // Called at every reading of the cursor.
    std::function<void()> onRead;
};

// Levels by index with the given names. CreateLevel calls `builder` when set, else makes a
// plain Brackwell::Level with that name and one layer; it records every call.
class FakeLevelFactory : public Brackwell::LevelFactory {
public:
    using Builder = std::function<Brackwell::Level*(std::uint32_t index)>;

    explicit FakeLevelFactory(std::vector<std::string> levelNames) : names(std::move(levelNames)) {}

    std::uint32_t GetLevelsCount() override { return static_cast<std::uint32_t>(names.size()); }
    Brackwell::Level* CreateLevel(std::uint32_t index) override;
    void PrepareLevel(std::uint32_t index) override;
    void Reset() override { ++resetCount; }
    bool GetLevelIndex(const Core::String& name, std::uint32_t& index) override;

    std::vector<std::string> names;
    Builder builder;
    std::vector<std::uint32_t> created; // indices, in call order
    std::vector<std::uint32_t> prepared; // PrepareLevel's indices, in call order
    bool preparedWithSound = false; // whether the game had its sound engine at a PrepareLevel
    int resetCount = 0;
};

// A plain level named `name` with one layer at depth 0 named "layer".
Brackwell::Level* MakePlainLevel(const std::string& name);

class FrameworkHarness {
public:
    explicit FrameworkHarness(std::vector<std::string> levelNames = {"level_0", "level_1", "level_2"});
    // Shuts the game down and releases it.
    ~FrameworkHarness();
    FrameworkHarness(const FrameworkHarness&) = delete;
    FrameworkHarness& operator=(const FrameworkHarness&) = delete;

    // Builds the game (class G needs the headless constructor of Brackwell::Game) and hands it
    // the fake clock.
    template <typename G = Brackwell::Game>
    G& Start(std::uint32_t startLevel) {
        return StartWith<G>(factory.Get(), startLevel);
    }
    // The same over a level factory of the test's own (the game holds it) in place of the fake.
    template <typename G = Brackwell::Game>
    G& StartWith(Brackwell::LevelFactory* levelFactory, std::uint32_t startLevel) {
        G* const made = new (__FILE__, __LINE__) G(levelFactory, settings, startLevel, devices);
        Adopt(made);
        return *made;
    }

    Brackwell::Game& GetGame() const { return *game; }
    // Game::Update n times.
    void RunFrames(int n);
    // The current level's layer `index` (null without one).
    Brackwell::Layer* GetLayer(std::uint32_t index = 0) const;

    FakeClock clock;
    Core::Pointer<FakeLevelFactory> factory;
    Brackwell::Game::Settings settings;
    Engine::ApplicationDevices devices;
    EngineTest::RecordingRenderer* renderer = nullptr;
    HeldKeys* keys = nullptr;
    HeldMouse* mouse = nullptr;
    Core::Pointer<Brackwell::Game> game;

private:
    void Adopt(Brackwell::Game* made);

    Core::Pointer<Renderer::Adapter> adapter_;
};

} // namespace FrameworkTest
