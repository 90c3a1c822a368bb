#pragma once
// The game's ten levels in miniature, built by the tests from the game's own level classes: each
// level has three layers (the sounds go on layer 1), a 1280 x 720 viewport and the overlay
// "blank" on layer 0, plus the few objects its class looks up (the logos of the splash screen,
// the menu buttons, the options' gear and boxes, the play levels' dialogs, pause menu and HUD).
// A test adds its own objects through `extra`. The game is Tambervale over the headless harness,
// with fake pads and a game clock that moves on by a 60 fps frame at every frame.

#include "PlayLevelFixture.h"
#include "Tambervale_Blank.h"
#include "Tambervale_Tambervale.h"

#include "Brackwell_Level.h"
#include "Brackwell_SpriteAnimation.h"
#include "Brackwell_Text.h"
#include "Brackwell_Viewport.h"
#include "Core_Object.h"
#include "EngineTestRenderer.h"
#include "Input_VirtualKey.h"
#include "PAL_FileSystem.h"
#include "Sfx.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_Goal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Screens {

using PlayLevel::FakePads;

enum LevelIndex : std::uint32_t {
    kOptions = 0, kCredits = 1, kSplash = 2, kMenu = 3, kLevel0 = 4, kLevel1 = 5, kLevel5 = 9, kLevelCount = 10
};

inline constexpr int kKeyW = Input::VirtualKey::LetterA + ('W' - 'A');
inline constexpr int kKeyS = Input::VirtualKey::LetterA + ('S' - 'A');

// A clip of `frames` frames (at most 8) of the generated 4 x 2 test sheet.
inline Core::Pointer<Brackwell::SpriteAnimation> Clip(int frames) {
    const Core::String sheet =
        Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Animations\\test\\Frames4x2.png";
    return Core::Pointer<Brackwell::SpriteAnimation>(
        CORE_NEW Brackwell::SpriteAnimation(sheet, 4, 2, std::vector<float>(static_cast<std::size_t>(frames), 0.1f)));
}

// A sprite of class T with `animations` clips of `frames` frames each.
template <typename T = Brackwell::Sprite>
T* PlaceSprite(Brackwell::Layer* layer, const char* name, float x, float y, bool visible, int frames = 4,
               int animations = 1) {
    std::vector<Core::Pointer<Brackwell::SpriteAnimation>> clips;
    for (int i = 0; i < animations; ++i) clips.push_back(Clip(frames));
    T* const sprite = CORE_NEW T(clips);
    sprite->SetName(name);
    sprite->SetPositionXY(x, y);
    sprite->SetVisible(visible);
    layer->AddGameObject(sprite);
    return sprite;
}

inline Brackwell::Text* PlaceText(Brackwell::Layer* layer, const char* name, float x, float y, bool visible) {
    Brackwell::Text* const text = CORE_NEW Brackwell::Text("", "");
    text->SetName(name);
    text->SetPositionXY(x, y);
    text->SetVisible(visible);
    layer->AddGameObject(text);
    return text;
}

// The test renderer, whose full-screen switch works unless the display refuses it (as the real
// renderer stays windowed where the mode cannot be had).
class SwitchingRenderer : public EngineTest::RecordingRenderer {
public:
    using RecordingRenderer::RecordingRenderer;
    void ToggleFullScreen() override {
        ++toggles;
        Renderer::DisplaySettings settings = GetDisplaySettings();
        if (settings.fullScreen || fullScreenAvailable) settings.fullScreen = !settings.fullScreen;
        SetDisplaySettings(settings);
    }

    bool fullScreenAvailable = true;
    int toggles = 0;
};

class ScreenTest : public testing::Test {
protected:
    // Level classes by index, as the game's level table has them.
    std::array<std::string, kLevelCount> classes = {"OptionsLevel", "CreditsLevel", "SplashScreen", "MainMenuLevel",
                                                     "GameLevel",    "GameLevel",    "GameLevel",    "GameLevel",
                                                     "GameLevel",    "GameLevel"};

    void SetUp() override {
        GameClock::SetSource([this] { return static_cast<std::uint32_t>(nowMs); });
        auto source = std::make_unique<FakePads>();
        pads = source.get();
        GameInput::SetGamepadSource(std::move(source));
        Sfx::SetAudioMuted(false);
        renderer = CORE_NEW SwitchingRenderer(1280, 720);
        renderer->recording = false;
        harness.renderer = renderer;
        harness.devices.renderer = renderer;
        harness.factory->builder = [this](std::uint32_t index) { return Build(index); };
    }
    void TearDown() override {
        if (harness.game) harness.game->Shutdown();
        harness.game = nullptr;
        GameInput::SetGamepadSource(nullptr);
        GameClock::SetSource(nullptr);
        Sfx::SetAudioMuted(false);
        Goal::SetWinHandler(nullptr);
        Player::SetLoseHandler(nullptr);
    }

