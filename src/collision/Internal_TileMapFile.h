#pragma once
// The reader of collision grid files ("collision_grid.txt"): text with fixed-width labels
// that are skipped unread, then the values.
//
//   label(3) columns          line values end at the newline, at most 11 characters
//   label(3) rows
//   label(5) cell size
//   label(12) tile count
//   one separator character (the empty line)
//   per tile: a heading line; label(5) frame count F; label(11) F durations (seconds);
//             label(13) F tile-bank images; label(4) F ids; one separator character
//   label(12) cell line count M
//   M lines "(column,row,tile)"
//
// List values are separated by exactly one space, the last ends at the newline, each at most
// 11 characters. Numbers read as the C library's conversions do (leading blanks, a sign, up to
// the first character that is not part of the number; no number reads as 0). A carriage
// return before a line feed is dropped, as in text mode.

#include "Collision_Tile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Collision2D {
namespace Internal {

struct TileMapFile {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t dimension = 0;
    std::vector<Tile> tiles;
    // Per cell, column by column and rows upward: the tile it shows, -1 for an unused cell.
    std::vector<std::int32_t> cellTiles;
};

// Largest file the reader takes in, in bytes; a real grid file is far smaller.
constexpr std::uint64_t kMaximumTileMapFileBytes = 64u << 20;

// The grid sizes a map may have: at least one cell, at most `maximumCells` in all, a cell side
// of at least 1, world sizes (side x columns, side x rows) and a tile count within 32 bits.
// The reader and a map's saved-state load hold grids to the same range.
bool AreGridSizesValid(std::int64_t columns, std::int64_t rows, std::int64_t dimension, std::int64_t tileCount,
                       std::int64_t maximumCells);

// False for a text that breaks the layout: a label cut by a line end, a value longer than 11
// characters, a list with a wrong separator, fewer than one frame, a duration that is not a
// finite number, a grid without cells or larger than `maximumCells`, a world size past 32 bits,
// a cell or tile index outside the grid or the tiles, or an early end. A refused text's
// `problem`, when asked for, names the part that breaks the layout ("cell line 7: malformed").
bool ParseTileMapFile(const char* text, std::size_t length, std::int64_t maximumCells, TileMapFile& out,
                      std::string* problem = nullptr);

// The whole file at a native path; false when it cannot be read or is larger than the limit.
bool ReadTileMapFileText(const std::string& nativePath, std::string& text);

} // namespace Internal
} // namespace Collision2D
