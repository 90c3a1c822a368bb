// The real game on a display: Tambervale with its level factory draws every frame with OpenGL
// into a hidden 1280 x 720 window, with sound through OpenAL's null output and keys held by the
// test. It goes from "splash" through "menu" into "level_0" by key presses alone, then both
// players move and fire for 600 frames. Skipped where there is no display.

#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "PlayKeysTestSupport.h"
#include "PlaySession.h"
#include "Renderer_GraphicsDriver.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_Player.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<PAL::Window>(kWidth, kHeight);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        Renderer::DisplaySettings display(kWidth, kHeight);
        display.window = window_.get();
        const Core::Pointer<Renderer::IRenderer> renderer =
            Renderer::CreateRendererWithDriver(display, Renderer::CreateSDLGraphicsDriver());
        ASSERT_TRUE(renderer);
        session_ = std::make_unique<PlayDriver::PlaySession>(Tambervale::kStartLevel, renderer);
        // No pad: both players play with the keys.
        session_->GetPads().connected[0] = false;
    }

    // The game shuts down before its window closes.
    void TearDown() override { session_.reset(); }

    // Holds `key` (an engine key index) for one frame, then runs frames until the level is
    // `level` (at most `limit`).
    bool PressUntil(int key, const std::string& level, int limit) {
        PlayDriver::Inputs inputs;
        inputs.keys[static_cast<std::size_t>(key)] = true;
        session_->Frame(inputs);
        for (int frame = 0; frame < limit && session_->GetLevelName() != level; ++frame) {
            session_->Frame(PlayDriver::Inputs{});
        }
        return session_->GetLevelName() == level;
    }

    void RunFrames(int n) {
        for (int frame = 0; frame < n; ++frame) session_->Frame(PlayDriver::Inputs{});
    }

    std::unique_ptr<PAL::Window> window_;
    std::unique_ptr<PlayDriver::PlaySession> session_;
};

TEST_F(GameRunTest, KeysLeadFromTheSplashThroughTheMenuIntoLevel0WhereBothPlayersMoveAndFire) {
    RunFrames(3);
    ASSERT_EQ(session_->GetLevelName(), "splash");
    // Any key skips the logos; Return on the menu's first entry starts the first play level once
    // the overlay has faded in.
    ASSERT_TRUE(PressUntil(PlayKeys::LetterIndex('K'), "menu", 10));
    RunFrames(2);
    ASSERT_TRUE(PressUntil(GameInput::kKeyReturn, "level_0", 60));
    RunFrames(2);

    const Player* const one = FindObject<Player>("playerOne");
    const Player* const two = FindObject<Player>("playerTwo");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    const float oneX = one->GetPositionX();
    const float twoX = two->GetPositionX();
    // Player one walks right, player two left, both firing whatever they pick up.
    PlayDriver::Inputs inputs;
    inputs.keys[GameInput::kKeyD] = true;
    inputs.keys[GameInput::kKeyLeft] = true;
    for (int frame = 0; frame < 600; ++frame) {
        inputs.keys[GameInput::kKeyT] = frame % 2 == 0;
        inputs.keys[GameInput::kKeyNumpad1] = frame % 2 == 1;
        session_->Frame(inputs);
        ASSERT_EQ(session_->GetLevelName(), "level_0") << frame;
    }
    EXPECT_NE(one->GetPositionX(), oneX);
    EXPECT_NE(two->GetPositionX(), twoX);
    // The frame drew the level: the window is not the clear colour everywhere.
    std::vector<unsigned char> pixels(Renderer::IRenderer::GetPixelBufferSize(kWidth, kHeight));
    ASSERT_TRUE(session_->GetGame().GetRenderer()->ReadPixels(pixels));
    std::size_t lit = 0;
    for (const unsigned char value : pixels) lit += value != 0 ? 1 : 0;
    EXPECT_GT(lit, pixels.size() / 10);
}

} // namespace
