#pragma once
// The reader of rendering grid files ("rendering_grid.txt"): which atlas tile every named cell
// of a tile map shows, and which atlas tiles animate. Text with fixed-width labels that are
// skipped unread:
//
//   label(3) number, label(3) number, label(5) number   one per line, not used: the map's size
//                                                        comes from its constructor
//   label(12) T, the number of tile definitions
//   one character (the empty line)
//   per tile definition t (counted from 0):
//     a heading line
//     label(4) its atlas column, a space, its atlas row
//     label(5) N, the number of animation frames
//     label(11) N delays in seconds           each list: single spaces, the last value ends its
//     label(13) N tile definition numbers     line; with N = 0 the line ends after its label
//     label(4) N flags (read, not used)
//     one character (the empty line)
//   label(12) M, the number of cell lines
//   M lines "(column,row,atlas column,atlas row)"
//
// Every value has at most 11 characters; a carriage return before a line feed is dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Brackwell {
namespace Internal {

struct RenderingGridTile {
    std::uint8_t column = 0;  // atlas column, 0 to 15
    std::uint8_t row = 0;     // atlas row, 0 to 15
    std::vector<float> delays;                // seconds
    std::vector<std::uint32_t> frameTiles;    // tile definition numbers, each below the count
};

struct RenderingGridCell {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    std::uint8_t atlasColumn = 0;
    std::uint8_t atlasRow = 0;
};

struct RenderingGrid {
    std::vector<RenderingGridTile> tiles;
    std::vector<RenderingGridCell> cells;
};

// Largest file the reader takes in, in bytes; a real grid of 100 x 100 cells is far smaller.
constexpr std::uint64_t kMaximumRenderingGridBytes = 16u << 20;

// False, leaving `out` untouched, for a text that breaks the layout: a label cut by a line end,
// a value longer than 11 characters, a list with a wrong separator or count, a negative count,
// a delay that is not a finite number of at least 0, an atlas column or row outside 0 to 15, a
// frame that names no tile definition of the file, a cell outside columns x rows, or an early
// end. A refused text's `problem`, when asked for, names the part that breaks the layout
// ("cell line 12: cell outside the map").
bool ParseRenderingGrid(const char* text, std::size_t length, std::uint32_t columns, std::uint32_t rows,
                        RenderingGrid& out, std::string* problem = nullptr);

} // namespace Internal
} // namespace Brackwell
