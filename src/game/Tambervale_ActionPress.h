#pragma once
// What switches and signs share: which player a touching collider belongs to, the prompt sprite
// shown above the spot for that player, and the presses of that player's action (its gamepad's
// A button, counted once until let go, and its action key going down).

#include "Core_String.h"

#include <cstdint>

namespace Brackwell {
class Sprite;
}

// 0 for "playerOne", 1 for "playerTwo", -1 for any other name.
std::int32_t PlayerIndexOfName(const Core::String& name);

// The number at the end of an object's name: the value of its last character when that is a
// digit, else 0 ("switch2" gives 2).
std::int32_t TrailingDigit(const Core::String& name);

// The four prompt sprites of a level ("keyU", "key3", "buttonA1", "buttonA2").
struct ActionPrompts {
    Brackwell::Sprite* keyOne = nullptr;
    Brackwell::Sprite* keyTwo = nullptr;
    Brackwell::Sprite* padOne = nullptr;
    Brackwell::Sprite* padTwo = nullptr;

    void Find();
    // The prompt of that player: its pad prompt when it uses its gamepad, else its key prompt.
    Brackwell::Sprite* Choose(std::int32_t player, bool usesPad) const;
    // Places the chosen prompt 40 pixels above (x, y) and shows it.
    void Show(std::int32_t player, bool usesPad, float x, float y) const;
    void Hide(std::int32_t player, bool usesPad) const;
};

// The presses of player 0 (pad 0, key U) or 1 (pad 1, numeric-keypad 3) in this contact frame.
// When padUsable, A held with a clear latch is one press and sets the latch; A up clears it. The
// key going down in this frame is one more press, so pad and key together give two.
std::int32_t CountActionPresses(std::int32_t player, bool padUsable, bool& latch);
