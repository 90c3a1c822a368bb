/*
 * Drains SDL's event queue on the calling thread, stops at the quit event, and hands window events
 * to the PAL::Window stored on the SDL window under Internal::kWindowDataKey. PostQuit pushes that
 * quit event behind whatever is queued, so a later PumpMessages takes the earlier events first and
 * then returns false.
 */
#include "PAL_MessagePump.h"

#include "Internal_SDL.h"
#include "PAL_Window.h"

#include <SDL.h>

namespace PAL {

namespace {

// False for SDL window events without a WindowEvent counterpart; those are dropped.
bool TranslateWindowEvent(Uint8 sdlEvent, WindowEvent& event) {
    switch (sdlEvent) {
    case SDL_WINDOWEVENT_SHOWN: event = WindowEvent::Shown; return true;
    case SDL_WINDOWEVENT_HIDDEN: event = WindowEvent::Hidden; return true;
    case SDL_WINDOWEVENT_EXPOSED: event = WindowEvent::Exposed; return true;
    case SDL_WINDOWEVENT_MINIMIZED: event = WindowEvent::Minimized; return true;
    case SDL_WINDOWEVENT_MAXIMIZED: event = WindowEvent::Maximized; return true;
    case SDL_WINDOWEVENT_RESTORED: event = WindowEvent::Restored; return true;
    case SDL_WINDOWEVENT_RESIZED: event = WindowEvent::Resized; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: event = WindowEvent::FocusGained; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: event = WindowEvent::FocusLost; return true;
    case SDL_WINDOWEVENT_CLOSE: event = WindowEvent::Close; return true;
    default: return false;
    }
}

void DispatchWindowEvent(const SDL_WindowEvent& sdlEvent) {
    // The starting value is only overwritten; an untranslated event returns first.
    WindowEvent event = WindowEvent::Shown;
    if (!TranslateWindowEvent(sdlEvent.event, event)) return;
    SDL_Window* const handle = SDL_GetWindowFromID(sdlEvent.windowID);
    if (handle == nullptr) return;
    // Null once the Window has run Destory, which clears this pointer, so events still queued for
    // it are dropped.
    auto* const window = static_cast<Window*>(SDL_GetWindowData(handle, Internal::kWindowDataKey));
    if (window != nullptr) window->HandleEvent(event, sdlEvent.data1, sdlEvent.data2);
}

} // namespace

bool PumpMessages() {
    // Without an event queue no quit request can arrive, so the main loop is told to keep running.
    if (!Internal::EnsureEventQueue()) return true;
    SDL_PumpEvents();
    SDL_Event event{};
    // One event at a time, so that whatever stands behind the quit request stays queued.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_WINDOWEVENT) DispatchWindowEvent(event.window);
    }
    return true;
}

void PostQuit() {
    // Without a queue the request is dropped and PumpMessages keeps returning true.
    if (!Internal::EnsureEventQueue()) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    event.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

} // namespace PAL
