#pragma once
// The game's input queries: keys of the application's keyboard by engine key index, and the
// two gamepads (pad index = player index, 0 or 1) read afresh at every query.
//
// Button latches turn a held gamepad button into one press. A query that finds a button down
// sets its latch; ResetButtonLatches, once per frame, clears the latch of every button that is
// up. WasButtonPressed answers true only while the latch was clear, so a button held for many
// frames is pressed once, and IsButtonDown uses up the press of a held button.
//
// Main thread only: the latches are not locked.

#include "Input_Gamepad.h"
#include "Input_GamepadStateSource.h"

#include <cstdint>
#include <memory>

class GameInput {
public:
    static constexpr int kPadCount = 2;
    static constexpr int kLatchCount = 14;

    // Engine key indices the game reads.
    static constexpr int kKeyReturn = 9;
    static constexpr int kKeyEscape = 22;
    static constexpr int kKeySpace = 27;
    static constexpr int kKeyLeft = 32;
    static constexpr int kKeyUp = 33;
    static constexpr int kKeyRight = 34;
    static constexpr int kKeyDown = 35;
    static constexpr int kKeyA = 53;
    static constexpr int kKeyD = 56;
    static constexpr int kKeyS = 71;
    static constexpr int kKeyT = 72;
    static constexpr int kKeyU = 73;
    static constexpr int kKeyW = 75;
    static constexpr int kKeyY = 77;
    static constexpr int kKeyNumpad1 = 84;
    static constexpr int kKeyNumpad2 = 85;
    static constexpr int kKeyNumpad3 = 86;

    // Thresholds on GetPadState's values.
    static constexpr int kLeftStickDeadZone = 7849;
    static constexpr int kRightStickDeadZone = 8689;
    static constexpr int kStickMaximum = 32767;
    static constexpr int kTriggerThreshold = 128; // a trigger above this is pulled
    // How long one vibration request runs unless it is renewed or stopped first (ms).
    static constexpr std::uint32_t kVibrationMs = 500;

    // The latched buttons in priority order: the order WasButtonPressed looks at a mask in.
    static const std::uint16_t kLatchedButtons[kLatchCount];

    // Keyboard: the application's keyboard (Input::Keyboard::GetInstance). Without one every
    // query answers false.
    static bool AnyKey();
    static bool IsKeyPressed(int key);   // held in this frame's sample
    static bool IsKeyTriggered(int key); // went down in this frame's sample
    static bool IsKeyUp(int key);        // was let go in this frame's sample

    // The pad's state; all zeros (no button, triggers 0, sticks centred) when it is not
    // connected or the index is not 0 or 1.
    static Input::GamepadState GetPadState(int pad);
    static bool IsPadConnected(int pad);
    // Runs the pad's motors at these speeds for kVibrationMs; 0 and 0 stop them. False when the
    // pad is not connected or cannot vibrate.
    static bool SetPadVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor);

    // True once per press: when a button of the mask is down, the latch of the mask's first
    // button in priority order decides, and is set.
    static bool WasButtonPressed(int pad, std::uint16_t mask);
    // Whether a button of the mask is held; when one is, the latch of every button of the
    // mask is set, so a following WasButtonPressed in the same press answers false.
    static bool IsButtonDown(int pad, std::uint16_t mask);
    // WasButtonPressed for A, B, X, Y and Start, then whether A, B, X or Y is latched: true in
    // every frame while a face button is held.
    static bool AnyFaceButtonPressed(int pad);
    // Once per frame: clears the latch of every button that is up, on pad 0 then pad 1.
    static void ResetButtonLatches();

    // How far a stick is pushed beyond its dead zone: 0 up to the dead zone, rising to 1 at
    // kStickMaximum and staying 1 beyond it (a diagonal can reach past it).
    static float StickTravel(int x, int y, int deadZone);
    static bool IsTriggerPulled(int trigger) { return trigger > kTriggerThreshold; }

    // Where the pads are read. Installing a source clears every latch; null returns to the
    // system's pads, opened again at the next query (so null also releases them at shutdown).
    static void SetGamepadSource(std::unique_ptr<Input::GamepadStateSource> source);
};
