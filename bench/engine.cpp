// The rendering application's frame loop under the frame-rate lock at 60 frames per second,
// and the bitmap font's string measure. Needs a display (a virtual X server will do); without
// one the frame benchmark reports an error and measures nothing.

#include "Engine_BitmapFont.h"
#include "Engine_RenderingApplication.h"
#include "PAL_MessagePump.h"
#include "PAL_Window.h"

#include <benchmark/benchmark.h>

namespace {

// One frame per iteration: begin, present, wait out the lock. The figure to read is the frame
// rate the application measures, which should sit at about 60.
void BM_LockedFrame(benchmark::State& state) {
    if (PAL::Window(8, 8).GetHandle() == nullptr) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    Engine::ApplicationSettings settings;
    settings.width = 320;
    settings.height = 240;
    settings.fullScreen = false;
    settings.vsync = false;
    const Core::Pointer<Engine::RenderingApplication> application(new Engine::RenderingApplication(settings));
    application->SetDesiredFrameRate(60.0);
    application->LockFrameRate(true);
    double rates = 0.0;
    for (auto _ : state) {
        PAL::PumpMessages();
        application->BeginFrame();
        application->GetRenderer()->ClearColorBuffer(Math::Color(0.1f, 0.2f, 0.3f, 1.0f));
        application->EndFrame();
        rates += application->GetCurrentFrameRate();
    }
    state.counters["fps"] = benchmark::Counter(rates, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LockedFrame)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_MeasureString(benchmark::State& state) {
    const Core::Pointer<Engine::BitmapFont> font(new Engine::BitmapFont(""));
    const Core::String text = "Press Enter to start\r\nPlayer 1: W A S D, T Y U";
    float width = 0.0f;
    float height = 0.0f;
    for (auto _ : state) {
        font->MeasureString(text, width, height);
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_MeasureString);

} // namespace

BENCHMARK_MAIN();
