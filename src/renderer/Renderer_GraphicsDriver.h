#pragma once
// The window-system side of the OpenGL renderer: the context on the window, the buffer swap,
// the swap interval, the entry points, and what the driver reports about itself (extension
// strings, limits, the pixel format made). Internal_SDLGraphicsDriver is the real one; tests
// wrap it to change what the driver reports.

#include "Renderer_DisplayMode.h"

#include <memory>

namespace PAL {
class Window;
}

namespace Renderer {

class IGraphicsDriver {
public:
    virtual ~IGraphicsDriver() = default;

    // An OpenGL context on the window, made current; null when the driver refuses.
    virtual void* CreateContext(PAL::Window* window) = 0;
    // Makes the context current on the window (null context: none current).
    virtual bool MakeCurrent(PAL::Window* window, void* context) = 0;
    virtual void DeleteContext(void* context) = 0;
    virtual void SwapBuffers(PAL::Window* window) = 0;
    // False when the driver refuses the interval (a virtual display refuses every one).
    virtual bool SetSwapInterval(int interval) = 0;
    // Null when the driver does not offer the name.
    virtual void* GetProcAddress(const char* name) = 0;

    // With a current context:
    virtual PixelFormatDescription GetPixelFormat() = 0;
    // Space-separated names, or null.
    virtual const char* GetGLExtensions() = 0;
    virtual const char* GetGLUExtensions() = 0;
    virtual const char* GetPlatformExtensions() = 0;
    virtual int GetMaxTextureUnits() = 0;
    virtual int GetMaxTextureSize() = 0; // pixels
};

std::unique_ptr<IGraphicsDriver> CreateSDLGraphicsDriver();

} // namespace Renderer
