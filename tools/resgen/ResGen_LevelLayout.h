#pragma once
// The wall layout of a play level, shaped around the objects its level table places: one room
// around every object that stands or moves in the level, corridors eight cells wide
// joining them, and, where a gate keeps the chest from the players, a room closed all round
// whose only way in is that gate.

#include <vector>

namespace ResGen {

constexpr int kGridSide = 100;  // cells per row and column
constexpr int kGridCell = 32;   // pixels per cell

struct LevelWalls {
    // Cell (column, row) is element column + kGridSide * row; true for a wall. Row 0 is the
    // lowest row: cell (c, r) covers x from 32c to 32c + 32 and y from 32r to 32r + 32.
    std::vector<char> walls;
    bool IsWall(int column, int row) const { return walls[static_cast<std::size_t>(column + kGridSide * row)] != 0; }
};

// The layout of play level `playLevel` (0 for "level_0" ... 5). False, with a message on
// stderr, when the level table cannot be shaped (a sheet without a size, a part left apart).
bool BuildLevelWalls(int playLevel, LevelWalls& out);

} // namespace ResGen