    // The game at `index`; the first frame builds the level, the second starts its objects.
    Tambervale& Start(std::uint32_t index) {
        game = &harness.Start<Tambervale>(index);
        Frames(2);
        return *game;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            frameCount += 1;
            nowMs = 100000.0 + clockOffsetMs + frameCount * (1000.0 / 60.0);
            harness.RunFrames(1);
        }
    }
    // Runs frames until the game is on level `index` (at most `limit`); the frames it took.
    int FramesUntilLevel(std::uint32_t index, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (game->GetCurrentLevelIndex() == index && !game->IsLevelSwitchPending()) return n;
        }
        return -1;
    }
    // Holds the key for one frame and lets it go in the next.
    void Tap(int key) {
        Hold(key);
        Frames(1);
        Hold(key, false);
        Frames(1);
    }
    void Hold(int key, bool held = true) { harness.keys->held[key] = held; }

    Brackwell::Level* Level() const { return game->GetCurrentLevel(); }
    template <typename T>
    T* Current() const {
        return dynamic_cast<T*>(game->GetCurrentLevel());
    }
    template <typename T = Brackwell::Sprite>
    T* Find(const char* name) const {
        return FindObject<T>(name);
    }

    FrameworkTest::FrameworkHarness harness{{"options", "credits", "splash", "menu", "level_0", "level_1", "level_2",
                                             "level_3", "level_4", "level_5"}};
    Tambervale* game = nullptr;
    SwitchingRenderer* renderer = nullptr;
    FakePads* pads = nullptr;
    double nowMs = 100000.0;
    // Added to the game clock: lets a test skip ahead without running frames.
    double clockOffsetMs = 0.0;
    int frameCount = 0;
    // Adds a test's own objects to layer 0 of each level built after the common ones.
    std::function<void(std::uint32_t index, Brackwell::Level* level)> extra;

private:
    Brackwell::Level* Build(std::uint32_t index) {
        Core::Object* const made = Core::ClassRegistry::Create(classes[index].c_str());
        Brackwell::Level* const level = dynamic_cast<Brackwell::Level*>(made);
        if (level == nullptr) {
            const Core::Pointer<Core::Object> discarded(made);
            return nullptr;
        }
        level->SetName(harness.factory->names[index].c_str());
        for (int z = 0; z < 3; ++z) level->AddLayer(CORE_NEW Brackwell::Layer(static_cast<float>(z)));
        level->AddViewport(CORE_NEW Brackwell::Viewport(0, 0, 1280, 720));
        Brackwell::Layer* const hud = level->GetLayer(0);
        PlaceSprite<Blank>(hud, "blank", 0.0f, 0.0f, true, 1);
        const std::string& className = classes[index];
        if (className == "SplashScreen") {
            for (const char* logo : {"morvaneLogo", "brackwellLogo", "teamLogo", "controllerLogo"}) {
                PlaceSprite(hud, logo, 0.0f, 0.0f, true, 1)->SetOpacity(0.0f);
            }
        } else if (className == "MainMenuLevel") {
            for (const char* button : {"start", "options", "credits", "quit"}) {
                PlaceSprite(hud, button, 0.0f, 0.0f, true, 1, 2);
            }
        } else if (className == "OptionsLevel") {
            PlaceSprite(hud, "gear", -334.0f, 70.0f, true, 1);
            PlaceSprite(hud, "fullscreenBox", 380.0f, 69.0f, true, 2);
            PlaceSprite(hud, "audioBox", 380.0f, -88.0f, true, 2);
        } else if (className == "GameLevel") {
            PlaceSprite(hud, "pauseDialog", 0.0f, 0.0f, false, 2);
            PlaceSprite(hud, "pauseBG", 0.0f, 1.0f, false, 1);
            PlaceSprite(hud, "menuBtn", -90.0f, -119.0f, false, 4);
            PlaceSprite(hud, "resumeBtn", -90.0f, 23.0f, false, 4);
        }
        if (extra) extra(index, level);
        return level;
    }
};

} // namespace Screens
