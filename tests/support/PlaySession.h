#pragma once
// The real game (Tambervale over its level factory) run headless frame by frame through the
// tests' harness, its pads and keys in the session's hands and its millisecond timers on a
// 60 fps clock that moves on with every frame. Each frame takes the scripted players' inputs
// (PlayDriver) or inputs the caller chose.
//
// The renderer is the harness's null one unless the caller hands in another (a real OpenGL
// renderer on a window, for pictures of the frames).
//
// The engine's random sequence is process-wide: the session starts it afresh from `seed`, so a
// session plays the same whatever ran before it in the process.

#include "FrameworkHarness.h"
#include "PlayDriver.h"

#include <cstdint>

class Tambervale;

namespace PlayDriver {

class PlaySession {
public:
    explicit PlaySession(std::uint32_t startLevel, Core::Pointer<Renderer::IRenderer> renderer = nullptr,
                         std::uint32_t seed = 1);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // One frame on the driver's inputs; returns the frame step's wall time in milliseconds.
    double Frame();
    // One frame on these inputs (pad 1 is unplugged unless the caller sets `pad1`).
    double Frame(const Inputs& inputs, const Input::GamepadState* pad1 = nullptr);

    Tambervale& GetGame() { return *game_; }
    Driver& GetDriver() { return driver_; }
    FrameworkTest::FrameworkHarness& GetHarness() { return harness_; }
    DrivenPads& GetPads() { return *pads_; }
    std::uint64_t GetFrameCount() const { return frame_; }
    // The current level's name ("" without a level).
    std::string GetLevelName() const;

private:
    std::uint64_t frame_ = 0;
    DrivenPads* pads_ = nullptr; // owned by GameInput
    FrameworkTest::FrameworkHarness harness_;
    Tambervale* game_ = nullptr; // held by the harness
    Driver driver_;
};

} // namespace PlayDriver
