// A picture of every level as the game draws it: the real game over an OpenGL renderer on a
// hidden 1280 x 720 window, each level shown for a while and its frame read back and saved as
// screenshots/<level>.png below the build folder, for a person to look at. The screens are
// shown untouched; in the play levels the scripted players walk for a few seconds first, so the
// pictures show the players, the HUD and the walls in play. Skipped where there is no display.

#include "Brackwell_Level.h"
#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "PlaySession.h"
#include "Renderer_GraphicsDriver.h"
#include "Screenshot.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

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

TEST(LevelScreenshotsTest, EveryLevelIsDrawnWithItsPiecesAndSaved) {
    PAL::Window window(kWidth, kHeight);
    if (window.GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
    Renderer::DisplaySettings settings(kWidth, kHeight);
    settings.window = &window;
    const Core::Pointer<Renderer::IRenderer> renderer =
        Renderer::CreateRendererWithDriver(settings, Renderer::CreateSDLGraphicsDriver());
    ASSERT_TRUE(renderer);

    PlayDriver::PlaySession session(Tambervale::kStartLevel, renderer);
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
        const std::vector<unsigned char> image = ReadFrame(*renderer);
        ASSERT_FALSE(image.empty()) << name;
        EXPECT_FALSE(Screenshot::Save(name, image, kWidth, kHeight).empty()) << name;
        // Sprites, text and tiles over a background give many colours; an empty or washed-out
        // frame gives a handful.
        EXPECT_GT(DistinctColours(image), play ? 40u : 12u) << name;
    }
}

} // namespace
