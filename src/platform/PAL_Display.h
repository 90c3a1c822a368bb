#pragma once
// The desktop the window lives on.

namespace PAL {

// The size in pixels of the first display, which a full-screen window's client area covers.
// False, with 0 x 0, when there is no display.
bool GetDesktopSize(int& width, int& height);

} // namespace PAL
