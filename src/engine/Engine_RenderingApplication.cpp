#include "Engine_RenderingApplication.h"

#include "Core_Path.h"
#include "Engine_ResourcePath.h"
#include "Internal_Keyboard.h"
#include "Internal_Mouse.h"
#include "PAL_ThreadManager.h"
#include "Renderer_DisplaySettings.h"
#include "Renderer_ITexture.h"

#include <limits>

namespace Engine {

namespace {
RenderingApplication* s_instance = nullptr;

// How long before the frame's end the lock stops sleeping and polls, in ms: a sleep may end
// later than asked, a poll ends within the clock's resolution.
constexpr double kLockPollMs = 1.5;
} // namespace

RenderingApplication::RenderingApplication(const ApplicationSettings& settings)
    : RenderingApplication(settings, std::function<void()>()) {}

RenderingApplication::RenderingApplication(const ApplicationSettings& settings,
                                           const std::function<void()>& windowOpen)
    : window_(std::make_unique<RenderingWindow>(settings.width, settings.height, settings.multisampleSamples)) {
    s_instance = this;
    FontCache::SetCurrent(&fontCache_);
    lifetime_.Start();

    if (windowOpen) windowOpen();
    RenderingWindow& window = *window_;
    if (settings.fullScreen) {
        window.SetBorder(false);
        window.SetPosition(0, 0);
        window.SetClientSize(settings.width, settings.height);
        window.SetTopMost(true);
    }
    window.SetResizable(false);
    window.SetMaximizeBox(false);
    window.SetVisible(true);
    window.SetCloseCallback([this](PAL::Window* w, bool* cancel) { OnCloseWindow(w, cancel); });

    const Core::Pointer<Input::MouseImp> mouse = Input::MouseImp::Create();
    mouse->SetWindow(&window);
    mouse_ = mouse;
    keyboard_ = Input::KeyboardImp::Create();

    Renderer::DisplaySettings display(settings.width, settings.height);
    display.refreshRate = settings.refreshRate;
    display.samples = settings.multisampleSamples;
    display.fullScreen = settings.fullScreen;
    display.vsync = settings.vsync;
    display.window = &window;
    renderer_ = Renderer::CreateRenderer(display);
}

RenderingApplication::RenderingApplication(const ApplicationSettings&, const ApplicationDevices& devices)
    : mouse_(devices.mouse), keyboard_(devices.keyboard), renderer_(devices.renderer) {
    s_instance = this;
    FontCache::SetCurrent(&fontCache_);
    lifetime_.Start();
}

RenderingApplication::~RenderingApplication() {
    // Fonts hold textures, which go while the renderer's context still exists.
    fontCache_.Clear();
    if (FontCache::GetCurrent() == &fontCache_) FontCache::SetCurrent(nullptr);
    if (s_instance == this) s_instance = nullptr;
}

RenderingApplication* RenderingApplication::GetInstance() { return s_instance; }

void RenderingApplication::OnCloseWindow(PAL::Window*, bool*) {
    // The cancel flag stays false, so the window posts the quit request as well.
    Application* const application = Application::GetInstance();
    if (application != nullptr) application->Exit();
}

void RenderingApplication::BeginFrame() { frame_.Start(); }

void RenderingApplication::EndFrame() {
    if (renderer_) {
        renderer_->Present();
        UploadHeldBackTextures();
    }
    if (frameRateLocked_) {
        // The bulk of the wait sleeps, which leaves the core to others.
        PAL::ThreadManager::SleepFor(msPerFrame_ - frame_.GetElapsed() - kLockPollMs);
        while (frame_.GetElapsed() < msPerFrame_) Idle();
    }
    const double elapsed = frame_.GetElapsed();
    if (elapsed > 0.0) currentFps_ = 1000.0 / elapsed;
    frame_.Reset();
}

void RenderingApplication::UploadHeldBackTextures() {
    // Unlocked (or locked to no time at all), a frame has no spare time of its own: one level a
    // frame, whatever its size.
    if (!frameRateLocked_ || msPerFrame_ <= 0.0) {
        Renderer::UploadPendingTextureLevel(std::numeric_limits<double>::infinity());
        return;
    }
    // Locked, levels go up while each is expected to end before the lock's last poll. A level
    // too large for any frame's spare time waits for the draw that needs it.
    while (Renderer::UploadPendingTextureLevel(msPerFrame_ - frame_.GetElapsed() - kLockPollMs)) {
    }
}

void RenderingApplication::Idle() { PAL::ThreadManager::Sleep(0, nullptr); }

void RenderingApplication::SetDesiredFrameRate(double fps) {
    desiredFps_ = fps;
    msPerFrame_ = fps > 0.0 ? 1000.0 / fps : 0.0;
}

void RenderingApplication::SetVSync(bool on) {
    if (renderer_) renderer_->SetVSync(on);
}

bool RenderingApplication::IsVSync() const { return renderer_ && renderer_->GetVSync(); }

void RenderingApplication::ToggleFullScreen(bool fullScreen) {
    if (renderer_ && renderer_->GetDisplaySettings().fullScreen != fullScreen) renderer_->ToggleFullScreen();
}

bool RenderingApplication::IsFullScreen() const { return renderer_ && renderer_->GetDisplaySettings().fullScreen; }

void RenderingApplication::AutoToggleFullScreen() {
    if (renderer_) renderer_->ToggleFullScreen();
}

bool RenderingApplication::GetResourcePath(const Core::String& name, Core::String& out) const {
    return Core::ResolveResourcePath(resourceRoot_, name, out);
}

} // namespace Engine
