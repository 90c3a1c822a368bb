// The adapter's display driver over SDL's list of display modes and its full-screen windows.

#include "PAL_Display.h"
#include "PAL_Window.h"
#include "Renderer_DisplayDriver.h"

#include <SDL.h>

namespace Renderer {

namespace {

// The display the window lives on; the first one before there is a window.
constexpr int kDisplayIndex = 0;

DisplayMode FromSDL(const SDL_DisplayMode& mode) {
    return DisplayMode{mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}

class SDLDisplayDriver : public IDisplayDriver {
public:
    SDLDisplayDriver() {
        // SDL's video belongs to the platform layer, which starts it once for the process with
        // the settings its windows need; asking it for the desktop starts it.
        int width = 0;
        int height = 0;
        PAL::GetDesktopSize(width, height);
    }

    std::vector<DisplayMode> ListModes() override {
        std::vector<DisplayMode> modes;
        const int count = SDL_GetNumDisplayModes(kDisplayIndex);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(kDisplayIndex, i, &mode) != 0) break;
            modes.push_back(FromSDL(mode));
        }
        return modes;
    }

    bool GetDesktopMode(DisplayMode& mode) override {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(kDisplayIndex, &desktop) != 0) return false;
        mode = FromSDL(desktop);
        return true;
    }

    bool EnterFullScreen(PAL::Window* window, const DisplayMode& mode) override {
        SDL_Window* const handle = window != nullptr ? window->GetHandle() : nullptr;
        SDL_DisplayMode chosen{};
        if (handle == nullptr || !FindSDLMode(mode, chosen)) return false;
        if (SDL_SetWindowDisplayMode(handle, &chosen) != 0) return false;
        return SDL_SetWindowFullscreen(handle, SDL_WINDOW_FULLSCREEN) == 0;
    }

    bool LeaveFullScreen(PAL::Window* window) override {
        SDL_Window* const handle = window != nullptr ? window->GetHandle() : nullptr;
        return handle != nullptr && SDL_SetWindowFullscreen(handle, 0) == 0;
    }

private:
    static bool FindSDLMode(const DisplayMode& wanted, SDL_DisplayMode& found) {
        const int count = SDL_GetNumDisplayModes(kDisplayIndex);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(kDisplayIndex, i, &mode) != 0) break;
            if (FromSDL(mode) == wanted) {
                found = mode;
                return true;
            }
        }
        return false;
    }
};

} // namespace

std::unique_ptr<IDisplayDriver> CreateSDLDisplayDriver() { return std::make_unique<SDLDisplayDriver>(); }

} // namespace Renderer
