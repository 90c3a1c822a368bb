#pragma once
// Tambervale over its real levels without window, renderer or keyboard, for the target and the
// seed writer that handle the game's own saved games. Pad 0 is plugged in and held in one state
// (walking, aiming and firing, no button), pad 1 is unplugged, and the game's clock moves 16 ms
// at every reading: the same frames play the same way whatever ran before in the process.

#include <cstdint>

class Tambervale;

namespace Fuzz {

// The play levels the seeds save, as the level factory numbers them.
constexpr std::uint32_t kLevel0 = 4;
constexpr std::uint32_t kLevel3 = 7;

// The process's one game, built on first use at `startLevel` with that level built; later calls
// give the same game whatever level they name.
Tambervale& HeadlessTambervale(std::uint32_t startLevel);

// `count` frame steps.
void PlayFrames(Tambervale& game, int count);

} // namespace Fuzz
