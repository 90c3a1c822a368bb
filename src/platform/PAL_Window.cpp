/*
 * Wraps one SDL window with a GL visual, keeping its title, icon path, style flags and size state
 * in members so the getters answer even without a handle. Each setter records its value first and
 * applies it only when the handle exists. The message pump finds the Window through the pointer
 * stored on the SDL window at creation and calls HandleEvent, which turns events into the On*
 * callbacks. Destory clears that pointer before destroying the handle, so events still queued find
 * no window.
 */
#include "PAL_Window.h"

#include "Core_File.h"
#include "Core_LoadReport.h"
#include "Internal_SDL.h"
#include "PAL_Display.h"
#include "PAL_FailureCheck.h"
#include "PAL_IconFile.h"
#include "PAL_MessagePump.h"

#include <SDL.h>

#include <vector>

namespace PAL {

namespace {

// SDL reads these when the window and its GL context are created, so they must be set before
// SDL_CreateWindow; a sample count of 0 or less turns multisampling off.
void SetVisualAttributes(int multisampleSamples) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampleSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampleSamples > 0 ? multisampleSamples : 0);
}

// Reads a whole file given in the engine's path form; empty when it cannot be read.
std::vector<unsigned char> ReadWholeFile(const char* path) {
    Core::DiskFile file(path, Core::DiskFile::ModeRead);
    if (file.Failed()) return {};
    const std::uint64_t size = file.Remaining();
    // An icon file is small; anything this large is not one.
    if (size == 0 || size > (16u << 20)) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // Read takes an int; the 16 MiB limit keeps the size within it.
    if (!file.Read(bytes.data(), static_cast<int>(bytes.size()))) return {};
    return bytes;
}

} // namespace

Window::Window(int clientWidth, int clientHeight, int multisampleSamples) {
    // Without video the handle stays null and every setter below only records its value.
    if (!Internal::EnsureVideo()) return;
    int screenWidth = 0;
    int screenHeight = 0;
    GetDesktopSize(screenWidth, screenHeight);
    int x = 0;
    int y = 0;
    // Example: a 1920x1080 desktop and an 800x600 client give x = 560, y = 240; a client as wide
    // as the desktop goes to (0, 0).
    if (clientWidth < screenWidth && clientHeight < screenHeight) {
        x = (screenWidth - clientWidth) / 2;
        y = (screenHeight - clientHeight) / 2;
    }
    SetVisualAttributes(multisampleSamples);
    handle_ = SDL_CreateWindow("", x, y, clientWidth, clientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (handle_ == nullptr) return;
    // The message pump reads this pointer to route events, so it is set as soon as the handle
    // exists.
    SDL_SetWindowData(handle_, Internal::kWindowDataKey, this);
    // Keys are sampled as state; no text events are wanted.
    SDL_StopTextInput();
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    if (OnCreate) OnCreate(this);
}

Window::~Window() { Destory(); }

void Window::SetTitle(const char* title) {
    title_ = title != nullptr ? title : "";
    if (handle_ != nullptr) SDL_SetWindowTitle(handle_, title_.c_str());
}

void Window::SetIcon(const char* icoPath) {
    iconPath_ = icoPath != nullptr ? icoPath : "";
    if (handle_ == nullptr) return;
    const std::vector<unsigned char> file = ReadWholeFile(iconPath_.c_str());
    const std::vector<unsigned char> bitmap = IconToBitmap(file.data(), file.size());
    SDL_Surface* icon = nullptr;
    // The bitmap is a complete ".bmp" file in memory; the 1 makes SDL close the memory stream
    // after loading.
    if (!bitmap.empty()) icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(bitmap.data(), static_cast<int>(bitmap.size())), 1);
    const Core::String path(iconPath_.c_str());
    // ReadWholeFile gives empty for an unreadable, empty or oversized file alike.
    if (file.empty()) {
        Core::ReportLoadFailure(path, Core::DescribeFileAccess(path, "too large for an icon"));
    } else if (icon == nullptr) {
        Core::ReportLoadFailure(path, "no usable bitmap image in the icon file (damaged or truncated)");
    }
    // A null icon clears the window's icon.
    SDL_SetWindowIcon(handle_, icon);
    // SDL keeps its own copy of the icon, so the surface is freed here.
    if (icon != nullptr) SDL_FreeSurface(icon);
}

void Window::SetBorder(bool border) {
    border_ = border;
    ApplyStyle();
}

void Window::SetResizable(bool resizable) {
    resizable_ = resizable;
    ApplyStyle();
}

void Window::SetMaximizeBox(bool maximizeBox) {
    maximizeBox_ = maximizeBox;
    ApplyStyle();
}

