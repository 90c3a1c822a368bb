/*
 * Turns pad 0's left stick into single menu steps and joins them with the arrow and W/S keys.
 * previousDirection_ stops a held stick from stepping again every frame.
 */
#include "Tambervale_MenuStick.h"

#include "Tambervale_GameInput.h"

bool MenuStick::ReadStick(std::int32_t direction) {
    // A pad that is not connected reads as centred.
    const std::int32_t y = GameInput::GetPadState(0).leftY;
    direction_ = 0;
    if (y < -GameInput::kLeftStickDeadZone) direction_ = -1;
    if (y > GameInput::kLeftStickDeadZone) direction_ = 1;
    if (direction_ == 0) previousDirection_ = 0;
    // Example: while the stick is held down, ReadStick(1) returns false without recording
    // anything, ReadStick(-1) records -1 and returns true, and later frames return false until the
    // stick is back in the dead zone.
    if (direction_ == previousDirection_ || direction_ != direction) return false;
    previousDirection_ = direction_;
    return true;
}

bool MenuStick::StepUp() {
    return GameInput::IsKeyTriggered(GameInput::kKeyUp) || GameInput::IsKeyTriggered(GameInput::kKeyW) || ReadStick(1);
}

bool MenuStick::StepDown() {
    return GameInput::IsKeyTriggered(GameInput::kKeyDown) || GameInput::IsKeyTriggered(GameInput::kKeyS) ||
           ReadStick(-1);
}
