// The real game on a display: Tambervale with its level factory draws every frame with OpenGL
// into a hidden 1280 x 720 window, with sound through OpenAL's null output and keys held by the
// test. It goes from "splash" through "menu" into "level_0" by key presses alone, then both
// players move and fire for 600 frames. Skipped where there is no display.

#include "Core_ScriptHandles.h"
#include "Internal_OGLRenderer.h"
#include "Internal_TextureCache.h"
#include "Internal_TextureOGL.h"
#include "PAL_Window.h"
#include "PlayKeysTestSupport.h"
#include "PlaySession.h"
#include "Renderer_GraphicsDriver.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_Player.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <map>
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

    // Each cached texture's OpenGL name by its file.
    std::map<std::string, unsigned> CachedTextures() {
        auto* const gl = dynamic_cast<Renderer::OGLRenderer*>(session_->GetGame().GetRenderer());
        std::map<std::string, unsigned> names;
        if (gl == nullptr) return names;
        for (Renderer::TextureOGL* const texture : gl->GetTextureCache()->GetTextures()) {
            names[texture->GetFileName().c_str()] = texture->GetHandle();
        }
        return names;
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

TEST_F(GameRunTest, ALevelSwitchKeepsTheTexturesTheNextLevelUsesAgainAndFreesTheRest) {
    RunFrames(3);
    const std::map<std::string, unsigned> splash = CachedTextures();
    ASSERT_TRUE(PressUntil(PlayKeys::LetterIndex('K'), "menu", 10));
    RunFrames(2);
    ASSERT_TRUE(PressUntil(GameInput::kKeyReturn, "level_0", 60));
    RunFrames(2);
    const std::map<std::string, unsigned> level0 = CachedTextures();
    ASSERT_FALSE(level0.empty());
    // The splash screen's logos are not the level's: they went with their screens.
    std::size_t gone = 0;
    for (const auto& [file, name] : splash) gone += level0.count(file) == 0 ? 1 : 0;
    EXPECT_GT(gone, 0u);

    // Starting the level over finds every texture it had, under the same OpenGL names: none was
    // loaded again, and none is left over.
    // A checked handle to each texture object tells whether it was freed in between.
    auto* const gl = dynamic_cast<Renderer::OGLRenderer*>(session_->GetGame().GetRenderer());
    std::vector<Core::ScriptHandle> objects;
    for (Renderer::TextureOGL* const texture : gl->GetTextureCache()->GetTextures()) {
        objects.push_back(Core::MakeScriptHandle(texture));
    }
    ASSERT_EQ(session_->GetGame().RestartLevel(), Brackwell::Game::RequestQueued);
    RunFrames(3);
    ASSERT_EQ(session_->GetLevelName(), "level_0");
    EXPECT_EQ(CachedTextures(), level0);
    for (const Core::ScriptHandle& object : objects) EXPECT_TRUE(Core::IsScriptHandleLive(object));
}

TEST_F(GameRunTest, TheFirstLevelsSheetsArePreparedFromTheGamesStartAndTakenByItsBuild) {
    auto* const gl = dynamic_cast<Renderer::OGLRenderer*>(session_->GetGame().GetRenderer());
    ASSERT_NE(gl, nullptr);
    // Constructed, not yet built: the splash screen's sheets are being prepared, none loaded.
    EXPECT_NE(gl->GetTextureCache()->GetPreload(), nullptr);
    const std::map<std::string, unsigned> before = CachedTextures();
    RunFrames(1);
    ASSERT_EQ(session_->GetLevelName(), "splash");
    // Its build took them: the preload is gone and the logos are textures.
    EXPECT_EQ(gl->GetTextureCache()->GetPreload(), nullptr);
    std::size_t logos = 0;
    for (const auto& [file, name] : CachedTextures()) {
        if (file.find("Logo") != std::string::npos && before.count(file) == 0 && name != 0) ++logos;
    }
    EXPECT_GE(logos, 2u);
}

TEST_F(GameRunTest, AGameEndedBeforeItsFirstFrameLetsGoOfTheSheetsItWasPreparing) {
    auto* const gl = dynamic_cast<Renderer::OGLRenderer*>(session_->GetGame().GetRenderer());
    ASSERT_NE(gl, nullptr);
    ASSERT_NE(gl->GetTextureCache()->GetPreload(), nullptr);
    // The game shuts down and goes with its factory while the workers may still be busy; the
    // renderer stays for the look afterwards.
    const Core::Pointer<Renderer::IRenderer> renderer(session_->GetGame().GetRenderer());
    session_.reset();
    EXPECT_EQ(gl->GetTextureCache()->GetPreload(), nullptr);
}

} // namespace
