// One frame step of the game framework against the number of objects on one layer: input
// sampling, the GUI, the level and layer updates, the two further passes, physics, collision,
// the transforms written into the scene graph, its update and the render of one viewport through
// a camera. The game runs headless over the engine tests' recording renderer with recording
// off (a null renderer) and OpenAL Soft's null output, driven by the test harness's fake clock.
// The objects are plain game objects (a render node each); "moving" objects also change their
// position in every update. The figure to read is the time per object.

#include "Brackwell_Camera.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Viewport.h"
#include "FrameworkHarness.h"

#include <benchmark/benchmark.h>

namespace {

class MovingObject : public Brackwell::GameObject {
public:
    void Update(float) override { SetPositionXY(GetPositionX() + 1.0f, GetPositionY()); }
};

template <typename Object>
Brackwell::Level* BuildLevel(int objects) {
    Brackwell::Level* const level = new Brackwell::Level;
    Brackwell::Layer* const layer = new Brackwell::Layer(0.0f);
    level->AddLayer(layer);
    Brackwell::Camera* const camera = new Brackwell::Camera(45.0f);
    camera->SetPositionXY(0.0f, 0.0f);
    layer->AddGameObject(camera);
    Brackwell::Viewport* const viewport = new Brackwell::Viewport(0, 0, 1280, 720);
    viewport->SetCamera(camera);
    level->AddViewport(viewport);
    for (int i = 0; i < objects; ++i) {
        Object* const object = new Object;
        object->SetPositionXY(static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 10.0f);
        layer->AddGameObject(object);
    }
    return level;
}

template <typename Object>
void BM_FrameStep(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    FrameworkTest::FrameworkHarness harness({"bench"});
    harness.factory->builder = [objects](std::uint32_t) { return BuildLevel<Object>(objects); };
    Brackwell::Game& game = harness.Start(0);
    harness.RunFrames(3); // build, then the objects enter
    for (auto _ : state) game.Update();
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(BM_FrameStep, Brackwell::GameObject)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameStep, MovingObject)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
