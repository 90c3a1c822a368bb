// The game's executable on a display: it opens a 1280 x 720 window titled "Tambervale" (a window
// where full screen cannot be had, as on a virtual display), presents frames, and ends with 0
// when the window is closed.

// GoogleTest first: Xlib defines macros (None, Status) that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Generous: the sanitized build starts, presents and shuts down several times slower.
constexpr auto kWindowTimeout = std::chrono::seconds(60);
constexpr auto kFramesTimeout = std::chrono::seconds(30);
constexpr auto kExitTimeout = std::chrono::seconds(60);
constexpr int kFramesToSee = 10;

// The game started as a child process; killed and reaped at the end unless it ended itself.
class GameProcess {
public:
    GameProcess() {
        char* const argv[] = {const_cast<char*>(TAMBERVALE_EXECUTABLE), nullptr};
        if (posix_spawn(&pid_, TAMBERVALE_EXECUTABLE, nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    }
    ~GameProcess() {
        if (pid_ <= 0 || exited_) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t GetPid() const { return pid_; }

    // True once the process has ended; its wait status in `status`.
    bool HasExited(int& status) {
        if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
        status = status_;
        return exited_;
    }

    // Waits until the process ends or the time is up.
    bool WaitForExit(Clock::duration timeout, int& status) {
        const Clock::time_point end = Clock::now() + timeout;
        while (!HasExited(status)) {
            if (Clock::now() > end) return false;
            usleep(20000);
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
};

// Windows may vanish while the tree is walked: such errors are expected, not fatal.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

unsigned long WindowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr && items == 1 && format == 32) {
        pid = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// The top-level window the process made, or None.
Window FindWindowOf(Display* display, pid_t pid) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        if (WindowPid(display, children[i]) == static_cast<unsigned long>(pid)) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

std::string WindowTitle(Display* display, Window window) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name != nullptr) title = name;
    if (name != nullptr) XFree(name);
    return title;
}

// Damage reports on the window until `wanted` arrived or the time is up; each report is
// acknowledged so the next presented frame reports again.
int CountPresentedFrames(Display* display, Window window, int wanted, Clock::duration timeout) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) return -1;
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XFlush(display);
    int frames = 0;
    const Clock::time_point end = Clock::now() + timeout;
    while (frames < wanted && Clock::now() < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == eventBase + XDamageNotify) {
                ++frames;
                XDamageSubtract(display, damage, None, None);
            }
        }
        XFlush(display);
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, 50);
    }
    XDamageDestroy(display, damage);
    XSync(display, False);
    return frames;
}

// What the window manager's close button sends.
void SendClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

TEST(ExecutableTest, TheGameShowsItsWindowPresentsFramesAndEndsWhenTheWindowIsClosed) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    Display* const display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(&IgnoreErrors);

    GameProcess game;
    ASSERT_GT(game.GetPid(), 0);
    int status = 0;
    Window window = None;
    const Clock::time_point end = Clock::now() + kWindowTimeout;
    while (Clock::now() < end) {
        ASSERT_FALSE(game.HasExited(status)) << "the game ended before it showed its window, status " << status;
        window = FindWindowOf(display, game.GetPid());
        XWindowAttributes attributes{};
        if (window != None && XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable) {
            break;
        }
        window = None;
        usleep(50000);
    }
    ASSERT_NE(window, None) << "no window of the game appeared";

    // The window shows before the game names it.
    std::string title;
    for (int i = 0; i < 400 && (title = WindowTitle(display, window)) != "Tambervale"; ++i) usleep(50000);
    EXPECT_EQ(title, "Tambervale");
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, 1280);
    EXPECT_EQ(attributes.height, 720);

    EXPECT_GE(CountPresentedFrames(display, window, kFramesToSee, kFramesTimeout), kFramesToSee);
    ASSERT_FALSE(game.HasExited(status)) << "the game ended by itself, status " << status;

    SendClose(display, window);
    ASSERT_TRUE(game.WaitForExit(kExitTimeout, status)) << "the game did not end after its window was closed";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    XCloseDisplay(display);
}

} // namespace
