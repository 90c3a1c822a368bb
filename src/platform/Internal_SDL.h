#pragma once
// How the platform layer starts SDL. Only the platform layer's own sources include this.

namespace PAL {
namespace Internal {

// The key under which an SDL window keeps its PAL::Window.
constexpr const char* kWindowDataKey = "PAL::Window";

// Starts SDL's event queue on first use; it then runs until the process ends, so that a quit
// request can be posted and pumped without any window. False when SDL cannot start it.
bool EnsureEventQueue();

// Starts SDL's video subsystem and the GL driver on first use; both then stay until the
// process ends, so windows come and go without reloading the driver. False when there is no
// display.
bool EnsureVideo();

} // namespace Internal
} // namespace PAL
