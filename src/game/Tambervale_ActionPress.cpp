/*
 * Helpers shared by switches and signs: mapping a collider's owner name to a player index, picking
 * and placing that player's prompt sprite, and counting that player's action presses from gamepad
 * and keyboard in one frame.
 */
#include "Tambervale_ActionPress.h"

#include "Brackwell_Sprite.h"
#include "Input_Gamepad.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"

std::int32_t PlayerIndexOfName(const Core::String& name) {
    if (name == "playerOne") return 0;
    if (name == "playerTwo") return 1;
    return -1;
}

std::int32_t TrailingDigit(const Core::String& name) {
    // Only the last character counts: "switch12" gives 2, and a name ending in a letter gives 0.
    if (name.empty()) return 0;
    const char last = name[name.size() - 1];
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

void ActionPrompts::Find() {
    keyOne = FindObject<Brackwell::Sprite>("keyU");
    keyTwo = FindObject<Brackwell::Sprite>("key3");
    padOne = FindObject<Brackwell::Sprite>("buttonA1");
    padTwo = FindObject<Brackwell::Sprite>("buttonA2");
}

Brackwell::Sprite* ActionPrompts::Choose(std::int32_t player, bool usesPad) const {
    if (player == 0) return usesPad ? padOne : keyOne;
    if (player == 1) return usesPad ? padTwo : keyTwo;
    return nullptr;
}

// Show and Hide pick the sprite the same way, so a prompt shown with one usesPad value is hidden
// only by a call with the same value.
void ActionPrompts::Show(std::int32_t player, bool usesPad, float x, float y) const {
    Brackwell::Sprite* const prompt = Choose(player, usesPad);
    if (prompt == nullptr) return;
    prompt->SetPositionXY(x, y - 40.0f);
    prompt->SetVisible(true);
}

void ActionPrompts::Hide(std::int32_t player, bool usesPad) const {
    if (Brackwell::Sprite* const prompt = Choose(player, usesPad)) prompt->SetVisible(false);
}

std::int32_t CountActionPresses(std::int32_t player, bool padUsable, bool& latch) {
    if (player != 0 && player != 1) return 0;
    std::int32_t presses = 0;
    // Trace: A held with the latch clear gives 1 and sets the latch; still held next frame gives
    // 0; released clears it, so the next hold counts again. Without padUsable the latch keeps its
    // last value.
    if (padUsable) {
        const bool held = (GameInput::GetPadState(player).buttons & Input::GamepadButton::A) != 0;
        if (held && !latch) ++presses;
        latch = held;
    }
    if (GameInput::IsKeyTriggered(player == 0 ? GameInput::kKeyU : GameInput::kKeyNumpad3)) ++presses;
    return presses;
}
