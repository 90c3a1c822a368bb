#include "Internal_SDL.h"

#include "Core_LeakSuppressions.h"

#include <SDL.h>

namespace PAL {
namespace Internal {

bool EnsureEventQueue() {
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) return true;
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // Only the engine posts quit: closing the last window must not end the program by itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Held for the process: a window that cannot use GL still opens, and the renderer reports it.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

} // namespace Internal
} // namespace PAL

// libdbus, which SDL's video subsystem starts, keeps allocations that only its own shutdown
// frees, and SDL does not call that. Registered here so that every program that starts SDL's
// video has it.
static const Core::LeakSuppression s_dbusSuppression("leak:libdbus-1.so");
