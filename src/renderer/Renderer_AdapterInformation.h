#pragma once
// What the renderer knows about the display adapter beside its own context: the display modes
// the screen offers and the choice among them, the switch into and out of a full-screen mode,
// and the renderer's OpenGL context on its window.
//
// The window's pixel format is fixed when the platform layer creates it (depth 24, stencil 8,
// double buffered), so there is nothing to choose before a context exists: the context records
// the format that was made once it is current.

#include "Core_Object.h"
#include "Core_String.h"
#include "Renderer_DisplayDriver.h"
#include "Renderer_DisplayMode.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace PAL {
class Window;
}

namespace Renderer {

class IGraphicsDriver;

// Every mode the driver lists, and a table built from them:
// colour depth -> (width, height) -> refresh rates, all ascending.
class DisplayModes {
public:
    using Resolution = std::pair<int, int>; // width, height

    DisplayModes() = default;
    explicit DisplayModes(const std::vector<DisplayMode>& modes);

    // The listed mode nearest to the request: the smallest depth at least the one asked for (else
    // the largest), then the first resolution of that depth that has the requested width and at
    // least the height, or a larger width (else the largest), then the smallest refresh rate at
    // least the one asked for (else the highest). An empty table gives the request back.
    DisplayMode FindBestMode(const DisplayMode& request) const;
    std::vector<int> GetColorDepths() const;
    std::vector<Resolution> GetResolutions(int depth) const;
    std::vector<int> GetRefreshRates(int depth, int width, int height) const;
    bool Contains(const DisplayMode& mode) const;
    const std::vector<DisplayMode>& GetModes() const { return modes_; }

    // The desktop's mode now; all zero when no display can be asked.
    static DisplayMode GetCurrentDisplayMode();

private:
    std::vector<DisplayMode> modes_;
    std::map<int, std::map<Resolution, std::set<int>>> table_;
};

class Adapter : public Core::Object {
public:
    explicit Adapter(std::unique_ptr<IDisplayDriver> driver);
    ~Adapter() override;

    // The process-wide adapter: made over SDL's display, or over the given driver.
    static Core::Pointer<Adapter> CreateInstance();
    static Core::Pointer<Adapter> CreateInstanceWithDriver(std::unique_ptr<IDisplayDriver> driver);
    // Null while no adapter exists.
    static Core::Pointer<Adapter> GetInstance();

    // The window that full screen is shown in: a display mode belongs to a window here.
    void SetWindow(PAL::Window* window) { window_ = window; }

    void SetRequestedMode(const DisplayMode& mode) { requestedMode_ = mode; }
    const DisplayMode& GetRequestedMode() const { return requestedMode_; }
    // The best mode for the requested one is listed and has exactly the requested size.
    bool TestRequestedMode() const;
    // On: switch to the best mode for the requested one, once. Off: back to the desktop mode.
    void SetFullScreen(bool on);
    bool IsFullScreen() const { return fullScreen_; }
    // Tests and sets the best mode for the request.
    bool ChangeDisplayMode(const DisplayMode& request);

    const DisplayModes& GetDisplayModes() const { return displayModes_; }
    bool GetDesktopMode(DisplayMode& mode) { return driver_->GetDesktopMode(mode); }

private:
    bool TestMode(const DisplayMode& request) const;

    bool fullScreen_ = false;
    DisplayModes displayModes_;
    DisplayMode requestedMode_{100, 100, 16, 60};
    PAL::Window* window_ = nullptr;
    std::unique_ptr<IDisplayDriver> driver_;
};

// Keeps the adapter alive for its owner; the first holder creates it.
class AdapterHolder {
public:
    AdapterHolder();
    ~AdapterHolder();
    AdapterHolder(const AdapterHolder&) = delete;
    AdapterHolder& operator=(const AdapterHolder&) = delete;

    Adapter* Get() const { return adapter_.Get(); }
    static int GetUserCount();

private:
    Core::Pointer<Adapter> adapter_;
};

// Extension names of a context: the GL list, and the window system's list (GLX names).
struct OpenGLExtensions {
    std::vector<Core::String> glNames;
    std::vector<Core::String> platformNames;

    void Fill(IGraphicsDriver& driver);
};

// The renderer's OpenGL context on its window.
class RenderingContext : public Core::Object {
public:
    // A context the driver refuses ends the process through the failure box.
    RenderingContext(PAL::Window* window, IGraphicsDriver& driver);
    ~RenderingContext() override;

    // Makes the context current, on `other` when it is not null (which becomes its window);
    // then loads the extension entry points, fills the window system's list and records the
    // pixel format that was made. False when the driver refuses.
    bool MakeCurrent(PAL::Window* other);

    const PixelFormatDescription& GetPixelFormat() const { return pixelFormat_; }
    const OpenGLExtensions& GetExtensions() const { return extensions_; }

private:
    OpenGLExtensions extensions_;
    PAL::Window* window_ = nullptr;
    void* context_ = nullptr;
    PixelFormatDescription pixelFormat_;
    IGraphicsDriver& driver_;
};

} // namespace Renderer
