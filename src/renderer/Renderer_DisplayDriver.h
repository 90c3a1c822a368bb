#pragma once
// The display side of the adapter: the modes the screen offers and the switch of a window into
// and out of a full-screen mode. Internal_SDLDisplayDriver is the real one; tests give the
// adapter their own.

#include "Renderer_DisplayMode.h"

#include <memory>
#include <vector>

namespace PAL {
class Window;
}

namespace Renderer {

class IDisplayDriver {
public:
    virtual ~IDisplayDriver() = default;

    // Every mode the driver lists, in its own order, unfiltered.
    virtual std::vector<DisplayMode> ListModes() = 0;
    // The desktop's mode; false when the driver cannot tell.
    virtual bool GetDesktopMode(DisplayMode& mode) = 0;
    // Shows the window full screen in the mode; false when the driver refuses.
    virtual bool EnterFullScreen(PAL::Window* window, const DisplayMode& mode) = 0;
    // Gives the desktop its own mode back; false when the driver refuses.
    virtual bool LeaveFullScreen(PAL::Window* window) = 0;
};

std::unique_ptr<IDisplayDriver> CreateSDLDisplayDriver();

} // namespace Renderer
