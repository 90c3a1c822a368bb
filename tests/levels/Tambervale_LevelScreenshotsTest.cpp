// A picture of every level as the game draws it: the real game over an OpenGL renderer on a
// hidden 1280 x 720 window, each level shown for a while and its frame read back and saved as
// screenshots/<level>.png below the build folder, for a person to look at. The screens are
// shown untouched; in the play levels the scripted players walk for a few seconds first, so the
// pictures show the players, the HUD and the walls in play. In the first play level the players
// walk with their keys, and each one's aim arrow is read off the picture: it must point the way
// the player walked. Skipped where there is no display.

#include "Brackwell_Level.h"
#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "PlaySession.h"
#include "Renderer_GraphicsDriver.h"
#include "Screenshot.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Player.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The frame's pixels, top row first, three bytes each.
std::vector<unsigned char> ReadFrame(Renderer::IRenderer& renderer) {
    std::vector<unsigned char> buffer(Renderer::IRenderer::GetPixelBufferSize(kWidth, kHeight));
    if (!renderer.ReadPixels(buffer)) return {};
    return Screenshot::FromBackBuffer(buffer, kWidth, kHeight);
}

// Colours quantised to 4 bits a channel, counted over the picture.
std::size_t DistinctColours(const std::vector<unsigned char>& image) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < image.size(); i += 3) {
        colours.insert((image[i] >> 4) << 8 | (image[i + 1] >> 4) << 4 | (image[i + 2] >> 4));
    }
    return colours.size();
}

class LevelScreenshotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<PAL::Window>(kWidth, kHeight);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        Renderer::DisplaySettings settings(kWidth, kHeight);
        settings.window = window_.get();
        renderer_ = Renderer::CreateRendererWithDriver(settings, Renderer::CreateSDLGraphicsDriver());
        ASSERT_TRUE(renderer_);
    }

    std::unique_ptr<PAL::Window> window_;
    Core::Pointer<Renderer::IRenderer> renderer_;
};

TEST_F(LevelScreenshotsTest, EveryLevelIsDrawnWithItsPiecesAndSaved) {
    PlayDriver::PlaySession session(Tambervale::kStartLevel, renderer_);
    const std::uint32_t order[] = {2, 3, 0, 1, 4, 5, 6, 7, 8, 9};
    for (const std::uint32_t index : order) {
        if (index != Tambervale::kStartLevel) session.GetGame().GoToLevelIndex(index);
        const bool play = index >= 4;
        // Screens: the logos and menus settle; play levels: the fade-in ends and the players move.
        for (int frame = 0; frame < (play ? 150 : 60); ++frame) {
            if (play) {
                session.Frame();
            } else {
                session.Frame(PlayDriver::Inputs{});
            }
        }
        const std::string name = session.GetLevelName();
        ASSERT_EQ(MyLevelFactory::GetLevelName(index), name);
        std::vector<Brackwell::GameObject*> objects;
        session.GetGame().GetCurrentLevel()->GetGameObjects(objects);
        ASSERT_FALSE(objects.empty()) << name << " holds nothing";
        const std::vector<unsigned char> image = ReadFrame(*renderer_);
        ASSERT_FALSE(image.empty()) << name;
        EXPECT_FALSE(Screenshot::Save(name, image, kWidth, kHeight).empty()) << name;
        // Sprites, text and tiles over a background give many colours; an empty or washed-out
        // frame gives a handful.
        EXPECT_GT(DistinctColours(image), play ? 40u : 12u) << name;
    }
}

// A point of the play layer on the picture, in pixels from the top-left corner: the camera's
// centre is the picture's centre, and the play layer stands where 768 units of height fill the
// window's height.
struct ScreenPoint {
    float x;
    float y;
};
ScreenPoint OnScreen(float worldX, float worldY, const MainCamera& camera) {
    const float scale = static_cast<float>(kHeight) / 768.0f;
    return {kWidth / 2.0f + (worldX - static_cast<float>(camera.GetCenterX())) * scale,
            kHeight / 2.0f - (worldY - static_cast<float>(camera.GetCenterY())) * scale};
}

