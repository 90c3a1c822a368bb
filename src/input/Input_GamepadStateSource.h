#pragma once
// Where the game reads its gamepads and sends their vibration. The system's source is SDL's
// game-controller interface; a test puts its own in its place. Pads are addressed by player
// index (0, 1, ...), and every read asks the device again: nothing is sampled per frame.

#include "Input_Gamepad.h"

#include <cstdint>
#include <memory>

namespace Input {

class GamepadStateSource {
public:
    virtual ~GamepadStateSource() = default;
    // The pad's current state; false, with the state all zeros, when no pad has that index.
    virtual bool ReadPad(int pad, GamepadState& state) = 0;
    // Runs the low- and high-frequency motors at these speeds for `durationMs` (speeds 0 stop
    // them). False when no pad has that index or it cannot vibrate.
    virtual bool SetVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor, std::uint32_t durationMs) = 0;
};

// The source over SDL's game controllers. It keeps SDL's game-controller subsystem running for
// its lifetime and opens controllers as they are connected.
std::unique_ptr<GamepadStateSource> CreateSystemGamepadStateSource();

} // namespace Input
