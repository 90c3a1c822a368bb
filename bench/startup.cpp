// Start-up and idle cost of the game's executable on an X display, measured from outside.
//
//   bench_startup [--runs N] GAME...        start to first presented frame
//   bench_startup --idle FROM FOR GAME...   CPU time per wall second and frames per second from
//                                           FROM to FROM + FOR seconds after the first frame
//
// Start-up runs, N times in turn (default 7), a bare window as the peer (this program with
// --bare: an SDL window with an OpenGL context that clears and presents one frame; with
// --bare-full-screen the same window put in full screen first, as the game starts) and each
// GAME given (an old build beside the new one, say), and prints each one's median and range and
// its ratio to the bare window. A frame counts as presented when the X server reports damage on
// a window of the process, which a present under Xvfb makes, and the window's centre then shows
// a colour (the bare window clears to blue-grey, the game's splash screen to white). Each process is ended as soon as
// it has been measured. Run it under its own Xvfb with ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy.
//
// The bare window is the one place outside the platform layer that calls SDL and OpenGL itself:
// it is the peer, and must not carry the engine's start-up.

// Xlib's macros (None, Status) clash with names below: Xlib comes last.
#include <SDL2/SDL.h>
#include <GL/gl.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFirstFrameTimeoutS = 120.0;

// The peer: the least a program does to show a frame of OpenGL in an SDL window.
// With fullScreen, the window then takes the display's mode and goes full screen the way the
// game's display driver does (SDL_SetWindowDisplayMode, then SDL_WINDOW_FULLSCREEN): the game
// starts full screen, and on an X server without a window manager SDL waits about 0.1 s there
// for a change that never comes.
int RunBareWindow(bool fullScreen) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* const window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, SDL_WINDOW_OPENGL);
    if (window == nullptr) return 1;
    if (fullScreen) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, 0, &mode) != 0 || SDL_SetWindowDisplayMode(window, &mode) != 0 ||
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
            return 1;
        }
    }
    const SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) return 1;
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    // Stays up until the measuring process ends it.
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A program started on the display, whose windows report damage from their creation on.
class WatchedProcess {
public:
    WatchedProcess(Display* display, const std::vector<std::string>& command) : display_(display) {
        XDamageQueryExtension(display_, &damageEvent_, &damageError_);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        start_ = Clock::now();
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    ~WatchedProcess() {
        for (const Damage damage : damages_) XDamageDestroy(display_, damage);
        XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
        XSync(display_, True);
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    WatchedProcess(const WatchedProcess&) = delete;
    WatchedProcess& operator=(const WatchedProcess&) = delete;

    bool IsRunning() const { return pid_ > 0; }
    pid_t GetPid() const { return pid_; }
    Clock::time_point GetStart() const { return start_; }

    // Handles the display's events for up to `seconds`; the number of frames presented in that
    // time, or -1 when the process ended.
    int CountFrames(double seconds) {
        int frames = 0;
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
        do {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == CreateNotify) {
                    damages_.push_back(XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty));
                } else if (event.type == damageEvent_ + XDamageNotify) {
                    const XDamageNotifyEvent& notify = *reinterpret_cast<XDamageNotifyEvent*>(&event);
                    XDamageSubtract(display_, notify.damage, None, None);
                    // The server paints a newly mapped window black: the first frame is the
                    // first damage after which the window's centre shows a colour.
                    if (!shown_) shown_ = ShowsColour(notify.drawable);
                    if (shown_) ++frames;
                }
            }
            XFlush(display_);
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return -1;
            }
            pollfd descriptor{ConnectionNumber(display_), POLLIN, 0};
            poll(&descriptor, 1, 2);
        } while (Clock::now() < end);
        return frames;
    }

    // Seconds from the start to the first presented frame; negative when none came.
    double WaitFirstFrame() {
        while (SecondsSince(start_) < kFirstFrameTimeoutS) {
            const int frames = CountFrames(0.0);
            if (frames < 0) return -1.0;
            if (frames > 0) return SecondsSince(start_);
        }
        return -1.0;
    }

private:
    bool ShowsColour(Drawable window) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.width < 1 || attributes.height < 1) {
            return false;
        }
        XImage* const image =
            XGetImage(display_, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        const bool colour = (XGetPixel(image, 0, 0) & 0xFFFFFFul) != 0;
        XDestroyImage(image);
        return colour;
    }

    Display* display_ = nullptr;
    bool shown_ = false;
    pid_t pid_ = -1;
    Clock::time_point start_;
    int damageEvent_ = 0;
    int damageError_ = 0;
    std::vector<Damage> damages_;
};

