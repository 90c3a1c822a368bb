#pragma once
// The largest grid of cells the collision engine makes: a tile map read from its grid file or a
// saved game, and a layer's partition grid built by code or a script or read from a saved game.
// Sizes come from outside (files, scripts, saved games), so each of these refuses a grid past
// this bound before it allocates anything.

#include <cstdint>

namespace Collision2D {

// Cells in all. Far above the largest level's grids (a few thousand cells) and low enough that
// a refused size never reaches the allocator.
constexpr std::int64_t MaximumGridCells = std::int64_t{1} << 20;

} // namespace Collision2D
