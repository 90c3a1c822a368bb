#pragma once
// The renderer's settings: back-buffer size, what the pixel format and full-screen mode ask
// for, and the window it draws into. Copied whole in and out.

namespace PAL {
class Window;
}

namespace Renderer {

struct DisplaySettings {
    // Refresh rate and colour bits come from the desktop's current mode.
    DisplaySettings(int width, int height);

    int width = 0;  // back-buffer and window client width, pixels
    int height = 0; // pixels
    int refreshRate = 0; // Hz, asked for in full screen
    int samples = 0;     // multisample samples asked for (0 none)
    int colorBits = 0;
    int depthBits = 24;
    int stencilBits = 8;
    PAL::Window* window = nullptr; // not owned
    bool fullScreen = false;
    bool vsync = false;
};

} // namespace Renderer
