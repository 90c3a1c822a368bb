/*
 * Turns the text of a rendering grid into tile definitions and cell placements. ParseRenderingGrid
 * hands Parse a local grid and gives it to the caller only when the whole text fits the layout.
 * Parse reads the header, then each tile block through ReadTile, then checks every frame number,
 * then reads each cell through ReadCell. All of them move one TextCursor forward, so they must run
 * in the file's order, and each refusal leaves a message naming the part that failed.
 */
#include "Internal_RenderingGrid.h"

#include "Core_TextFile.h"

#include <cmath>
#include <string>
#include <string_view>

namespace Brackwell {
namespace Internal {

namespace {

// Eleven characters hold any signed 32-bit number, "-2147483648" included.
constexpr std::size_t kMaximumValueLength = 11;
constexpr std::int64_t kAtlasSide = 16;

// Only 0 to 15 pass: "15" gives 15, while "16" and "-1" are refused and leave `out` as it was.
bool ToAtlasCoordinate(std::string_view token, std::uint8_t& out) {
    const std::int64_t value = Core::ParseLeadingInteger(token);
    if (value < 0 || value >= kAtlasSide) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

// A value that ends at `terminator`.
bool ReadValue(Core::TextCursor& cursor, char terminator, std::string_view& token) {
    char delimiter = '\0';
    const char delimiters[2] = {terminator, '\0'};
    return cursor.ReadToken(std::string_view(delimiters, 1), kMaximumValueLength, token, delimiter);
}

bool ReadTile(Core::TextCursor& cursor, RenderingGridTile& tile) {
    std::string_view column;
    std::string_view row;
    std::int64_t frames = 0;
    // The heading line is skipped unread, the atlas column ends at the space and the row at the
    // line end, and a negative frame count is refused before any list is read.
    if (!cursor.SkipLine() || !cursor.SkipLabel(4) || !ReadValue(cursor, ' ', column) ||
        !ReadValue(cursor, '\n', row) || !ToAtlasCoordinate(column, tile.column) ||
        !ToAtlasCoordinate(row, tile.row) || !cursor.ReadLineInteger(5, kMaximumValueLength, frames) || frames < 0) {
        return false;
    }
    // Each value is appended before its check. A false return ends the list and Parse drops the
    // local tile, so a half-read tile never reaches the grid.
    const bool read =
        cursor.ReadLineList(11, frames, kMaximumValueLength,
                            [&](std::string_view token) {
                                const float delay = Core::ParseLeadingFloat(token);
                                tile.delays.push_back(delay);
                                return std::isfinite(delay) && delay >= 0.0f;
                            }) &&
        cursor.ReadLineList(13, frames, kMaximumValueLength,
                            [&](std::string_view token) {
                                const std::int64_t number = Core::ParseLeadingInteger(token);
                                tile.frameTiles.push_back(static_cast<std::uint32_t>(number));
                                // Checked against the count once every definition is read.
                                return number >= 0 && number <= static_cast<std::int64_t>(UINT32_MAX);
                            }) &&
        cursor.ReadLineList(4, frames, kMaximumValueLength, [](std::string_view) { return true; });
    return read && cursor.SkipCharacter();
}

// "(column,row,atlas column,atlas row)" and its line end (none after the last line of a file).
// `problem` says what is wrong with a refused line.
bool ReadCell(Core::TextCursor& cursor, std::uint32_t columns, std::uint32_t rows, RenderingGridCell& cell,
              const char*& problem) {
    problem = "malformed";
    std::string_view token[4];
    if (!cursor.SkipCharacter() || !ReadValue(cursor, ',', token[0]) || !ReadValue(cursor, ',', token[1]) ||
        !ReadValue(cursor, ',', token[2]) || !ReadValue(cursor, ')', token[3])) {
        return false;
    }
    // No line end follows the last cell of a file, so one is read only while text remains.
    if (!cursor.AtEnd()) {
        std::string_view rest;
        char delimiter = '\0';
        if (!cursor.ReadToken("\n", 0, rest, delimiter)) return false;
    }
    const std::int64_t column = Core::ParseLeadingInteger(token[0]);
    const std::int64_t row = Core::ParseLeadingInteger(token[1]);
    // The uint32 bounds widen to int64: with 10 columns, "9" passes the column check while "10"
    // and "-1" are outside.
    if (column < 0 || column >= columns || row < 0 || row >= rows) {
        problem = "cell outside the map";
        return false;
    }
    cell.column = static_cast<std::uint32_t>(column);
    cell.row = static_cast<std::uint32_t>(row);
    // This is set before the check, so a refused atlas value reports this message rather than
    // "malformed".
    problem = "atlas tile outside 16 x 16";
    return ToAtlasCoordinate(token[2], cell.atlasColumn) && ToAtlasCoordinate(token[3], cell.atlasRow);
}

// `problem` says where a refused text breaks the layout.
bool Parse(std::string_view text, std::uint32_t columns, std::uint32_t rows, RenderingGrid& grid,
           std::string& problem) {
    Core::TextCursor cursor(text);
    std::int64_t unused = 0;
    std::int64_t tileCount = 0;
    // The three size values are checked but dropped, as columns and rows come from the caller.
    // SkipCharacter takes the empty line before the first tile block.
    if (!cursor.ReadLineInteger(3, kMaximumValueLength, unused) ||
        !cursor.ReadLineInteger(3, kMaximumValueLength, unused) ||
        !cursor.ReadLineInteger(5, kMaximumValueLength, unused) ||
        !cursor.ReadLineInteger(12, kMaximumValueLength, tileCount) || tileCount < 0 || !cursor.SkipCharacter()) {
        problem = "malformed header";
        return false;
    }
    // Definitions are made as their blocks are read, so a count the text cannot back ends at its end.
    for (std::int64_t t = 0; t < tileCount; ++t) {
        RenderingGridTile tile;
        if (!ReadTile(cursor, tile)) {
            problem = "tile definition " + std::to_string(t) + " malformed";
            return false;
        }
        grid.tiles.push_back(std::move(tile));
    }
    // A frame may name a later definition, so frames are checked only once all definitions are
    // read: with 3 definitions, frame 3 refuses the text.
    for (std::size_t t = 0; t < grid.tiles.size(); ++t) {
        for (const std::uint32_t frame : grid.tiles[t].frameTiles) {
            if (frame >= grid.tiles.size()) {
                problem = "tile definition " + std::to_string(t) + " names frame tile " + std::to_string(frame) +
                          ", which is not defined";
                return false;
            }
        }
    }
    std::int64_t cellCount = 0;
    if (!cursor.ReadLineInteger(12, kMaximumValueLength, cellCount) || cellCount < 0) {
        problem = "malformed cell count";
        return false;
    }
    for (std::int64_t i = 0; i < cellCount; ++i) {
        RenderingGridCell cell;
        const char* cellProblem = "";
        if (!ReadCell(cursor, columns, rows, cell, cellProblem)) {
            problem = "cell line " + std::to_string(i + 1) + ": " + cellProblem;
            return false;
        }
        grid.cells.push_back(cell);
    }
    return true;
}

} // namespace

bool ParseRenderingGrid(const char* text, std::size_t length, std::uint32_t columns, std::uint32_t rows,
                        RenderingGrid& out, std::string* problem) {
    std::string found = "no text";
    RenderingGrid grid;
    // A null text is refused as "no text" unless its length is 0.
    const bool parsed = (text != nullptr || length == 0) &&
                        Parse(Core::ToTextMode(text, length), columns, rows, grid, found);
    if (!parsed) {
        if (problem != nullptr) *problem = std::move(found);
        return false;
    }
    // `out` is replaced only here, so a refused text leaves it unchanged and `problem` is written
    // only on refusal.
    out = std::move(grid);
    return true;
}

} // namespace Internal
} // namespace Brackwell
