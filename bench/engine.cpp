// The rendering application's frame loop under the frame-rate lock at 60 frames per second,
// the bitmap font's string measure, the render queue's cost per sprite item and the scene
// graph's update. The frame benchmark needs a display (a virtual X server will do); without one
// it reports an error and measures nothing. The queue and update benchmarks need none: they draw
// through the engine tests' recording renderer with recording off, so they measure the engine's
// own CPU work (render-state objects reach no renderer there, as no OpenGL renderer exists).

#include "../tests/engine/EngineTestRenderer.h"
#include "Core_Random.h"
#include "Engine_BitmapFont.h"
#include "Engine_RenderingApplication.h"
#include "Engine_SceneGraph.h"
#include "Engine_TransformationGroup.h"
#include "PAL_MessagePump.h"
#include "PAL_Window.h"

#include <benchmark/benchmark.h>

#include <vector>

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

// One pass of N sprite-like quads spread over 8 textures at scrambled depths: submit, sort by
// depth, draw, clear. The per-item time is what a frame's sprite budget rests on.
void BM_QueueSpritePass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Core::Pointer<EngineTest::RecordingRenderer> renderer(new EngineTest::RecordingRenderer(1280, 720));
    renderer->recording = false;
    const Core::Pointer<Engine::SceneGraph> scene(new Engine::SceneGraph(renderer.Get()));
    scene->passCount = 1;
    std::vector<Core::Pointer<Renderer::ITexture>> textures;
    for (int i = 0; i < 8; ++i) textures.emplace_back(new EngineTest::NamedTexture("sprite"));
    std::vector<Engine::RenderItem> items(static_cast<std::size_t>(count));
    Core::Random random(3);
    for (int i = 0; i < count; ++i) {
        Engine::RenderItem& item = items[static_cast<std::size_t>(i)];
        item.useQuad = true;
        item.subset = 0;
        item.texture = textures[static_cast<std::size_t>(i % 8)];
        item.worldMatrix = Math::Matrix4x4::Translation(static_cast<float>(random.Next() % 1280),
                                                        static_cast<float>(random.Next() % 720),
                                                        static_cast<float>(random.Next() % 100));
    }
    Engine::RenderQueue& queue = scene->GetRenderQueue();
    for (auto _ : state) {
        for (Engine::RenderItem& item : items) queue.Submit(item);
        queue.Render();
        queue.Clear();
    }
    benchmark::DoNotOptimize(renderer->drawCount);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QueueSpritePass)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// UpdateAll over 5,000 nodes: 1,000 transformation groups under the root, each holding four
// plain nodes, with world matrices and boxes rebuilt every frame.
void BM_UpdateAll(benchmark::State& state) {
    const Core::Pointer<EngineTest::RecordingRenderer> renderer(new EngineTest::RecordingRenderer(1280, 720));
    const Core::Pointer<Engine::SceneGraph> scene(new Engine::SceneGraph(renderer.Get()));
    for (int i = 0; i < 1000; ++i) {
        const Core::Pointer<Engine::TransformationGroup> group(new Engine::TransformationGroup);
        group->SetLocalMatrix(Math::Matrix4x4::Translation(static_cast<float>(i), 0.0f, 0.0f));
        scene->AddChild(group);
        for (int j = 0; j < 4; ++j) group->AddChild(new Engine::Node);
    }
    for (auto _ : state) scene->UpdateAll(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_UpdateAll)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
