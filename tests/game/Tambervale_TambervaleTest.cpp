// The game class: its fixed settings, its hooks in a running game, and the game classes that can
// be created by name.

#include "AStar.h"
#include "Brackwell_ResourcePath.h"
#include "Core_Object.h"
#include "FrameworkHarness.h"
#include "Gui_HUD.h"
#include "Physics_Engine.h"
#include "Sfx.h"
#include "Sound_Engine.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using FrameworkTest::FrameworkHarness;

TEST(TambervaleTest, TheSettingsAreTheGamesFixedOnes) {
    const Tambervale::Settings settings = Tambervale::GetSettings();
    EXPECT_EQ(settings.width, 1280);
    EXPECT_EQ(settings.height, 720);
    EXPECT_EQ(settings.refreshRate, 60);
    EXPECT_EQ(settings.multisampleSamples, 0);
    EXPECT_TRUE(settings.fullScreen);
    EXPECT_TRUE(settings.vsync);
}

TEST(TambervaleTest, TheConstructorAppliesTheGamesSettingsOverTheFrameworks) {
    FrameworkHarness harness;
    Tambervale& game = harness.Start<Tambervale>(Tambervale::kStartLevel);
    EXPECT_EQ(Tambervale::GetGame(), &game);
    EXPECT_EQ(game.GetStartingLevelIndex(), 2u);
    EXPECT_DOUBLE_EQ(game.GetDesiredFrameRate(), 60.0);
    EXPECT_TRUE(game.IsFrameRateLocked());
    EXPECT_FLOAT_EQ(game.GetMasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Physics2D::PhysicsEngine::GetScale(), 15.0f);
    EXPECT_EQ(game.GetPhysicsEngine()->GetAccuracy(), 150u);
    EXPECT_EQ(game.GetTitle(), Core::String("Tambervale"));
    EXPECT_EQ(game.GetIcon(), Brackwell::Game::GetDirectory() + "\\Resources\\GameIcon\\GameIcon.ico");
}

TEST(TambervaleTest, TheEffectsAreDecodedOnceWhenTheGameStartsAndOutliveLevelSwitches) {
    FrameworkHarness harness;
    Tambervale& game = harness.Start<Tambervale>(0);
    Sound::SoundEngine* const engine = game.GetSoundEngine();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->IsInitialized());
    const char* const effects[] = {SfxName::kShoot, SfxName::kHurt,     SfxName::kPickup,   SfxName::kPass,
                                   SfxName::kSwitch, SfxName::kMenuMove, SfxName::kMenuClick};
    EXPECT_EQ(engine->GetCachedSoundCount(), static_cast<int>(std::size(effects)));
    // The test's plain levels ask for no sound: the effects stay all the same.
    for (int restart = 0; restart < 2; ++restart) {
        harness.RunFrames(2);
        ASSERT_EQ(game.RestartLevel(), Brackwell::Game::RequestQueued);
    }
    harness.RunFrames(2);
    EXPECT_EQ(engine->GetCachedSoundCount(), static_cast<int>(std::size(effects)));
    for (const char* const name : effects) {
        Core::String path;
        ASSERT_TRUE(Brackwell::ResolveResourceName("Sounds", Core::String(name) + ".ogg", path));
        EXPECT_NE(engine->FindSound(path, 0.0f), nullptr) << name;
    }
}

TEST(TambervaleTest, ThePathFindersArraysAreMadeWhenTheGameStartsForEveryLevelsGrid) {
    // Arrays for another size first: only the game's start can make them for the grid's.
    AStar::PrepareForSize(3, 4);
    FrameworkHarness harness;
    harness.Start<Tambervale>(0);
    EXPECT_FALSE(AStar::PrepareForSize(GridCollider::kRows, GridCollider::kColumns));
    // A grid without cells asks for nothing and leaves them as they are.
    const int emptySizes[][2] = {{0, GridCollider::kColumns}, {GridCollider::kRows, 0}, {-1, -1}};
    for (const auto& size : emptySizes) EXPECT_FALSE(AStar::PrepareForSize(size[0], size[1]));
    EXPECT_FALSE(AStar::PrepareForSize(GridCollider::kRows, GridCollider::kColumns));
    EXPECT_TRUE(AStar::PrepareForSize(GridCollider::kRows, GridCollider::kColumns - 1));
    AStar::PrepareForSize(GridCollider::kRows, GridCollider::kColumns);
}

