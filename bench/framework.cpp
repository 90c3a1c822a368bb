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
#include "Brackwell_ParticleSystem.h"
#include "Brackwell_Viewport.h"
#include "Engine_RenderQueue.h"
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

// A particle system of n particles, every one alive: a rate that refills each slot as soon as it
// dies, life times of 1 to 2 s, speeds, gravity, colour, scale and spin ranges all drawn.
Core::Pointer<Brackwell::ParticleSystem> BusyParticleSystem(std::uint32_t n) {
    Core::Pointer<Brackwell::ParticleSystem> system =
        new Brackwell::ParticleSystem("\\Resources\\ParticleSystems\\Particle_Texture.png", n, 256.0f,
                                      Math::Vector2D(0.0f, -10.0f));
    const float rate = static_cast<float>(n) * 60.0f;
    system->SetEmissionRate(rate, rate);
    system->SetParticleLifeTime(1.0f, 2.0f);
    system->SetParticleSpeed(50.0f, 100.0f);
    system->SetParticleStartingColor(Math::Color(1.0f, 0.5f, 0.0f, 1.0f), Math::Color(1.0f, 1.0f, 0.0f, 1.0f));
    system->SetParticleEndingColor(Math::Color(0.2f, 0.2f, 0.2f, 0.0f), Math::Color(0.5f, 0.5f, 0.5f, 0.0f));
    system->SetParticleStartingScale(Math::Vector2D(0.5f, 0.5f), Math::Vector2D(1.0f, 1.0f));
    system->SetParticleEndingScale(Math::Vector2D(0.1f, 0.1f), Math::Vector2D(0.2f, 0.2f));
    system->SetParticleDirection(Brackwell::ParticleSystem::SpinRandomly);
    system->SetParticleRotationSpeed(-5.0f, 5.0f);
    system->WarmUp(0.1f);
    return system;
}

void PerParticle(benchmark::State& state) {
    state.counters["per_particle"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One particle-system update at 60 frames per second: emission, then every particle aged, moved,
// coloured, scaled and turned and its slot written.
void BM_ParticleUpdate(benchmark::State& state) {
    const Core::Pointer<Brackwell::ParticleSystem> system = BusyParticleSystem(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) system->FrameUpdate(1.0f / 60.0f);
    PerParticle(state);
}

// One submission of the system's node in a game's render pass: every particle's quad turned to
// face the camera and written into the node's mesh, and one item queued (the queue is emptied
// after each, as its pass does).
void BM_ParticleSubmission(benchmark::State& state) {
    const Core::Pointer<Brackwell::ParticleSystem> system = BusyParticleSystem(static_cast<std::uint32_t>(state.range(0)));
    FrameworkTest::FrameworkHarness harness({"bench"});
    harness.factory->builder = [](std::uint32_t) { return BuildLevel<Brackwell::GameObject>(0); };
    harness.Start(0);
    harness.RunFrames(2);
    harness.GetLayer()->AddGameObject(system.Get());
    harness.RunFrames(2);
    Engine::RenderQueue* const queue = Engine::RenderQueue::GetInstance();
    Engine::ParticleSystem* const node = system->GetParticleNode();
    queue->Clear();
    node->RenderSelf();
    if (queue->GetDepthSortedItems().size() != 1) state.SkipWithError("the system was not submitted");
    for (auto _ : state) {
        node->RenderSelf();
        queue->Clear();
    }
    PerParticle(state);
}

BENCHMARK(BM_ParticleUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleSubmission)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
