#pragma once
// The engine's one top-level window: created hidden with the GL attributes fixed at creation,
// its style flags, and thirteen callbacks raised from the events the message pump hands it.

#include "Core_String.h"

#include <functional>

struct SDL_Window;

namespace PAL {

// The window events the message pump hands to a window.
enum class WindowEvent { Shown, Hidden, Exposed, Minimized, Maximized, Restored, Resized, FocusGained, FocusLost, Close };

class Window {
public:
    // Callbacks receive the window first. A cancel flag starts false.
    using CancelCallback = std::function<void(Window* window, bool* cancel)>;
    using NotifyCallback = std::function<void(Window* window)>;
    using SizeCallback = std::function<void(Window* window, int clientWidth, int clientHeight)>;
    using StateCallback = std::function<void(Window* window, bool state)>;

    // Creates the window hidden with this client size in pixels: centred on the desktop when
    // both sides are smaller than the desktop's, otherwise at (0, 0). The GL visual (depth 24,
    // stencil 8, double buffer, multisampling when samples > 0) is chosen here. A failed
    // creation leaves a null handle and reports nothing.
    Window(int clientWidth, int clientHeight, int multisampleSamples = 0);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* GetHandle() const { return handle_; }

    void SetTitle(const char* title);
    const char* GetTitle() const { return title_.c_str(); }
    // Loads the ".ico" file (engine path) as the window's icon; a file that does not load
    // clears the icon and writes one line to the load report.
    void SetIcon(const char* icoPath);
    const char* GetIconPath() const { return iconPath_.c_str(); }

    void SetBorder(bool border);
    void SetResizable(bool resizable);
    // The flag is kept; the window system decides whether a maximize button exists.
    void SetMaximizeBox(bool maximizeBox);
    void SetTopMost(bool topMost);
    void SetVisible(bool visible);
    bool HasBorder() const { return border_; }
    bool IsResizable() const { return resizable_; }
    bool HasMaximizeBox() const { return maximizeBox_; }
    bool IsTopMost() const { return topMost_; }
    bool IsVisible() const { return visible_; }

    // Client size in pixels; the window's top-left corner stays.
    void SetClientSize(int width, int height);
    // The window's outer top-left corner in screen pixels.
    void SetPosition(int x, int y);
    void GetPosition(int& x, int& y) const;
    // The client area in screen pixels; false without a window.
    bool GetClientRect(int& x, int& y, int& width, int& height) const;

    // The visual is fixed at creation: the renderer records the format it found.
    bool SetPixelFormat(int format);
    int GetPixelFormat() const { return pixelFormat_; }

    void SetCloseCallback(CancelCallback callback) { OnClose = std::move(callback); }

    // Asks the window to close, as its close button does; the request arrives through the
    // message pump.
    void PostClose();

    // Raises the callbacks of one event. Events that may be cancelled arrive after the change,
    // which is undone when a callback cancels it.
    void HandleEvent(WindowEvent event, int data1, int data2);

    // Releases a current GL context of this window and destroys the window.
    void Destory();

    CancelCallback OnMinimizing;
    CancelCallback OnMaximizing;
    CancelCallback OnRestoring;
    NotifyCallback OnMinimized;
    NotifyCallback OnMaximized;
    NotifyCallback OnRestored;
    // The client size before the new size applies.
    SizeCallback OnResizing;
    StateCallback OnShow;
    NotifyCallback OnPaint;
    // Without a callback, or when it does not cancel, closing posts the quit request; the
    // window stays alive either way.
    CancelCallback OnClose;
    NotifyCallback OnCreate;
    NotifyCallback OnDestroy;
    StateCallback OnActivate;

private:
    enum class SizeState { Restored, Minimized, Maximized };

    void ApplyStyle();
    void ApplySizeState(SizeState state);
    // Raises the cancellable callback of a size-state change and then its notification; a
    // cancel returns the window to its previous state.
    void ChangeSizeState(SizeState state, const CancelCallback& changing, const NotifyCallback& changed);
    void BorderSizes(int& left, int& top) const;

    SDL_Window* handle_ = nullptr;
    Core::String title_;
    Core::String iconPath_;
    bool maximizeBox_ = true;
    bool caption_ = true;
    bool border_ = true;
    bool visible_ = false;
    bool resizable_ = true;
    bool topMost_ = false;
    int pixelFormat_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    SizeState sizeState_ = SizeState::Restored;
};

} // namespace PAL