TEST(TambervaleTest, GetGameIsNullForAnotherGame) {
    FrameworkHarness harness;
    harness.Start(0);
    EXPECT_EQ(Tambervale::GetGame(), nullptr);
}

TEST(TambervaleTest, TheFirstLevelHidesTheCursor) {
    FrameworkHarness harness;
    Tambervale& game = harness.Start<Tambervale>(0);
    game.GetHUD()->ShowCursor(true);
    harness.RunFrames(1);
    EXPECT_FALSE(game.GetHUD()->IsCursorVisible());
}

TEST(TambervaleTest, EveryContactIsAcceptedWithThePresetValues) {
    FrameworkHarness harness;
    Tambervale& game = harness.Start<Tambervale>(0);
    float restitution = 0.3f;
    float friction = 0.5f;
    EXPECT_TRUE(game.GetContactProperties(nullptr, nullptr, restitution, friction));
    EXPECT_FLOAT_EQ(restitution, 0.3f);
    EXPECT_FLOAT_EQ(friction, 0.5f);
}

// Pad 0 holding the A button, or not.
class HeldPad : public Input::GamepadStateSource {
public:
    bool ReadPad(int pad, Input::GamepadState& state) override {
        state = Input::GamepadState{};
        if (pad == 0 && held) state.buttons = Input::GamepadButton::A;
        return pad == 0;
    }
    bool SetVibration(int, std::uint16_t, std::uint16_t, std::uint32_t) override { return false; }

    bool held = false;
};

TEST(TambervaleTest, EveryFrameStepFreesTheLatchesOfReleasedButtons) {
    auto source = std::make_unique<HeldPad>();
    HeldPad& pad = *source;
    GameInput::SetGamepadSource(std::move(source));
    {
        FrameworkHarness harness;
        harness.Start<Tambervale>(0);
        harness.RunFrames(2);
        pad.held = true;
        EXPECT_TRUE(GameInput::WasButtonPressed(0, Input::GamepadButton::A));
        EXPECT_FALSE(GameInput::WasButtonPressed(0, Input::GamepadButton::A));
        // Let go and held again without a frame step between: still latched.
        EXPECT_FALSE(GameInput::WasButtonPressed(0, Input::GamepadButton::A));
        pad.held = false;
        harness.RunFrames(1);
        pad.held = true;
        EXPECT_TRUE(GameInput::WasButtonPressed(0, Input::GamepadButton::A));
    }
    GameInput::SetGamepadSource(nullptr);
}

// The game's classes by the name they register under. Every one that exists must round trip;
// those not listed as existing come with the classes of the game logic.
const char* const kGameClassNames[] = {
    "Ammo",          "AmmoSpawner",   "Blank",       "Bomb",          "BombParticle", "Bullet",     "BulletParticle",
    "CreditsLevel",  "Enemy",         "EnemySpawner", "Entity",       "Explosion",    "FastEnemy",  "FPS",
    "GameLevel",     "Gate",          "Goal",        "Grid",          "Instructions", "MainCamera", "MainMenuLevel",
    "OptionsLevel",  "Player",        "Sign",        "SignText",      "SlowEnemy",    "Spawner",    "SplashScreen",
    "Switch",        "TrapSpawner",   "TrapSwitch",  "Treasure",
};

TEST(GameClassesTest, EveryRegisteredGameClassRoundTripsByName) {
    ASSERT_EQ(std::size(kGameClassNames), 32u);
    const std::vector<std::string> names(std::begin(kGameClassNames), std::end(kGameClassNames));
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        const Core::Pointer<Core::Object> object = Core::ClassRegistry::Create(name.c_str());
        if (!object) {
            missing.push_back(name);
            continue;
        }
        EXPECT_EQ(std::string(object->GetClassName()), name);
    }
    // A game class registers under its plain name: anything plain in the registry but the root
    // object is one of them.
    for (const auto& entry : Core::ClassRegistry::Instance()) {
        if (entry.first.find("::") != std::string::npos || entry.first == "Object") continue;
        EXPECT_NE(std::find(names.begin(), names.end(), entry.first), names.end()) << entry.first;
    }
    RecordProperty("NotYetRegistered", static_cast<int>(missing.size()));
}

} // namespace
