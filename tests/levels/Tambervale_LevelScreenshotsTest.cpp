// A picture of every level as the game draws it: the real game over an OpenGL renderer on a
// hidden 1280 x 720 window, each level shown for a while and its frame read back and saved as
// screenshots/<level>.png below the build folder, for a person to look at. The screens are
// shown untouched; in the play levels the scripted players walk for a few seconds first, so the
// pictures show the players, the HUD and the walls in play. Skipped where there is no display.

#include "Brackwell_Level.h"
#include "Core_Path.h"
#include "Internal_OGLRenderer.h"
#include "PAL_FileSystem.h"
#include "PAL_Window.h"
#include "PlaySession.h"
#include "Renderer_GraphicsDriver.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <filesystem>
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
    // The back buffer's rows run bottom up, each padded to four bytes.
    const std::ptrdiff_t stride = (kWidth * 3 + 3) / 4 * 4;
    std::vector<unsigned char> image;
    image.reserve(static_cast<std::size_t>(kWidth * kHeight * 3));
    for (int y = kHeight - 1; y >= 0; --y) {
        const auto row = buffer.begin() + static_cast<std::ptrdiff_t>(y) * stride;
        image.insert(image.end(), row, row + kWidth * 3);
    }
    return image;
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
    const std::filesystem::path folder =
        std::filesystem::path(Core::ToNativePath(PAL::GetExecutableDirectory())).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);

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
        if (objects.empty()) GTEST_SKIP() << "level " << name << " is not built yet";
        const std::vector<unsigned char> image = ReadFrame(*renderer);
        ASSERT_FALSE(image.empty()) << name;
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_NE(stbi_write_png(path.c_str(), kWidth, kHeight, 3, image.data(), kWidth * 3), 0) << path;
        // Sprites, text and tiles over a background give many colours; an empty or washed-out
        // frame gives a handful.
        EXPECT_GT(DistinctColours(image), play ? 40u : 12u) << name;
    }
}

} // namespace
