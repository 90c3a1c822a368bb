// The mouse's back end over SDL's global mouse state.

#include "Input_MouseStateSource.h"

#include <SDL.h>

namespace Input {

namespace {

class SystemMouseStateSource : public MouseStateSource {
public:
    // Without SDL's video subsystem (no window yet) there is no cursor to read or move.
    void GetCursorPosition(int& x, int& y) override {
        x = 0;
        y = 0;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_GetGlobalMouseState(&x, &y);
    }

    void SetCursorPosition(int x, int y) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_WarpMouseGlobal(x, y);
    }

    bool IsButtonHeld(int button) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        static const int kSdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT};
        if (button < 0 || button > 2) return false;
        return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON(kSdlButtons[button])) != 0;
    }

    void ShowCursor(bool show) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }

    bool IsCursorShowing() override {
        return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    }
};

} // namespace

std::unique_ptr<MouseStateSource> CreateSystemMouseStateSource() { return std::make_unique<SystemMouseStateSource>(); }

} // namespace Input
