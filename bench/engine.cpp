// The rendering application's frame loop under the frame-rate lock at 60 frames per second,
// the bitmap font's string measure, the render queue's cost per sprite item, the scene graph's
// update, and the drawables' own work per frame: a text's mesh rebuild, a large tile map with
// animated cells, and the particles' quads. The frame benchmark needs a display (a virtual X
// server will do); without one it reports an error and measures nothing. The others need none:
// they draw through the engine tests' recording renderer with recording off, so they measure the
// engine's own CPU work (render-state objects reach no renderer there, as no OpenGL renderer
// exists).

#include "../tests/engine/EngineTestRenderer.h"
#include "Core_Random.h"
#include "Engine_BitmapFont.h"
#include "Engine_ParticleSystem.h"
#include "Engine_RenderingApplication.h"
#include "Engine_SceneGraph.h"
#include "Engine_Text.h"
#include "Engine_TileBank.h"
#include "Engine_TileMap.h"
#include "Engine_TransformationGroup.h"
#include "PAL_MessagePump.h"
#include "PAL_Window.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <vector>

namespace {

double ClockSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1.0e9;
}

// One frame per iteration: begin, present, wait out the lock. The figures to read are the frame
// rate the application measures, which should sit at about 60, and the process's CPU time per
// wall second (all its threads, the driver's among them), which the wait should leave low.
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
    const double cpuStart = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wallStart = ClockSeconds(CLOCK_MONOTONIC);
    for (auto _ : state) {
        PAL::PumpMessages();
        application->BeginFrame();
        application->GetRenderer()->ClearColorBuffer(Math::Color(0.1f, 0.2f, 0.3f, 1.0f));
        application->EndFrame();
        rates += application->GetCurrentFrameRate();
    }
    state.counters["fps"] = benchmark::Counter(rates, benchmark::Counter::kAvgIterations);
    state.counters["process_cpu_per_wall_s"] =
        (ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / (ClockSeconds(CLOCK_MONOTONIC) - wallStart);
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

// One draw of a text of N characters with the default font (lines of 50): the glyph mesh is
// cleared and laid out again every draw, then submitted.
void BM_TextRebuild(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Core::Pointer<EngineTest::RecordingRenderer> renderer(new EngineTest::RecordingRenderer(1280, 720));
    const Core::Pointer<Engine::SceneGraph> scene(new Engine::SceneGraph(renderer.Get()));
    Core::String string;
    for (int i = 0; i < count; ++i) string += (i % 50 == 49) ? '\n' : static_cast<char>('A' + i % 26);
    const Core::Pointer<Engine::Text> text(new Engine::Text(string, false));
    text->SetFont(new Engine::BitmapFont(""));
    scene->AddChild(text);
    for (auto _ : state) {
        text->RenderSelf();
        scene->GetRenderQueue().Clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TextRebuild)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of a 200 x 200 map (169 chunks, all in view) whose every tenth cell shows a tile
// that animates: the tile steps, then the draw rewrites the animated cells and submits the
// chunks.
void BM_TileMapFrame(benchmark::State& state) {
    const Core::Pointer<EngineTest::RecordingRenderer> renderer(new EngineTest::RecordingRenderer(1280, 720));
    const Core::Pointer<Engine::SceneGraph> scene(new Engine::SceneGraph(renderer.Get()));
    const Core::Pointer<Engine::TileBank> bank(new Engine::TileBank(new EngineTest::NamedTexture("atlas", 256, 256)));
    bank->SetTileAnimation(1, {Engine::TileFrame{1, 0.1f}, Engine::TileFrame{2, 0.1f}});
    const Core::Pointer<Engine::TileMap> map(new Engine::TileMap(200, 200, bank));
    for (std::uint32_t x = 0; x < 200; ++x) {
        for (std::uint32_t y = 0; y < 200; ++y) map->SetCell(x, y, Engine::TileCell((x * 200 + y) % 10 == 0 ? 1 : 3));
    }
    scene->AddChild(map);
    for (auto _ : state) {
        map->Update(1.0f / 60.0f);
        map->RenderSelf();
        scene->GetRenderQueue().Clear();
    }
    state.SetItemsProcessed(state.iterations() * 200 * 200);
}
BENCHMARK(BM_TileMapFrame)->Unit(benchmark::kMicrosecond);

// One draw of N particles: each particle's rotated quad and colour written into the mesh.
void BM_ParticleDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Core::Pointer<EngineTest::RecordingRenderer> renderer(new EngineTest::RecordingRenderer(1280, 720));
    const Core::Pointer<Engine::SceneGraph> scene(new Engine::SceneGraph(renderer.Get()));
    const Core::Pointer<Engine::ParticleSystem> system(
        new Engine::ParticleSystem(new EngineTest::NamedTexture("spark", 32, 32), static_cast<std::uint32_t>(count)));
    Core::Random random(5);
    for (Engine::Particle& p : system->particles) {
        p.x = static_cast<float>(random.Next() % 1280);
        p.y = static_cast<float>(random.Next() % 720);
        p.scaleX = 1.0f;
        p.scaleY = 1.0f;
        p.angle = static_cast<float>(random.Next() % 360);
        p.alpha = 1.0f;
    }
    scene->AddChild(system);
    for (auto _ : state) {
        system->RenderSelf();
        scene->GetRenderQueue().Clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ParticleDraw)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
