// The real game's frame rate per level: the game over an OpenGL renderer on a 1280 x 720 window
// (under Xvfb, Mesa's llvmpipe), every level in turn (the play levels played by the scripted
// players), each frame begun, stepped, rendered and presented as the main loop does it. The game's 60 fps lock is switched off, so the figures say how fast the
// frames can go; the game holds 60 where they stay above it. Then each play level is started
// over three times and the restarting frame timed. Needs a display; not run in CI.
//
//   DISPLAY=:NN build/release/bin/tambervale_fps

#include "PAL_Window.h"
#include "PlaySession.h"
#include "Renderer_GraphicsDriver.h"
#include "Internal_OGLRenderer.h"
#include "Tambervale_Tambervale.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main() {
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    PAL::Window window(kWidth, kHeight);
    if (window.GetHandle() == nullptr) {
        std::fprintf(stderr, "no display to open a window on\n");
        return 1;
    }
    Renderer::DisplaySettings settings(kWidth, kHeight);
    settings.window = &window;
    const Core::Pointer<Renderer::IRenderer> renderer =
        Renderer::CreateRendererWithDriver(settings, Renderer::CreateSDLGraphicsDriver());
    if (!renderer) {
        std::fprintf(stderr, "no OpenGL renderer\n");
        return 1;
    }
    PlayDriver::PlaySession session(Tambervale::kStartLevel, renderer);
    Tambervale& game = session.GetGame();
    game.LockFrameRate(false);

    struct LevelFigures {
        std::string name;
        std::vector<double> frames;
    };
    std::vector<LevelFigures> levels;
    const auto runStart = std::chrono::steady_clock::now();
    // Every level in turn, asked for by index: the screens shown untouched for five seconds of
    // game time, the play levels played by the scripted players for thirty.
    const std::uint32_t order[] = {2, 3, 0, 1, 4, 5, 6, 7, 8, 9};
    for (const std::uint32_t index : order) {
        if (index != Tambervale::kStartLevel) game.GoToLevelIndex(index);
        const bool play = index >= 4;
        const int count = play ? 1800 : 300;
        LevelFigures figures;
        for (int frame = 0; frame < count; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            game.BeginFrame();
            if (play) {
                session.Frame();
            } else {
                session.Frame(PlayDriver::Inputs{});
            }
            game.EndFrame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The first two frames switch and build the level (loading its pictures): left out.
            if (frame == 2) figures.name = session.GetLevelName();
            if (frame < 2) continue;
            // A won level goes on to the next one: the figures stop there.
            if (session.GetLevelName() != figures.name) break;
            figures.frames.push_back(ms);
        }
        levels.push_back(figures);
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    std::printf("%-8s %7s %9s %9s %9s %9s\n", "level", "frames", "mean fps", "median ms", "p99 ms", "worst ms");
    for (LevelFigures& level : levels) {
        std::vector<double> sorted = level.frames;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (const double ms : sorted) sum += ms;
        std::printf("%-8s %7zu %9.1f %9.2f %9.2f %9.2f\n", level.name.c_str(), sorted.size(),
                    sorted.empty() ? 0.0 : 1000.0 * static_cast<double>(sorted.size()) / sum,
                    sorted.empty() ? 0.0 : sorted[sorted.size() / 2],
                    sorted.empty() ? 0.0 : sorted[sorted.size() * 99 / 100], sorted.empty() ? 0.0 : sorted.back());
    }
    std::printf("%llu frames in %.1f s\n", static_cast<unsigned long long>(session.GetFrameCount()), total);

    // Each play level started over after a few frames: the frame that ends it and builds it again
    // (its pictures among what the build asks for), three times each.
    std::printf("%-8s %s\n", "level", "restart frame ms (three restarts)");
    for (std::uint32_t index = 4; index < 10; ++index) {
        game.GoToLevelIndex(index);
        for (int frame = 0; frame < 10; ++frame) session.Frame(PlayDriver::Inputs{});
        std::printf("%-8s", session.GetLevelName().c_str());
        for (int restart = 0; restart < 3; ++restart) {
            game.RestartLevel();
            const auto start = std::chrono::steady_clock::now();
            game.BeginFrame();
            session.Frame(PlayDriver::Inputs{});
            game.EndFrame();
            std::printf(" %8.2f", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            for (int frame = 0; frame < 10; ++frame) session.Frame(PlayDriver::Inputs{});
        }
        std::printf("\n");
    }
    return 0;
}
