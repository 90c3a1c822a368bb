/*
 * Reads a tile-map text into a TileMapFile. The text starts with a header of columns, rows,
 * dimension and tile count. One block per tile follows, each with a frame count and per-frame
 * lists of durations, images and ids. Then comes a count of "(column,row,tile)" cell lines. Parse
 * builds a local grid that is moved into the caller's only when the whole text is accepted, so a
 * refused text leaves the output untouched and reports the broken spot through `problem`.
 * AreGridSizesValid checks the sizes before any product is taken. ReadTileMapFileText loads the
 * text with a byte bound.
 */
#include "Internal_TileMapFile.h"

#include "Core_TextFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace Collision2D {
namespace Internal {

namespace {

// Longest value the layout allows before its delimiter.
constexpr std::size_t kMaximumValueLength = 11;

bool InInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

bool ReadTile(Core::TextCursor& cursor, Tile& tile) {
    std::int64_t frames = 0;
    // The tile's header line is skipped first. A frame count below 1 refuses the tile, because
    // each list must then hold at least one entry.
    if (!cursor.SkipLine() || !cursor.ReadLineInteger(5, kMaximumValueLength, frames) || frames < 1) return false;
    std::vector<float> durations;
    std::vector<std::int32_t> images;
    std::vector<std::uint8_t> ids;
    const bool read =
        cursor.ReadLineList(11, frames, kMaximumValueLength,
                            [&](std::string_view token) {
                                durations.push_back(Core::ParseLeadingFloat(token));
                                // A non-finite duration (NaN or infinite) makes the callback
                                // return false, which refuses the list.
                                return std::isfinite(durations.back());
                            }) &&
        cursor.ReadLineList(13, frames, kMaximumValueLength,
                            [&](std::string_view token) {
                                const std::int64_t image = Core::ParseLeadingInteger(token);
                                // An image outside the 32-bit range is pushed already truncated,
                                // but the false returned on the next line refuses the whole tile,
                                // so the truncated value is never used.
                                images.push_back(static_cast<std::int32_t>(image));
                                return InInt32(image);
                            }) &&
        cursor.ReadLineList(4, frames, kMaximumValueLength, [&](std::string_view token) {
            // Only the low 8 bits of an id are kept.
            ids.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint64_t>(Core::ParseLeadingInteger(token)) & 0xFFu));
            return true;
        });
    // The closing character of the block must be present, and Tile::Set must accept the three
    // lists together.
    return read && cursor.SkipCharacter() && tile.Set(images, durations, ids);
}

// "(column,row,tile)" and its line end (or the end of the text). `problem` says what is wrong
// with a refused line.
bool ReadCellLine(Core::TextCursor& cursor, const TileMapFile& grid, std::int32_t tileCount, std::size_t& cell,
                  std::int32_t& tile, const char*& problem) {
    // Cell tokens have no length bound, unlike header and tile values.
    constexpr std::size_t anyLength = std::numeric_limits<std::size_t>::max();
    problem = "malformed";
    std::string_view token[3];
    char delimiter = '\0';
    if (!cursor.SkipCharacter() || !cursor.ReadToken(",", anyLength, token[0], delimiter) ||
        !cursor.ReadToken(",", anyLength, token[1], delimiter) ||
        !cursor.ReadToken(")", anyLength, token[2], delimiter)) {
        return false;
    }
    // The rest of the line after ")" is skipped up to the newline. At the end of the text no
    // newline is needed.
    if (!cursor.AtEnd()) {
        std::string_view rest;
        if (!cursor.ReadToken("\n", 0, rest, delimiter)) return false;
    }
    const std::int64_t column = Core::ParseLeadingInteger(token[0]);
    const std::int64_t row = Core::ParseLeadingInteger(token[1]);
    const std::int64_t index = Core::ParseLeadingInteger(token[2]);
    if (column < 0 || column >= grid.columns || row < 0 || row >= grid.rows) {
        problem = "cell outside the grid";
        return false;
    }
    if (index < 0 || index >= tileCount) {
        problem = "names no tile of the file";
        return false;
    }
    // Cells are stored column by column. With 4 rows, column 2 and row 1 give index 2 × 4 + 1 = 9.
    cell = static_cast<std::size_t>(column) * static_cast<std::size_t>(grid.rows) + static_cast<std::size_t>(row);
    tile = static_cast<std::int32_t>(index);
    return true;
}

