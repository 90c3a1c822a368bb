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

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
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
            names[texture->GetFileName().c_str()] = texture->GetBindName();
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

// The splash screen's sheets are prepared from the game's start. Its first frame shows only
// the maker's logo (the others wait at opacity 0) and uploads that one; the frames after it
// upload the others in their spare time, each to the levels a load of its own makes.
TEST_F(GameRunTest, TheSplashsFirstFrameUploadsTheLogoItShowsAndTheNextFramesTheRest) {
    auto* const gl = dynamic_cast<Renderer::OGLRenderer*>(session_->GetGame().GetRenderer());
    ASSERT_NE(gl, nullptr);
    // Constructed, not yet built: the splash screen's sheets are being prepared, none loaded.
    EXPECT_NE(gl->GetTextureCache()->GetPreload(), nullptr);
    const std::map<std::string, unsigned> before = CachedTextures();
    // The first frame builds the splash screen, the second draws it (the test's frames have no
    // spare time: they leave the frame's end out).
    RunFrames(2);
    ASSERT_EQ(session_->GetLevelName(), "splash");
    std::map<std::string, bool> pending;
    for (Renderer::TextureOGL* const texture : gl->GetTextureCache()->GetTextures()) {
        const std::string file = texture->GetFileName().c_str();
        pending[file.substr(file.rfind('\\') + 1)] = texture->IsUploadPending();
    }
    EXPECT_EQ(pending["MorvaneRedLogo.png"], false);
    for (const char* hidden : {"BrackwellLogo.png", "Hollowfen.png", "Controller.png"}) {
        ASSERT_EQ(pending.count(hidden), 1u) << hidden;
        EXPECT_TRUE(pending[hidden]) << hidden;
    }

    // Without the frame lock each frame's end uploads a level once the workers have made it.
    session_->GetGame().LockFrameRate(false);
    const auto anyPending = [&] {
        const auto& textures = gl->GetTextureCache()->GetTextures();
        return std::any_of(textures.begin(), textures.end(),
                           [](Renderer::TextureOGL* texture) { return texture->IsUploadPending(); });
    };
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (anyPending() && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        session_->GetGame().EndFrame();
        ++frames;
    }
    ASSERT_FALSE(anyPending());
    // The three hidden logos alone have 30 levels.
    EXPECT_GE(frames, 30);
    const Renderer::Internal::TextureLimits limits = gl->GetTextureCache()->GetLimits();
    for (Renderer::TextureOGL* const texture : gl->GetTextureCache()->GetTextures()) {
        if (before.count(texture->GetFileName().c_str()) != 0) continue;
        const std::vector<Renderer::Internal::MipLevel> alone =
            Renderer::Internal::PrepareTexture(texture->GetFileName(), texture->HasMipmaps(), &limits).levels;
        ASSERT_FALSE(alone.empty()) << texture->GetFileName().c_str();
        glBindTexture(GL_TEXTURE_2D, texture->GetBindName());
        for (std::size_t level = 0; level < alone.size(); ++level) {
            std::vector<unsigned char> texels(alone[level].pixels.size());
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            EXPECT_TRUE(texels == alone[level].pixels) << texture->GetFileName().c_str() << " level " << level;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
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
