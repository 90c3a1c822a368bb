#include "RendererTestSupport.h"

#include <algorithm>

namespace {

using Renderer::DisplayMode;

// The real display: under a virtual X server a single mode, the screen's own.
TEST(SDLDisplayDriver, ListsTheDesktopModeAndSwitchesAWindowToItAndBack) {
    const std::unique_ptr<Renderer::IDisplayDriver> driver = Renderer::CreateSDLDisplayDriver();
    DisplayMode desktop;
    if (!driver->GetDesktopMode(desktop)) GTEST_SKIP() << "no display";
    const std::vector<DisplayMode> modes = driver->ListModes();
    // An X server lists its own mode; a display without one (no X server at all) has nothing
    // to switch to.
    if (std::find(modes.begin(), modes.end(), desktop) == modes.end()) {
        GTEST_SKIP() << "the display does not list its desktop mode";
    }
    EXPECT_GT(desktop.bitsPerPixel, 0);

    const Core::Pointer<Renderer::Adapter> adapter = Renderer::Adapter::CreateInstance();
    PAL::Window window(desktop.width, desktop.height);
    ASSERT_NE(window.GetHandle(), nullptr);
    Renderer::DisplaySettings settings(desktop.width, desktop.height);
    settings.window = &window;
    const Core::Pointer<Renderer::IRenderer> renderer = Renderer::CreateRenderer(settings);
    for (int round = 0; round < 2; ++round) {
        renderer->ToggleFullScreen();
        EXPECT_TRUE(renderer->GetDisplaySettings().fullScreen);
        EXPECT_TRUE(adapter->IsFullScreen());
        renderer->ToggleFullScreen();
        EXPECT_FALSE(renderer->GetDisplaySettings().fullScreen);
        EXPECT_FALSE(adapter->IsFullScreen());
        EXPECT_TRUE(window.HasBorder());
    }
}

} // namespace
