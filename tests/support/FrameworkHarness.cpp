/*
 * Implements the fake level factory and the harness that builds a headless game over null sound, a
 * fixed display, a recording renderer and test-held input sources. The constructor prepares the
 * devices and settings that StartWith hands to the game's constructor. Adopt then points the game
 * at the fake clock. RunFrames and GetLayer need a started game, and the destructor shuts that
 * game down before releasing the devices and the factory.
 */
#include "FrameworkHarness.h"

#include "Brackwell_Layer.h"
#include "Sound_TestSupport.h"

#include <memory>

namespace FrameworkTest {

Brackwell::Level* MakePlainLevel(const std::string& name) {
    Brackwell::Level* const level = new (__FILE__, __LINE__) Brackwell::Level;
    level->SetName(name.c_str());
    Brackwell::Layer* const layer = new (__FILE__, __LINE__) Brackwell::Layer(0.0f);
    layer->SetName("layer");
    level->AddLayer(layer);
    return level;
}

void FakeLevelFactory::PrepareLevel(std::uint32_t index) {
    prepared.push_back(index);
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    // Records whether the sound engine existed when this level was prepared; each call overwrites
    // the previous answer.
    preparedWithSound = game != nullptr && game->GetSoundEngine() != nullptr;
}

Brackwell::Level* FakeLevelFactory::CreateLevel(std::uint32_t index) {
    created.push_back(index);
    // A set builder takes every index, even ones beyond names. Without a builder, an out-of-range
    // index gives null.
    if (builder) return builder(index);
    return index < names.size() ? MakePlainLevel(names[index]) : nullptr;
}

bool FakeLevelFactory::GetLevelIndex(const Core::String& name, std::uint32_t& index) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With duplicate names the first index wins.
        if (name == names[i].c_str()) {
            index = static_cast<std::uint32_t>(i);
            return true;
        }
    }
    return false;
}

FrameworkHarness::FrameworkHarness(std::vector<std::string> levelNames)
    : factory(new (__FILE__, __LINE__) FakeLevelFactory(std::move(levelNames))) {
    // OpenAL Soft's null output: the sound engine runs, nothing is heard (unless the test chose
    // another output first).
    SoundTest::UseDefaultOutput();
    settings.fullScreen = false;
    settings.vsync = false;
    // A desktop of one fixed mode, so that no display is asked.
    adapter_ = Renderer::Adapter::GetInstance();
    // An adapter left by an earlier harness in the process is reused. Otherwise a new one is
    // created with the fixed display driver.
    if (!adapter_) adapter_ = Renderer::Adapter::CreateInstanceWithDriver(std::make_unique<EngineTest::FixedDisplayDriver>());
    renderer = new (__FILE__, __LINE__) EngineTest::RecordingRenderer(settings.width, settings.height);
    renderer->recording = false;
    devices.renderer = renderer;
    auto keySource = std::make_unique<HeldKeys>();
    // The keyboard takes ownership of the source. The raw pointer stays valid while devices holds
    // the keyboard, and lets the test set keys directly.
    keys = keySource.get();
    const Core::Pointer<Input::KeyboardImp> keyboard = Input::KeyboardImp::CreateWithSource(std::move(keySource));
    keyboard->StopWaitingForRelease();
    devices.keyboard = keyboard;
    auto mouseSource = std::make_unique<HeldMouse>();
    mouse = mouseSource.get();
    devices.mouse = Input::MouseImp::CreateWithSource(std::move(mouseSource));
}

FrameworkHarness::~FrameworkHarness() {
    // Shutdown runs while devices and factory are still alive, since the game was built over them.
    if (game) game->Shutdown();
    game = nullptr;
    devices = Engine::ApplicationDevices();
    factory = nullptr;
}

void FrameworkHarness::Adopt(Brackwell::Game* made) {
    game = made;
    // The lambda captures this, so the game must not read the clock after the harness is gone,
    // which the destructor ensures by releasing the game first.
    game->SetClock([this] { return clock.Read(); });
}

void FrameworkHarness::RunFrames(int n) {
    // Needs Start or StartWith first, because game is null until then.
    for (int i = 0; i < n; ++i) game->Update();
}

Brackwell::Layer* FrameworkHarness::GetLayer(std::uint32_t index) const {
    const Brackwell::Level* const level = game ? game->GetCurrentLevel() : nullptr;
    return level != nullptr ? level->GetLayer(index) : nullptr;
}

} // namespace FrameworkTest
