/*
 * Reports the size of the first display's bounds as the desktop size, starting SDL video the first
 * time it is needed.
 */
#include "PAL_Display.h"

#include "Internal_SDL.h"

#include <SDL.h>

namespace PAL {

bool GetDesktopSize(int& width, int& height) {
    width = 0;
    height = 0;
    SDL_Rect bounds{};
    if (!Internal::EnsureVideo() || SDL_GetDisplayBounds(0, &bounds) != 0) return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

} // namespace PAL
