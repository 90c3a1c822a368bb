#pragma once
// Keys the level tests hold for the two players: letters by virtual-key code and by the engine's
// key index, and a walking and firing script over the key-state table.

#include "Input_VirtualKey.h"
#include "Tambervale_GameInput.h"

namespace PlayKeys {

// A letter's virtual-key code (the key-state table's index).
constexpr int Letter(char c) { return Input::VirtualKey::LetterA + (c - 'A'); }
// A letter's engine key index (the index of PlayDriver::Inputs::keys).
constexpr int LetterIndex(char c) { return GameInput::kKeyA + (c - 'A'); }

// Holds frame `frame` of the script: player one walks W, D, S, A and player two Up, Left, Down,
// Right, each direction for `turnFrames` frames, player two `twoAhead` directions ahead of player
// one; T and numpad 1 fire in turns of ten frames; Y passes every 150th frame and, where
// `twoPasses`, numpad 2 half way between (else numpad 2 stays up).
inline void HoldWalkAndFire(bool (&held)[256], int frame, int turnFrames, int twoAhead, bool twoPasses) {
    const int oneKeys[4] = {Letter('W'), Letter('D'), Letter('S'), Letter('A')};
    const int twoKeys[4] = {Input::VirtualKey::Up, Input::VirtualKey::Left, Input::VirtualKey::Down,
                            Input::VirtualKey::Right};
    const int turn = (frame / turnFrames) % 4;
    for (int k = 0; k < 4; ++k) {
        held[oneKeys[k]] = k == turn;
        held[twoKeys[(k + twoAhead) % 4]] = k == turn;
    }
    held[Letter('T')] = frame % 20 < 10;
    held[Input::VirtualKey::Numpad0 + 1] = frame % 20 >= 10;
    held[Letter('Y')] = frame % 150 == 0;
    held[Input::VirtualKey::Numpad0 + 2] = twoPasses && frame % 150 == 75;
}

} // namespace PlayKeys
