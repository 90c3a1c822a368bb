/*
 * Builds the display-mode table from the driver's list and picks the nearest listed mode for a
 * request. Keeps one process-wide adapter behind a file-level pointer that CreateInstance fills
 * and the adapter's destructor clears. Moves its window into and out of full screen, and wraps the
 * OpenGL context. Entering full screen runs SetFullScreen, ChangeDisplayMode, TestMode and
 * FindBestMode in turn, so the driver is only asked for a listed mode of exactly the requested
 * size.
 */
#include "Renderer_AdapterInformation.h"

#include "Internal_ExtensionEntryPoints.h"
#include "PAL_FailureCheck.h"
#include "Renderer_Extensions.h"
#include "Renderer_GraphicsDriver.h"

#include <algorithm>
#include <iterator>

namespace Renderer {

namespace {

// Plain pointers: the holders' references keep the adapter alive, the adapter clears its own.
Adapter* s_adapter = nullptr;
int s_userCount = 0;

} // namespace

DisplayModes::DisplayModes(const std::vector<DisplayMode>& modes) : modes_(modes) {
    for (const DisplayMode& mode : modes_) {
        // Duplicate modes fold into one table entry because a set keeps each rate once, while
        // modes_ keeps the driver's list as given.
        table_[mode.bitsPerPixel][Resolution(mode.width, mode.height)].insert(mode.refreshRate);
    }
}

DisplayMode DisplayModes::FindBestMode(const DisplayMode& request) const {
    // With no listed modes the request comes back unchanged; Contains then finds nothing, so
    // TestMode fails.
    if (table_.empty()) return request;

    // With depths {16, 32}, a request for 24 gets 32, and one for 48 runs off the end and takes
    // 32, the largest.
    auto depth = table_.lower_bound(request.bitsPerPixel);
    if (depth == table_.end()) depth = std::prev(table_.end());

    const auto& resolutions = depth->second;
    auto resolution = std::prev(resolutions.end());
    for (auto it = resolutions.begin(); it != resolutions.end(); ++it) {
        const Resolution& size = it->first;
        // Resolutions sort by width, then height, so the first hit is the smallest fit. With
        // 640x480, 800x600 and 1024x768 listed, 800x500 gets 800x600 and 800x700 gets 1024x768;
        // with no fit the largest stays.
        if ((size.first == request.width && size.second >= request.height) || size.first > request.width) {
            resolution = it;
            break;
        }
    }

    const std::set<int>& rates = resolution->second;
    // With rates {60, 75}, 70 Hz gets 75, 90 Hz falls back to 75, and 50 Hz gets 60.
    auto rate = rates.lower_bound(request.refreshRate);
    if (rate == rates.end()) rate = std::prev(rates.end());

    return DisplayMode{resolution->first.first, resolution->first.second, depth->first, *rate};
}

std::vector<int> DisplayModes::GetColorDepths() const {
    std::vector<int> depths;
    for (const auto& entry : table_) depths.push_back(entry.first);
    return depths;
}

std::vector<DisplayModes::Resolution> DisplayModes::GetResolutions(int depth) const {
    std::vector<Resolution> resolutions;
    const auto found = table_.find(depth);
    if (found == table_.end()) return resolutions;
    for (const auto& entry : found->second) resolutions.push_back(entry.first);
    return resolutions;
}

std::vector<int> DisplayModes::GetRefreshRates(int depth, int width, int height) const {
    const auto found = table_.find(depth);
    if (found == table_.end()) return {};
    const auto resolution = found->second.find(Resolution(width, height));
    if (resolution == found->second.end()) return {};
    return std::vector<int>(resolution->second.begin(), resolution->second.end());
}

bool DisplayModes::Contains(const DisplayMode& mode) const {
    const std::vector<int> rates = GetRefreshRates(mode.bitsPerPixel, mode.width, mode.height);
    return std::find(rates.begin(), rates.end(), mode.refreshRate) != rates.end();
}

DisplayMode DisplayModes::GetCurrentDisplayMode() {
    DisplayMode mode;
    if (s_adapter != nullptr) {
        // A driver that cannot tell gives all zero rather than partly filled fields.
        if (!s_adapter->GetDesktopMode(mode)) mode = DisplayMode();
        return mode;
    }
    // With no adapter alive, a throwaway SDL driver answers and is destroyed on return.
    if (!CreateSDLDisplayDriver()->GetDesktopMode(mode)) mode = DisplayMode();
    return mode;
}

Adapter::Adapter(std::unique_ptr<IDisplayDriver> driver)
    : displayModes_(driver->ListModes()), driver_(std::move(driver)) {}

Adapter::~Adapter() {
    if (s_adapter == this) s_adapter = nullptr;
}

Core::Pointer<Adapter> Adapter::CreateInstance() { return CreateInstanceWithDriver(CreateSDLDisplayDriver()); }

Core::Pointer<Adapter> Adapter::CreateInstanceWithDriver(std::unique_ptr<IDisplayDriver> driver) {
    // Replaces whatever s_adapter held; the returned pointer is the reference that keeps the new
    // adapter alive.
    s_adapter = new Adapter(std::move(driver));
    return Core::Pointer<Adapter>(s_adapter);
}

Core::Pointer<Adapter> Adapter::GetInstance() { return Core::Pointer<Adapter>(s_adapter); }

bool Adapter::TestMode(const DisplayMode& request) const {
    // A display mode cannot be tried without setting it here: a listed mode of exactly the
    // requested size counts as settable, anything else leaves the caller in its window.
    const DisplayMode best = displayModes_.FindBestMode(request);
    // Depth and rate may differ from the request: 800x600 at 70 Hz, with 800x600 listed at {60,
    // 75}, passes as 75 Hz.
    return displayModes_.Contains(best) && best.width == request.width && best.height == request.height;
}

bool Adapter::TestRequestedMode() const { return TestMode(requestedMode_); }

bool Adapter::ChangeDisplayMode(const DisplayMode& request) {
    if (!TestMode(request)) return false;
    return driver_->EnterFullScreen(window_, displayModes_.FindBestMode(request));
}

void Adapter::SetFullScreen(bool on) {
    if (on) {
        // The flag changes only when the driver agrees, and a second "on" while already full
        // screen asks nothing.
        if (!fullScreen_ && ChangeDisplayMode(requestedMode_)) fullScreen_ = true;
    } else {
        if (fullScreen_ && driver_->LeaveFullScreen(window_)) fullScreen_ = false;
    }
}

AdapterHolder::AdapterHolder() {
    // The count rises before the lookup; with no adapter yet, this holder creates one over SDL.
    ++s_userCount;
    adapter_ = Adapter::GetInstance();
    if (!adapter_) adapter_ = Adapter::CreateInstance();
}

AdapterHolder::~AdapterHolder() { --s_userCount; }

int AdapterHolder::GetUserCount() { return s_userCount; }

void OpenGLExtensions::Fill(IGraphicsDriver& driver) {
    SplitExtensionString(driver.GetPlatformExtensions(), platformNames);
}

RenderingContext::RenderingContext(PAL::Window* window, IGraphicsDriver& driver) : window_(window), driver_(driver) {
    PAL::BeginWin32Check("SDL_GL_CreateContext", "Renderer::RenderingContext::RenderingContext", __LINE__,
                         "Renderer_AdapterInformation");
    context_ = driver_.CreateContext(window_);
    PAL::EndWin32Check(context_ == nullptr);
}

RenderingContext::~RenderingContext() {
    driver_.MakeCurrent(window_, nullptr);
    driver_.DeleteContext(context_);
}

bool RenderingContext::MakeCurrent(PAL::Window* other) {
    if (other != nullptr) {
        // The old window is released first so the context is not left current on it.
        driver_.MakeCurrent(window_, nullptr);
        window_ = other;
    }
    PAL::BeginWin32Check("SDL_GL_MakeCurrent", "Renderer::RenderingContext::MakeCurrent", __LINE__,
                         "Renderer_AdapterInformation");
    const bool current = driver_.MakeCurrent(window_, context_);
    PAL::EndWin32Check(!current);
    if (!current) return false;
    LoadExtensionEntryPoints(driver_);
    // Both lists are emptied before Fill so a repeated MakeCurrent does not append the names
    // again.
    extensions_.glNames.clear();
    extensions_.platformNames.clear();
    extensions_.Fill(driver_);
    pixelFormat_ = driver_.GetPixelFormat();
    return true;
}

} // namespace Renderer