// The pixels within `radius` of `around` whose colour differs between the two pictures.
std::vector<ScreenPoint> ChangedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                                       ScreenPoint around, int radius) {
    std::vector<ScreenPoint> changed;
    const int cx = static_cast<int>(std::lround(around.x));
    const int cy = static_cast<int>(std::lround(around.y));
    for (int y = std::max(cy - radius, 0); y < std::min(cy + radius, kHeight); ++y) {
        for (int x = std::max(cx - radius, 0); x < std::min(cx + radius, kWidth); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3u;
            int difference = 0;
            for (std::size_t c = 0; c < 3; ++c) difference += std::abs(a[at + c] - b[at + c]);
            if (difference > 30) changed.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
    }
    return changed;
}

// How an arrow drawn by `pixels` lies along the unit direction (ux, uy): its centre, and how far
// it spreads sideways ahead of its centre and behind it. An arrow pointing along the direction has
// its wide head ahead and its narrow shaft behind.
struct ArrowShape {
    ScreenPoint centre{0.0f, 0.0f};
    float spreadAhead = 0.0f;
    float spreadBehind = 0.0f;
};
ArrowShape ShapeAlong(const std::vector<ScreenPoint>& pixels, float ux, float uy) {
    ArrowShape shape;
    for (const ScreenPoint& p : pixels) {
        shape.centre.x += p.x / static_cast<float>(pixels.size());
        shape.centre.y += p.y / static_cast<float>(pixels.size());
    }
    for (const ScreenPoint& p : pixels) {
        const float along = (p.x - shape.centre.x) * ux + (p.y - shape.centre.y) * uy;
        const float across = std::fabs((p.y - shape.centre.y) * ux - (p.x - shape.centre.x) * uy);
        if (along > 1.0f) shape.spreadAhead = std::max(shape.spreadAhead, across);
        if (along < -1.0f) shape.spreadBehind = std::max(shape.spreadBehind, across);
    }
    return shape;
}

TEST_F(LevelScreenshotsTest, EachPlayersAimArrowPointsTheWayItWalks) {
    constexpr std::uint32_t kLevel0 = 4; // "level_0"'s index
    PlayDriver::PlaySession session(kLevel0, renderer_);
    // Without its pad player one walks with W, A, S and D; player two has the arrow keys.
    session.GetPads().connected[0] = false;
    // The fade-in ends.
    for (int frame = 0; frame < 120; ++frame) session.Frame(PlayDriver::Inputs{});
    ASSERT_EQ(session.GetLevelName(), "level_0");
    Player* const players[2] = {FindObject<Player>("playerOne"), FindObject<Player>("playerTwo")};
    Brackwell::Sprite* const aims[2] = {FindObject<Brackwell::Sprite>("aim1"), FindObject<Brackwell::Sprite>("aim2")};
    const MainCamera* const camera = FindObject<MainCamera>("camera");
    ASSERT_TRUE(players[0] != nullptr && players[1] != nullptr && aims[0] != nullptr && aims[1] != nullptr);
    ASSERT_NE(camera, nullptr);

    struct Case {
        const char* name;
        int keys[2];  // player one's, player two's
        float ux, uy; // the way on the picture, y down
    };
    const Case cases[] = {
        {"right", {GameInput::kKeyD, GameInput::kKeyRight}, 1.0f, 0.0f},
        {"up", {GameInput::kKeyW, GameInput::kKeyUp}, 0.0f, -1.0f},
        {"left", {GameInput::kKeyA, GameInput::kKeyLeft}, -1.0f, 0.0f},
        {"down", {GameInput::kKeyS, GameInput::kKeyDown}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayDriver::Inputs walk;
        walk.keys[static_cast<std::size_t>(c.keys[0])] = true;
        walk.keys[static_cast<std::size_t>(c.keys[1])] = true;
        for (int frame = 0; frame < 8; ++frame) session.Frame(walk);
        // The players stand, the aims stay where the walk put them and the camera settles.
        for (int frame = 0; frame < 40; ++frame) session.Frame(PlayDriver::Inputs{});
        const std::vector<unsigned char> shown = ReadFrame(*renderer_);
        const int centreX = camera->GetCenterX();
        const int centreY = camera->GetCenterY();
        for (Brackwell::Sprite* const aim : aims) aim->SetVisible(false);
        session.Frame(PlayDriver::Inputs{});
        const std::vector<unsigned char> hidden = ReadFrame(*renderer_);
        for (Brackwell::Sprite* const aim : aims) aim->SetVisible(true);
        ASSERT_FALSE(shown.empty());
        ASSERT_FALSE(hidden.empty());
        ASSERT_EQ(centreX, camera->GetCenterX());
        ASSERT_EQ(centreY, camera->GetCenterY());
        Screenshot::Save(std::string("level_0_aim_") + c.name, shown, kWidth, kHeight);

        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(p == 0 ? "player one" : "player two");
            const ScreenPoint aim = OnScreen(aims[p]->GetPositionX(), aims[p]->GetPositionY(), *camera);
            const ScreenPoint player = OnScreen(players[p]->GetPositionX(), players[p]->GetPositionY(), *camera);
            const std::vector<ScreenPoint> arrow = ChangedPixels(shown, hidden, aim, 24);
            // The arrow covers about a hundred pixels; where it lies on a light picture its white
            // rim hardly changes the colour there.
            ASSERT_GT(arrow.size(), 60u);
            const ArrowShape shape = ShapeAlong(arrow, c.ux, c.uy);
            // The arrow stands out from the player along the walk...
            EXPECT_GT((shape.centre.x - player.x) * c.ux + (shape.centre.y - player.y) * c.uy, 30.0f);
            // ...with its head on the far side and its shaft toward the player (the head spreads
            // over twice as wide as the shaft; on a light floor the white rim hardly shows).
            EXPECT_GT(shape.spreadAhead, 1.4f * shape.spreadBehind)
                << arrow.size() << " pixels, ahead " << shape.spreadAhead << ", behind " << shape.spreadBehind;
        }
    }
}

} // namespace