// User plus system CPU seconds of a process so far.
double CpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')': state is field 3.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15) ticks += std::atof(field.c_str()); // utime, stime
        if (index == 15) break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Summary {
    double median = 0.0;
    double low = 0.0;
    double high = 0.0;
};

Summary Summarise(std::vector<double> values) {
    Summary summary;
    if (values.empty()) return summary;
    std::sort(values.begin(), values.end());
    summary.median = values[values.size() / 2];
    summary.low = values.front();
    summary.high = values.back();
    return summary;
}

std::string SelfPath() {
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

int MeasureStartup(Display* display, const std::vector<std::string>& games, int runs) {
    std::vector<std::vector<std::string>> commands{{SelfPath(), "--bare"}, {SelfPath(), "--bare-full-screen"}};
    std::vector<std::string> names{"bare SDL window + GL context", "the same, full screen as the game"};
    for (const std::string& game : games) {
        commands.push_back({game});
        names.push_back(game);
    }
    std::vector<std::vector<double>> times(commands.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            WatchedProcess process(display, commands[i]);
            const double seconds = process.IsRunning() ? process.WaitFirstFrame() : -1.0;
            if (seconds < 0.0) {
                std::fprintf(stderr, "%s showed no frame\n", names[i].c_str());
                return 1;
            }
            times[i].push_back(seconds);
        }
    }
    const Summary bare = Summarise(times[0]);
    const Summary bareFullScreen = Summarise(times[1]);
    std::printf("start to first presented frame, %d runs each in turn, median (range), ratio to the bare window "
                "and to the full-screen one\n",
                runs);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Summary s = Summarise(times[i]);
        std::printf("%-60s %.3f s (%.3f-%.3f)  %.2fx  %.2fx\n", names[i].c_str(), s.median, s.low, s.high,
                    s.median / bare.median, s.median / bareFullScreen.median);
    }
    return 0;
}

int MeasureIdle(Display* display, const std::vector<std::string>& games, int runs, double from, double span) {
    std::vector<std::vector<double>> cpu(games.size());
    std::vector<std::vector<double>> fps(games.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < games.size(); ++i) {
            WatchedProcess process(display, {games[i]});
            if (!process.IsRunning() || process.WaitFirstFrame() < 0.0 || process.CountFrames(from) < 0) {
                std::fprintf(stderr, "%s did not run\n", games[i].c_str());
                return 1;
            }
            const double cpuStart = CpuSeconds(process.GetPid());
            const Clock::time_point wallStart = Clock::now();
            const int frames = process.CountFrames(span);
            const double wall = SecondsSince(wallStart);
            const double used = CpuSeconds(process.GetPid()) - cpuStart;
            if (frames < 0) {
                std::fprintf(stderr, "%s ended\n", games[i].c_str());
                return 1;
            }
            cpu[i].push_back(used / wall);
            fps[i].push_back(frames / wall);
        }
    }
    std::printf("from %.0f s to %.0f s after the first frame, %d runs each in turn, median (range)\n", from,
                from + span, runs);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const Summary c = Summarise(cpu[i]);
        const Summary f = Summarise(fps[i]);
        std::printf("%-60s CPU %.3f s per wall second (%.3f-%.3f), %.1f fps (%.1f-%.1f)\n", games[i].c_str(),
                    c.median, c.low, c.high, f.median, f.low, f.high);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> games;
    int runs = 7;
    bool idle = false;
    double from = 0.0;
    double span = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bare") return RunBareWindow(false);
        if (arg == "--bare-full-screen") return RunBareWindow(true);
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--idle" && i + 2 < argc) {
            idle = true;
            from = std::atof(argv[++i]);
            span = std::atof(argv[++i]);
        } else {
            games.push_back(arg);
        }
    }
    if (games.empty() || (idle && span <= 0.0)) {
        std::fprintf(stderr, "usage: %s [--runs N] [--idle FROM FOR] GAME...\n", argv[0]);
        return 2;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XSetErrorHandler(&IgnoreErrors);
    const int result = idle ? MeasureIdle(display, games, runs, from, span) : MeasureStartup(display, games, runs);
    XCloseDisplay(display);
    return result;
}
