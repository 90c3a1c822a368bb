/*
 * Converts a game-controller reading into the engine's gamepad record. Buttons and x axes pass
 * through unchanged, triggers are rescaled to 8 bits, and y axes are negated so that up is
 * positive.
 */
#include "Input_Gamepad.h"

namespace Input {

std::uint8_t TriggerFromAxis(std::int16_t axis) {
    if (axis <= 0) return 0;
    // Adding half the divisor rounds to nearest: 32767 gives 255, 64 gives 0, 65 gives 1. axis*255
    // is computed in int and cannot overflow.
    return static_cast<std::uint8_t>((axis * 255 + 32767 / 2) / 32767);
}

std::int16_t UpwardFromDownwardAxis(std::int16_t axis) {
    // Negating -32768 gives 32768, which does not fit in int16_t.
    if (axis == -32768) return 32767;
    return static_cast<std::int16_t>(-axis);
}

GamepadState GamepadStateFromReading(const ControllerReading& reading) {
    // packetNumber stays 0; callers number packets themselves.
    GamepadState state;
    state.buttons = reading.buttons;
    state.leftTrigger = TriggerFromAxis(reading.leftTrigger);
    state.rightTrigger = TriggerFromAxis(reading.rightTrigger);
    state.leftX = reading.leftX;
    state.leftY = UpwardFromDownwardAxis(reading.leftY);
    state.rightX = reading.rightX;
    state.rightY = UpwardFromDownwardAxis(reading.rightY);
    return state;
}

} // namespace Input