// A border needs caption_ as well, and resizing needs a border: with border_ false and resizable_
// true the window cannot be resized, yet resizable_ stays true, so turning the border back on
// restores resizing. maximizeBox_ is not applied.
void Window::ApplyStyle() {
    if (handle_ == nullptr) return;
    // SDL keeps the client size when the frame changes.
    SDL_SetWindowBordered(handle_, border_ && caption_ ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(handle_, border_ && resizable_ ? SDL_TRUE : SDL_FALSE);
}

void Window::SetTopMost(bool topMost) {
    topMost_ = topMost;
    if (handle_ != nullptr) SDL_SetWindowAlwaysOnTop(handle_, topMost ? SDL_TRUE : SDL_FALSE);
}

void Window::SetVisible(bool visible) {
    visible_ = visible;
    if (handle_ == nullptr) return;
    if (visible) {
        SDL_ShowWindow(handle_);
    } else {
        SDL_HideWindow(handle_);
    }
}

void Window::SetClientSize(int width, int height) {
    if (handle_ == nullptr) return;
    // The stored size is replaced again by the values SDL reports with its resize event.
    SDL_SetWindowSize(handle_, width, height);
    clientWidth_ = width;
    clientHeight_ = height;
}

// SDL gives the sizes as top, left, bottom, right; on failure both stay 0, so positions then
// ignore the frame.
void Window::BorderSizes(int& left, int& top) const {
    int bottom = 0;
    int right = 0;
    left = 0;
    top = 0;
    if (SDL_GetWindowBordersSize(handle_, &top, &left, &bottom, &right) != 0) {
        left = 0;
        top = 0;
    }
}

// Example: with a frame 8 pixels left and 31 on top, SetPosition(100, 100) places the client area
// at (108, 131), and GetPosition subtracts the same sizes again.
void Window::SetPosition(int x, int y) {
    if (handle_ == nullptr) return;
    int left = 0;
    int top = 0;
    BorderSizes(left, top);
    // SDL places the client area; the frame stands above and left of it.
    SDL_SetWindowPosition(handle_, x + left, y + top);
}

void Window::GetPosition(int& x, int& y) const {
    x = 0;
    y = 0;
    if (handle_ == nullptr) return;
    int left = 0;
    int top = 0;
    BorderSizes(left, top);
    SDL_GetWindowPosition(handle_, &x, &y);
    x -= left;
    y -= top;
}

// The client area's own position; unlike GetPosition, no frame sizes are subtracted.
bool Window::GetClientRect(int& x, int& y, int& width, int& height) const {
    x = 0;
    y = 0;
    width = 0;
    height = 0;
    if (handle_ == nullptr) return false;
    SDL_GetWindowPosition(handle_, &x, &y);
    SDL_GetWindowSize(handle_, &width, &height);
    return true;
}

// Only recorded; no GL call is made, so it always succeeds.
bool Window::SetPixelFormat(int format) {
    pixelFormat_ = format;
    return true;
}

// The synthetic close event passes through the pump to HandleEvent, just as the close button's
// event does, so OnClose can still cancel it.
void Window::PostClose() {
    if (handle_ == nullptr) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.timestamp = SDL_GetTicks();
    event.window.windowID = SDL_GetWindowID(handle_);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

void Window::ApplySizeState(SizeState state) {
    if (handle_ == nullptr) return;
    switch (state) {
    case SizeState::Restored: SDL_RestoreWindow(handle_); break;
    case SizeState::Minimized: SDL_MinimizeWindow(handle_); break;
    case SizeState::Maximized: SDL_MaximizeWindow(handle_); break;
    }
}

// On a cancel the recorded state stays and the window is asked back into it; the notification
// callback is not raised.
void Window::ChangeSizeState(SizeState state, const CancelCallback& changing, const NotifyCallback& changed) {
    if (changing) {
        bool cancel = false;
        changing(this, &cancel);
        if (cancel) {
            ApplySizeState(sizeState_);
            return;
        }
    }
    sizeState_ = state;
    if (changed) changed(this);
}

void Window::HandleEvent(WindowEvent event, int data1, int data2) {
    switch (event) {
    case WindowEvent::Shown:
    case WindowEvent::Hidden:
        if (OnShow) OnShow(this, event == WindowEvent::Shown);
        break;
    case WindowEvent::Exposed:
        if (OnPaint) OnPaint(this);
        break;
    case WindowEvent::Minimized: ChangeSizeState(SizeState::Minimized, OnMinimizing, OnMinimized); break;
    case WindowEvent::Maximized: ChangeSizeState(SizeState::Maximized, OnMaximizing, OnMaximized); break;
    case WindowEvent::Restored: ChangeSizeState(SizeState::Restored, OnRestoring, OnRestored); break;
    case WindowEvent::Resized:
        // data1 and data2 carry the new width and height; the callback sees the old size before
        // they are stored.
        if (OnResizing) OnResizing(this, clientWidth_, clientHeight_);
        clientWidth_ = data1;
        clientHeight_ = data2;
        break;
    case WindowEvent::FocusGained:
    case WindowEvent::FocusLost:
        if (OnActivate) OnActivate(this, event == WindowEvent::FocusGained);
        break;
    case WindowEvent::Close: {
        bool cancel = false;
        if (OnClose) OnClose(this, &cancel);
        // Neither branch destroys the window; only the quit request is posted.
        if (!cancel) PostQuit();
        break;
    }
    }
}

// Also called by the destructor; a second call finds a null handle and only resets the pixel
// format.
void Window::Destory() {
    pixelFormat_ = 0;
    if (handle_ == nullptr) return;
    // A context made current on this window is released first, so none stays bound to a destroyed
    // window; EndWin32Check receives true when releasing failed.
    if (SDL_GL_GetCurrentWindow() == handle_) {
        BeginWin32Check("SDL_GL_MakeCurrent", "PAL::Window::Destory", __LINE__, "PAL_Window");
        EndWin32Check(SDL_GL_MakeCurrent(handle_, nullptr) != 0);
    }
    // OnDestroy runs while the handle is still valid.
    if (OnDestroy) OnDestroy(this);
    SDL_SetWindowData(handle_, Internal::kWindowDataKey, nullptr);
    SDL_DestroyWindow(handle_);
    handle_ = nullptr;
}

} // namespace PAL
