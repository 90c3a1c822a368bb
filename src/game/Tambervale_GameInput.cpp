/*
 * Keyboard queries go through the application's keyboard; pad queries go through one shared
 * gamepad source, opened on first use and read afresh each time, and a per-pad, per-button latch
 * table. WasButtonPressed and IsButtonDown set latches, ResetButtonLatches clears those of
 * released buttons, and SetGamepadSource swaps the source and clears the table.
 */
#include "Tambervale_GameInput.h"

#include "Input_Keyboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

// A button's place in this table is its latch index; AnyFaceButtonPressed relies on A, B, X and Y
// being positions 0 to 3.
const std::uint16_t GameInput::kLatchedButtons[kLatchCount] = {
    Input::GamepadButton::A,          Input::GamepadButton::B,           Input::GamepadButton::X,
    Input::GamepadButton::Y,          Input::GamepadButton::Start,       Input::GamepadButton::Back,
    Input::GamepadButton::DPadUp,     Input::GamepadButton::DPadDown,    Input::GamepadButton::DPadLeft,
    Input::GamepadButton::DPadRight,  Input::GamepadButton::LeftThumb,   Input::GamepadButton::RightThumb,
    Input::GamepadButton::LeftShoulder, Input::GamepadButton::RightShoulder,
};

namespace {

struct PadInput {
    std::unique_ptr<Input::GamepadStateSource> source;
    bool latches[GameInput::kPadCount][GameInput::kLatchCount] = {};
};

// Built at its first call, so the source and latches exist before any query.
PadInput& Pads() {
    static PadInput pads;
    return pads;
}

Input::GamepadStateSource& Source() {
    PadInput& pads = Pads();
    // A null source, at first use or after SetGamepadSource(nullptr), is replaced here by the
    // system's pads.
    if (!pads.source) pads.source = Input::CreateSystemGamepadStateSource();
    return *pads.source;
}

bool IsPadIndex(int pad) { return pad >= 0 && pad < GameInput::kPadCount; }

// Reads the pad; false (state all zeros) when it is not connected or not one of the two.
bool ReadPad(int pad, Input::GamepadState& state) {
    // Cleared first, so a failed or out-of-range read leaves all zeros rather than what the caller
    // passed in.
    state = Input::GamepadState{};
    if (!IsPadIndex(pad)) return false;
    return Source().ReadPad(pad, state);
}

std::uint16_t HeldButtons(int pad) {
    Input::GamepadState state;
    ReadPad(pad, state);
    return state.buttons;
}

// Unchecked: callers reach it only with pad 0 or 1, from a loop, an IsPadIndex test or a found
// held button.
bool& Latch(int pad, int position) { return Pads().latches[pad][position]; }

} // namespace

bool GameInput::AnyKey() {
    Input::Keyboard* const keyboard = Input::Keyboard::GetInstance();
    return keyboard != nullptr && keyboard->AnyKey();
}

bool GameInput::IsKeyPressed(int key) {
    Input::Keyboard* const keyboard = Input::Keyboard::GetInstance();
    return keyboard != nullptr && keyboard->IsPressed(key);
}

bool GameInput::IsKeyTriggered(int key) {
    Input::Keyboard* const keyboard = Input::Keyboard::GetInstance();
    return keyboard != nullptr && keyboard->IsTriggered(key);
}

bool GameInput::IsKeyUp(int key) {
    Input::Keyboard* const keyboard = Input::Keyboard::GetInstance();
    return keyboard != nullptr && keyboard->IsUp(key);
}

Input::GamepadState GameInput::GetPadState(int pad) {
    Input::GamepadState state;
    ReadPad(pad, state);
    return state;
}

bool GameInput::IsPadConnected(int pad) {
    Input::GamepadState state;
    return ReadPad(pad, state);
}

bool GameInput::SetPadVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor) {
    if (!IsPadIndex(pad)) return false;
    return Source().SetVibration(pad, leftMotor, rightMotor, kVibrationMs);
}

bool GameInput::WasButtonPressed(int pad, std::uint16_t mask) {
    if ((HeldButtons(pad) & mask) == 0) return false;
    // Only the first button of the mask counts, whichever of its buttons is down.
    for (int position = 0; position < kLatchCount; ++position) {
        // Example: with mask A|B and only B held, A's latch at position 0 is the one tested and
        // set, though A is up.
        if ((mask & kLatchedButtons[position]) == 0) continue;
        bool& latch = Latch(pad, position);
        // Already latched: the press was reported, or used up by IsButtonDown, in an earlier
        // query.
        if (latch) return false;
        latch = true;
        return true;
    }
    return false;
}

bool GameInput::IsButtonDown(int pad, std::uint16_t mask) {
    if ((HeldButtons(pad) & mask) == 0) return false;
    for (int position = 0; position < kLatchCount; ++position) {
        // Every button of the mask, held or not; ResetButtonLatches clears the ones that are up.
        if ((mask & kLatchedButtons[position]) != 0) Latch(pad, position) = true;
    }
    return true;
}

bool GameInput::AnyFaceButtonPressed(int pad) {
    // Every query runs, so each face button that is down gets latched.
    const std::uint16_t buttons[] = {Input::GamepadButton::A, Input::GamepadButton::B, Input::GamepadButton::X,
                                     Input::GamepadButton::Y, Input::GamepadButton::Start};
    // Start is queried too, so its latch gets set, but it is left out of the answer.
    for (const std::uint16_t button : buttons) WasButtonPressed(pad, button);
    if (!IsPadIndex(pad)) return false;
    // Positions 0 to 3 are A, B, X and Y.
    return Latch(pad, 0) || Latch(pad, 1) || Latch(pad, 2) || Latch(pad, 3);
}

void GameInput::ResetButtonLatches() {
    for (int pad = 0; pad < kPadCount; ++pad) {
        // A latch survives while its button stays down, so a held button reports no second press.
        const std::uint16_t held = HeldButtons(pad);
        for (int position = 0; position < kLatchCount; ++position) {
            if ((held & kLatchedButtons[position]) == 0) Latch(pad, position) = false;
        }
    }
}

float GameInput::StickTravel(int x, int y, int deadZone) {
    const float magnitude = std::sqrt(static_cast<float>(x) * static_cast<float>(x) +
                                      static_cast<float>(y) * static_cast<float>(y));
    // Example: x 10000, y 0 and dead zone 7849 give (10000 - 7849) / (32767 - 7849), about 0.086.
    if (magnitude <= static_cast<float>(deadZone)) return 0.0f;
    // Keeps the division below from a zero or negative range when the dead zone is at or past the
    // maximum.
    if (deadZone >= kStickMaximum) return 1.0f;
    const float clamped = std::min(magnitude, static_cast<float>(kStickMaximum));
    return (clamped - static_cast<float>(deadZone)) / static_cast<float>(kStickMaximum - deadZone);
}

void GameInput::SetGamepadSource(std::unique_ptr<Input::GamepadStateSource> source) {
    PadInput& pads = Pads();
    pads.source = std::move(source);
    // Otherwise latches set from the old source's buttons would block the first presses on the new
    // one.
    for (auto& pad : pads.latches) std::fill(std::begin(pad), std::end(pad), false);
}
