/*
 * Builds one game session on the harness: it seeds the engine's random sequence, puts the game
 * clock on the session's frame count, installs driven pads in GameInput and starts the game at
 * `startLevel`. Each Frame writes one frame's keys and pad states into the harness and the pads,
 * counts the frame, then runs exactly one harness frame and times it. The destructor shuts the
 * game down before taking out the clock and pad sources that point into this session.
 */
#include "PlaySession.h"

#include "Brackwell_Level.h"
#include "Core_Random.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <chrono>
#include <memory>

namespace PlayDriver {

PlaySession::PlaySession(std::uint32_t startLevel, Core::Pointer<Renderer::IRenderer> renderer, std::uint32_t seed)
    : harness_(std::vector<std::string>{}) {
    Core::SeedRandom(seed);
    // 100000 ms plus the frames at 60 fps, in whole milliseconds: frame 60 reads 101000, frame 1
    // reads 100016. The lambda captures this, so the destructor must clear the source.
    GameClock::SetSource([this] { return static_cast<std::uint32_t>(100000 + frame_ * 1000 / 60); });
    auto source = std::make_unique<DrivenPads>();
    // The raw pointer is taken before ownership moves to GameInput.
    pads_ = source.get();
    pads_->connected = {{true, false}};
    GameInput::SetGamepadSource(std::move(source));
    if (renderer) {
        // The harness's own recording renderer goes with the devices' old one.
        harness_.devices.renderer = renderer;
        harness_.renderer = nullptr;
    }
    game_ = &harness_.StartWith<Tambervale>(new MyLevelFactory, startLevel);
}

PlaySession::~PlaySession() {
    if (harness_.game) harness_.game->Shutdown();
    harness_.game = nullptr;
    GameInput::SetGamepadSource(nullptr);
    GameClock::SetSource(nullptr);
}

double PlaySession::Frame() { return Frame(driver_.Step()); }

double PlaySession::Frame(const Inputs& inputs, const Input::GamepadState* pad1) {
    HoldKeys(inputs, harness_.keys->held);
    pads_->states[0] = inputs.pad;
    pads_->connected[1] = pad1 != nullptr;
    pads_->states[1] = pad1 != nullptr ? *pad1 : Input::GamepadState{};
    // Counted before the run, so the clock already shows the new frame while it runs.
    ++frame_;
    const auto start = std::chrono::steady_clock::now();
    harness_.RunFrames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string PlaySession::GetLevelName() const {
    const Brackwell::Level* const level = game_->GetCurrentLevel();
    return level != nullptr ? level->GetName().c_str() : "";
}

} // namespace PlayDriver
