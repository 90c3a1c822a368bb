// Sound engine: decoding throughput, and what the streaming thread costs per second of music.
// The files are the generated ones below Resources/Sounds beside the executable; OpenAL Soft
// runs on its null device.

#include "Internal_ALGuard.h"
#include "Internal_Vorbis.h"
#include "Sound_Engine.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace {

std::string ResourcePath(const char* name) {
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    const std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/')) + "/Resources/Sounds/" + name;
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Whole-file loads: bytes processed are bytes of 16-bit PCM produced.
void LoadWhole(benchmark::State& state, const char* file) {
    Sound::InitVorbisFunctions();
    Sound::ALGuard guard;
    const Core::String path = ResourcePath(file).c_str();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        Sound::SoundData data(guard);
        if (data.LoadWhole(path) != Sound::SoundResult::Ok) {
            state.SkipWithError("cannot load the file");
            return;
        }
        bytes += data.GetDataSize();
    }
    state.SetBytesProcessed(bytes);
}

void BM_DecodeOggWhole(benchmark::State& state) { LoadWhole(state, "Tone220Long.ogg"); }
BENCHMARK(BM_DecodeOggWhole)->Unit(benchmark::kMillisecond);

void BM_ReadWavWhole(benchmark::State& state) { LoadWhole(state, "Tone440Mono.wav"); }
BENCHMARK(BM_ReadWavWhole)->Unit(benchmark::kMicrosecond);

// One iteration is one second of a streamed stereo Ogg track playing on the null device,
// serviced every 30 ms as the game's streaming thread does; the time reported is the CPU
// time those passes took.
void BM_StreamingCpuPerSecondOfMusic(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Sound::SoundEngine engine;
    // The engine's own thread stays asleep; this thread runs the passes and is measured.
    if (!engine.Initialize(-1, 600000)) {
        state.SkipWithError("no audio device");
        return;
    }
    Sound::SoundData* const music = engine.LoadSoundAuto(ResourcePath("Indigenous.ogg").c_str(), 262144);
    Sound::SoundSource* const source = engine.CreateSource(music, true, true);
    if (source == nullptr || !engine.PlaySource(source)) {
        state.SkipWithError("cannot play the track");
        return;
    }
    for (auto _ : state) {
        double cpu = 0.0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end) {
            const double before = ThreadCpuSeconds();
            engine.RunStreamingPass();
            cpu += ThreadCpuSeconds() - before;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        state.SetIterationTime(cpu);
    }
    state.counters["playing"] = engine.IsSourcePlaying(source) ? 1 : 0;
}
BENCHMARK(BM_StreamingCpuPerSecondOfMusic)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
