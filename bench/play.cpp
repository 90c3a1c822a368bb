// The frame step of every play level over the scripted two-player run: the game starts at the
// level, the scripted players (tests/support/PlayDriver) play it until it is won, and every frame
// step is timed (the level's update, the game's colliders, physics, collision, the scene graph
// and the submission of the frame to a null renderer). One run per level; the counters give the
// median and the worst frame in milliseconds, the number of frames played and whether the level
// was won (12,000 frames at most). The frame that builds the level runs no step and is left out;
// the frames that start it (its objects' first step) and restart it after a loss are counted
// apart (start_worst_ms, and start_worst_cpu_ms: the main thread's CPU time in those frames,
// which a busy machine's preemption does not inflate).
//
// The restart after a loss on its own (BM_RestartLevelFrame): the scripted players play a level
// for 200 frames, the level is lost, Return is pressed once, and the main thread's CPU time is
// measured in the frame that rebuilds the level and runs its objects' first step
// (restart_cpu_ms: a level switch builds and starts the level in one frame) and in the three
// frames after it (after_restart_worst_cpu_ms).

#include "PlaySession.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_GameLevel.h"
#include "Tambervale_Tambervale.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

void BM_PlayLevelFrame(benchmark::State& state) {
    const std::uint32_t index = static_cast<std::uint32_t>(state.range(0));
    std::vector<double> frames;
    std::vector<double> starts;
    std::vector<double> startsCpu;
    bool won = false;
    for (auto _ : state) {
        PlayDriver::PlaySession session(index);
        session.Frame(); // builds the level
        const std::string name = session.GetLevelName();
        frames.clear();
        starts.clear();
        startsCpu.clear();
        while (session.GetFrameCount() < 12000) {
            const double cpuBefore = ThreadCpuMs();
            const double ms = session.Frame();
            const double cpuMs = ThreadCpuMs() - cpuBefore;
            if (session.GetLevelName() != name) break;
            // Starting a level (its objects' first step) and starting it again after a loss
            // (the end dialog's frames, the rebuild among them) are counted apart.
            const std::string& phase = session.GetDriver().GetPhase();
            if (phase == "starting" || phase == "end dialog") {
                starts.push_back(ms);
                startsCpu.push_back(cpuMs);
                continue;
            }
            frames.push_back(ms);
        }
        const std::vector<std::string>& wonLevels = session.GetDriver().GetRecord().wonLevels;
        won = std::find(wonLevels.begin(), wonLevels.end(), name) != wonLevels.end();
        state.SetLabel(name);
    }
    if (frames.empty()) return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["worst_ms"] = sorted.back();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["start_worst_ms"] = starts.empty() ? 0.0 : *std::max_element(starts.begin(), starts.end());
    state.counters["start_worst_cpu_ms"] =
        startsCpu.empty() ? 0.0 : *std::max_element(startsCpu.begin(), startsCpu.end());
    state.counters["won"] = won ? 1.0 : 0.0;
}
BENCHMARK(BM_PlayLevelFrame)->DenseRange(4, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

GameLevel* PlayLevel(PlayDriver::PlaySession& session) {
    return dynamic_cast<GameLevel*>(session.GetGame().GetCurrentLevel());
}

void BM_RestartLevelFrame(benchmark::State& state) {
    const std::uint32_t index = static_cast<std::uint32_t>(state.range(0));
    constexpr int kPlayedFrames = 200;
    constexpr int kFramesAfter = 3;
    constexpr int kMostFrames = 600; // from the key to the rebuild (the overlay's fade)
    double restartFrameCpu = 0.0;
    double afterRestartCpu = 0.0;
    bool restarted = false;
    for (auto _ : state) {
        PlayDriver::PlaySession session(index);
        session.Frame(); // builds the level
        for (int frame = 0; frame < kPlayedFrames; ++frame) session.Frame();
        GameLevel* const level = PlayLevel(session);
        if (level == nullptr) break;
        level->Lose();
        // Return pressed for one frame: the restart comes once the key is let go.
        PlayDriver::Inputs press;
        press.keys[static_cast<std::size_t>(GameInput::kKeyReturn)] = true;
        session.Frame(press);
        restarted = false;
        for (int frame = 0; frame < kMostFrames && !restarted; ++frame) {
            const double cpuBefore = ThreadCpuMs();
            session.Frame(PlayDriver::Inputs{});
            restartFrameCpu = ThreadCpuMs() - cpuBefore;
            const GameLevel* const now = PlayLevel(session);
            restarted = now != nullptr && !now->IsLost();
        }
        afterRestartCpu = 0.0;
        for (int frame = 0; restarted && frame < kFramesAfter; ++frame) {
            const double cpuBefore = ThreadCpuMs();
            session.Frame(PlayDriver::Inputs{});
            afterRestartCpu = std::max(afterRestartCpu, ThreadCpuMs() - cpuBefore);
        }
        state.SetLabel(session.GetLevelName());
    }
    state.counters["restarted"] = restarted ? 1.0 : 0.0;
    state.counters["restart_cpu_ms"] = restartFrameCpu;
    state.counters["after_restart_worst_cpu_ms"] = afterRestartCpu;
}
BENCHMARK(BM_RestartLevelFrame)->DenseRange(4, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
