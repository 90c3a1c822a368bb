#pragma once
// The application every game derives from: it owns the window, the input devices, the renderer
// and the font cache, and gives the frame loop its begin and end of frame (a frame stopwatch,
// the present, the optional frame-rate lock and the measured frame rate).

#include "Core_Clock.h"
#include "Core_String.h"
#include "Engine_Application.h"
#include "Engine_ApplicationSettings.h"
#include "Engine_FontCache.h"
#include "Engine_RenderingWindow.h"
#include "Input_Keyboard.h"
#include "Input_Mouse.h"
#include "Renderer_AdapterInformation.h"
#include "Renderer_IRenderer.h"

#include <functional>
#include <memory>

namespace Engine {

// The devices of an application that runs without a window (tests, tools): the caller supplies
// the renderer and the input devices, and no window is opened.
struct ApplicationDevices {
    Core::Pointer<Renderer::IRenderer> renderer;
    Core::Pointer<Input::Keyboard> keyboard;
    Core::Pointer<Input::Mouse> mouse;
};

class RenderingApplication : public Application {
public:
    // Opens the window (visible; borderless, topmost and at 0,0 in full screen), the live mouse
    // and keyboard, and the renderer (which switches the display mode in full screen).
    explicit RenderingApplication(const ApplicationSettings& settings);
    // The same; `windowOpen` runs as soon as the window is open, before the renderer starts (and
    // switches the display mode, which can take a while): work that can go on alongside, such as
    // a device opening on a thread of its own. It must not use the application being made.
    RenderingApplication(const ApplicationSettings& settings, const std::function<void()>& windowOpen);
    // Without a window, over the given devices; GetRenderingWindow is then null.
    RenderingApplication(const ApplicationSettings& settings, const ApplicationDevices& devices);
    ~RenderingApplication() override;

    // The rendering application; null while none exists.
    static RenderingApplication* GetInstance();

    // Restarts the frame stopwatch.
    void BeginFrame() override;
    // Presents and uploads held-back texture levels in the frame's spare time; with the lock,
    // sleeps until shortly before the frame lasted the desired milliseconds and idles for the
    // rest; then measures the frame rate over the whole frame.
    void EndFrame() override;
    // One wait step of the lock: a zero-length sleep that yields the processor.
    virtual void Idle();

    void LockFrameRate(bool locked) { frameRateLocked_ = locked; }
    bool IsFrameRateLocked() const { return frameRateLocked_; }
    // A rate of zero or less keeps the rate but makes the lock wait for nothing.
    void SetDesiredFrameRate(double fps);
    double GetDesiredFrameRate() const { return desiredFps_; }
    double GetCurrentFrameRate() const { return currentFps_; }
    double GetMillisecondsPerFrame() const { return msPerFrame_; }

    Renderer::IRenderer* GetRenderer() const { return renderer_.Get(); }
    Input::Keyboard* GetKeyboard() const { return keyboard_.Get(); }
    Input::Mouse* GetMouse() const { return mouse_.Get(); }
    // Null for an application built over given devices.
    RenderingWindow* GetRenderingWindow() { return window_.get(); }
    FontCache* GetFontCache() { return &fontCache_; }

    void SetVSync(bool on);
    bool IsVSync() const;
    // Switches only when the request differs from the renderer's current state.
    void ToggleFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    // Switches to the other state.
    void AutoToggleFullScreen();

    // The folder that names read from saved games are resolved against.
    void SetResourceRoot(const Core::String& root) { resourceRoot_ = root; }
    const Core::String& GetResourceRoot() const { return resourceRoot_; }
    // resource root + "\" + name; false for a name that would leave the resource root.
    bool GetResourcePath(const Core::String& name, Core::String& out) const;

    // Milliseconds since the application was constructed.
    double GetRunningTime() const { return lifetime_.GetElapsed(); }

private:
    void OnCloseWindow(PAL::Window* window, bool* cancel);
    // Textures made from a preload upload their levels a level at a time while the locked frame
    // has time left for them, one a frame without the lock.
    void UploadHeldBackTextures();

    Renderer::AdapterHolder adapter_;
    Core::Stopwatch lifetime_;
    Core::Stopwatch frame_;
    std::unique_ptr<RenderingWindow> window_;
    FontCache fontCache_;
    Core::Pointer<Input::Mouse> mouse_;
    Core::Pointer<Input::Keyboard> keyboard_;
    Core::Pointer<Renderer::IRenderer> renderer_;
    Core::String resourceRoot_;
    double msPerFrame_ = 1.0;
    double desiredFps_ = 1000.0;
    double currentFps_ = 0.0;
    bool frameRateLocked_ = false;
};

} // namespace Engine
