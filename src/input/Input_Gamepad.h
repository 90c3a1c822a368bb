#pragma once
// A gamepad's state as one record: 14 buttons as mask bits, two 8-bit triggers and two sticks
// of signed 16-bit axes with y pointing up. Back ends turn their device's reading into it with
// GamepadStateFromReading.

#include <cstdint>

namespace Input {

namespace GamepadButton {
constexpr std::uint16_t DPadUp = 0x0001;
constexpr std::uint16_t DPadDown = 0x0002;
constexpr std::uint16_t DPadLeft = 0x0004;
constexpr std::uint16_t DPadRight = 0x0008;
constexpr std::uint16_t Start = 0x0010;
constexpr std::uint16_t Back = 0x0020;
constexpr std::uint16_t LeftThumb = 0x0040;
constexpr std::uint16_t RightThumb = 0x0080;
constexpr std::uint16_t LeftShoulder = 0x0100;
constexpr std::uint16_t RightShoulder = 0x0200;
constexpr std::uint16_t A = 0x1000;
constexpr std::uint16_t B = 0x2000;
constexpr std::uint16_t X = 0x4000;
constexpr std::uint16_t Y = 0x8000;
} // namespace GamepadButton

struct GamepadState {
    std::uint32_t packetNumber = 0; // moves on whenever the rest of the state changes
    std::uint16_t buttons = 0;      // GamepadButton bits of the buttons held
    std::uint8_t leftTrigger = 0;   // 0 to 255
    std::uint8_t rightTrigger = 0;
    std::int16_t leftX = 0;         // -32768 (left) to 32767 (right)
    std::int16_t leftY = 0;         // -32768 (down) to 32767 (up)
    std::int16_t rightX = 0;
    std::int16_t rightY = 0;

    // Equal apart from the packet number.
    bool SameInput(const GamepadState& o) const {
        return buttons == o.buttons && leftTrigger == o.leftTrigger && rightTrigger == o.rightTrigger &&
               leftX == o.leftX && leftY == o.leftY && rightX == o.rightX && rightY == o.rightY;
    }
};

// A controller as game-controller libraries report it: axes from -32768 to 32767 with y
// pointing down, triggers from 0 to 32767.
struct ControllerReading {
    std::uint16_t buttons = 0; // GamepadButton bits
    std::int16_t leftX = 0;
    std::int16_t leftY = 0;
    std::int16_t rightX = 0;
    std::int16_t rightY = 0;
    std::int16_t leftTrigger = 0;
    std::int16_t rightTrigger = 0;
};

// A trigger axis (0 to 32767) as 0 to 255, rounded to the nearest; negative readings give 0.
std::uint8_t TriggerFromAxis(std::int16_t axis);
// A y axis that points down as one that points up. -32768 has no positive twin and gives 32767.
std::int16_t UpwardFromDownwardAxis(std::int16_t axis);
// The reading as a state record with packet number 0.
GamepadState GamepadStateFromReading(const ControllerReading& reading);

} // namespace Input