// `problem` says where a refused text breaks the layout.
bool Parse(std::string_view text, std::int64_t maximumCells, TileMapFile& grid, std::string& problem) {
    Core::TextCursor cursor(text);
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::int64_t dimension = 0;
    std::int64_t tileCount = 0;
    if (!cursor.ReadLineInteger(3, kMaximumValueLength, columns) ||
        !cursor.ReadLineInteger(3, kMaximumValueLength, rows) ||
        !cursor.ReadLineInteger(5, kMaximumValueLength, dimension) ||
        !cursor.ReadLineInteger(12, kMaximumValueLength, tileCount)) {
        problem = "malformed header";
        return false;
    }
    if (!AreGridSizesValid(columns, rows, dimension, tileCount, maximumCells)) {
        problem = "grid sizes out of range";
        return false;
    }
    grid.columns = static_cast<std::int32_t>(columns);
    grid.rows = static_cast<std::int32_t>(rows);
    grid.dimension = static_cast<std::int32_t>(dimension);
    if (!cursor.SkipCharacter()) {
        problem = "malformed header";
        return false;
    }

    // Tiles are made as their blocks are read, so a count the text cannot back ends at its end.
    for (std::int64_t t = 0; t < tileCount; ++t) {
        Tile tile;
        if (!ReadTile(cursor, tile)) {
            problem = "tile " + std::to_string(t) + " malformed";
            return false;
        }
        grid.tiles.push_back(std::move(tile));
    }

    std::int64_t lines = 0;
    // A negative line count is refused. A count larger than the lines in the text fails inside the
    // loop, at the first missing line.
    if (!cursor.ReadLineInteger(12, kMaximumValueLength, lines) || lines < 0) {
        problem = "malformed cell count";
        return false;
    }
    // Cells named by no line keep -1. Because AreGridSizesValid bounded columns × rows by
    // maximumCells, this size is already checked.
    grid.cellTiles.assign(static_cast<std::size_t>(columns * rows), -1);
    for (std::int64_t i = 0; i < lines; ++i) {
        std::size_t cell = 0;
        std::int32_t tile = -1;
        const char* lineProblem = "";
        // The cast cannot truncate, because AreGridSizesValid required the tile count to fit in 32
        // bits.
        if (!ReadCellLine(cursor, grid, static_cast<std::int32_t>(tileCount), cell, tile, lineProblem)) {
            problem = "cell line " + std::to_string(i + 1) + ": " + lineProblem;
            return false;
        }
        // A cell named twice keeps the tile of its last line.
        grid.cellTiles[cell] = tile;
    }
    return true;
}

} // namespace

bool AreGridSizesValid(std::int64_t columns, std::int64_t rows, std::int64_t dimension, std::int64_t tileCount,
                       std::int64_t maximumCells) {
    // Each size is held below the cell bound before any product is taken, so none overflows.
    const std::int64_t largestSide = std::int64_t{1} << 31;
    // With columns 100, rows 50 and dimension 32, the grid has 5000 cells and a world size of 3200
    // × 1600. It passes whenever maximumCells is at least 5000.
    if (columns < 1 || rows < 1 || dimension < 1 || tileCount < 0 || columns > maximumCells || rows > maximumCells ||
        dimension >= largestSide) {
        return false;
    }
    // The world sizes (dimension x columns, dimension x rows) are 32-bit values of the map.
    return columns * rows <= maximumCells && InInt32(dimension * columns) && InInt32(dimension * rows) &&
           InInt32(tileCount);
}

bool ParseTileMapFile(const char* text, std::size_t length, std::int64_t maximumCells, TileMapFile& out,
                      std::string* problem) {
    // This message remains only when a null text comes with a nonzero length, because then Parse
    // never runs.
    std::string found = "no text";
    TileMapFile grid;
    const bool parsed =
        (text != nullptr || length == 0) && Parse(Core::ToTextMode(text, length), maximumCells, grid, found);
    if (!parsed) {
        if (problem != nullptr) *problem = std::move(found);
        return false;
    }
    // The caller's map is replaced only after a full parse.
    out = std::move(grid);
    return true;
}

bool ReadTileMapFileText(const std::string& nativePath, std::string& text) {
    // The native path is turned into a Core::String, and files larger than
    // kMaximumTileMapFileBytes are not read into `text`.
    return Core::ReadWholeFile(Core::String(nativePath.c_str(), nativePath.size()), kMaximumTileMapFileBytes, text);
}

} // namespace Internal
} // namespace Collision2D
