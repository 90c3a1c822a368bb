// The real game on a display: Tambervale with its level factory draws every frame with OpenGL
// into a hidden 1280 x 720 window, with sound through OpenAL's null output and keys held by the
// test. It goes from "splash" through "menu" into "level_0" by key presses alone, then both
// players move and fire for 600 frames. Skipped where there is no display.

#include "Brackwell_Level.h"
#include "FrameworkHarness.h"
#include "Input_VirtualKey.h"
#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "PlayLevelFixture.h"
#include "Renderer_GraphicsDriver.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Player.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

constexpr int Letter(char c) { return Input::VirtualKey::LetterA + (c - 'A'); }

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<PAL::Window>(kWidth, kHeight);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        Renderer::DisplaySettings display(kWidth, kHeight);
        display.window = window_.get();
        harness_.devices.renderer = Renderer::CreateRendererWithDriver(display, Renderer::CreateSDLGraphicsDriver());
        harness_.renderer = nullptr;
        ASSERT_TRUE(harness_.devices.renderer);
        GameClock::SetSource([this] { return static_cast<std::uint32_t>(harness_.clock.now); });
        GameInput::SetGamepadSource(std::make_unique<PlayLevel::FakePads>());
    }

    void TearDown() override {
        if (harness_.game) harness_.game->Shutdown();
        harness_.game = nullptr;
        harness_.devices = Engine::ApplicationDevices();
        GameInput::SetGamepadSource(nullptr);
        GameClock::SetSource(nullptr);
    }

    std::string LevelName() const {
        const Brackwell::Level* const level = harness_.GetGame().GetCurrentLevel();
        return level != nullptr ? level->GetName().c_str() : "";
    }

    // Holds `key` for one frame, then runs frames until the level is `level` (at most `limit`).
    bool PressUntil(int key, const std::string& level, int limit) {
        harness_.keys->held[key] = true;
        harness_.RunFrames(1);
        harness_.keys->held[key] = false;
        for (int frame = 0; frame < limit && LevelName() != level; ++frame) harness_.RunFrames(1);
        return LevelName() == level;
    }

    std::unique_ptr<PAL::Window> window_;
    FrameworkTest::FrameworkHarness harness_;
};

TEST_F(GameRunTest, KeysLeadFromTheSplashThroughTheMenuIntoLevel0WhereBothPlayersMoveAndFire) {
    harness_.StartWith<Tambervale>(new MyLevelFactory, Tambervale::kStartLevel);
    harness_.RunFrames(3);
    ASSERT_EQ(LevelName(), "splash");
    // Any key skips the logos; Return on the menu's first entry starts the first play level once
    // the overlay has faded in.
    ASSERT_TRUE(PressUntil(Letter('K'), "menu", 10));
    harness_.RunFrames(2);
    ASSERT_TRUE(PressUntil(Input::VirtualKey::Return, "level_0", 60));
    harness_.RunFrames(2);

    const Player* const one = FindObject<Player>("playerOne");
    const Player* const two = FindObject<Player>("playerTwo");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    const float oneX = one->GetPositionX();
    const float twoX = two->GetPositionX();
    bool* const held = harness_.keys->held;
    // Player one walks right, player two left, both firing whatever they pick up.
    held[Letter('D')] = true;
    held[Input::VirtualKey::Left] = true;
    for (int frame = 0; frame < 600; ++frame) {
        held[Letter('T')] = frame % 2 == 0;
        held[Input::VirtualKey::Numpad0 + 1] = frame % 2 == 1;
        harness_.RunFrames(1);
        ASSERT_EQ(LevelName(), "level_0") << frame;
    }
    EXPECT_NE(one->GetPositionX(), oneX);
    EXPECT_NE(two->GetPositionX(), twoX);
    // The frame drew the level: the window is not the clear colour everywhere.
    std::vector<unsigned char> pixels(Renderer::IRenderer::GetPixelBufferSize(kWidth, kHeight));
    ASSERT_TRUE(harness_.GetGame().GetRenderer()->ReadPixels(pixels));
    std::size_t lit = 0;
    for (const unsigned char value : pixels) lit += value != 0 ? 1 : 0;
    EXPECT_GT(lit, pixels.size() / 10);
}

} // namespace
