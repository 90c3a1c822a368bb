#include "Internal_TileMapFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>

namespace Collision2D {
namespace Internal {

namespace {

// Longest value the layout allows before its delimiter.
constexpr std::size_t kMaximumValueLength = 11;
// Integers saturate here: far past every range a value is checked against, so no conversion
// overflows whatever the digits.
constexpr std::int64_t kIntegerLimit = std::int64_t{1} << 40;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// The C library's integer conversion without its overflow: blanks, a sign, the digits up to
// the first other character; no digits read as 0.
std::int64_t ToInteger(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size() && IsBlank(token[i])) ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    std::int64_t value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        value = value * 10 + (token[i] - '0');
        if (value > kIntegerLimit) value = kIntegerLimit;
    }
    return negative ? -value : value;
}

// The C library's float conversion without the locale: blanks, an optional '+', then the
// longest number; no number reads as 0.
float ToFloat(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size() && IsBlank(token[i])) ++i;
    if (i < token.size() && token[i] == '+' && (i + 1 >= token.size() || token[i + 1] != '-')) ++i;
    float value = 0.0f;
    const char* const first = token.data() + i;
    const std::from_chars_result result = std::from_chars(first, token.data() + token.size(), value);
    // A number out of float range reports result_out_of_range and is no finite duration.
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<float>::infinity();
    return result.ec == std::errc() ? value : 0.0f;
}

bool InInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// A cursor over the translated text. Every read fails at the end of the text.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // A fixed-width label: any characters but a line end.
    bool SkipLabel(std::size_t width) {
        for (std::size_t i = 0; i < width; ++i, ++pos_) {
            if (pos_ >= text_.size() || text_[pos_] == '\n') return false;
        }
        return true;
    }

    bool SkipCharacter() {
        if (pos_ >= text_.size()) return false;
        ++pos_;
        return true;
    }

    // Through the next line end.
    bool SkipLine() {
        const std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) return false;
        pos_ = end + 1;
        return true;
    }

    // The characters up to the first of `delimiters` (consumed and returned in `delimiter`),
    // at most `maxLength` of them and no line end unless the delimiters hold one.
    bool ReadToken(std::string_view delimiters, std::size_t maxLength, std::string_view& token, char& delimiter) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && delimiters.find(text_[pos_]) == std::string_view::npos) {
            if (text_[pos_] == '\n' || pos_ - start >= maxLength) return false;
            ++pos_;
        }
        if (pos_ >= text_.size()) return false;
        token = text_.substr(start, pos_ - start);
        delimiter = text_[pos_++];
        return true;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A label, then an integer that ends its line.
bool ReadLineInteger(Cursor& cursor, std::size_t labelWidth, std::int64_t& value) {
    std::string_view token;
    char delimiter = '\0';
    if (!cursor.SkipLabel(labelWidth) || !cursor.ReadToken("\n", kMaximumValueLength, token, delimiter)) return false;
    value = ToInteger(token);
    return true;
}

// A label, then exactly `count` values separated by single spaces, the last ending its line.
template <typename Convert>
bool ReadList(Cursor& cursor, std::size_t labelWidth, std::int64_t count, const Convert& convert) {
    if (!cursor.SkipLabel(labelWidth)) return false;
    for (std::int64_t i = 0; i < count; ++i) {
        std::string_view token;
        char delimiter = '\0';
        if (!cursor.ReadToken(" \n", kMaximumValueLength, token, delimiter) || token.empty()) return false;
        const char expected = i + 1 < count ? ' ' : '\n';
        if (delimiter != expected || !convert(token)) return false;
    }
    return true;
}

bool ReadTile(Cursor& cursor, Tile& tile) {
    std::int64_t frames = 0;
    if (!cursor.SkipLine() || !ReadLineInteger(cursor, 5, frames) || frames < 1) return false;
    std::vector<float> durations;
    std::vector<std::int32_t> images;
    std::vector<std::uint8_t> ids;
    const bool read =
        ReadList(cursor, 11, frames,
                 [&](std::string_view token) {
                     durations.push_back(ToFloat(token));
                     return std::isfinite(durations.back());
                 }) &&
        ReadList(cursor, 13, frames,
                 [&](std::string_view token) {
                     const std::int64_t image = ToInteger(token);
                     images.push_back(static_cast<std::int32_t>(image));
                     return InInt32(image);
                 }) &&
        ReadList(cursor, 4, frames, [&](std::string_view token) {
            // Only the low 8 bits of an id are kept.
            ids.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(ToInteger(token)) & 0xFFu));
            return true;
        });
    return read && cursor.SkipCharacter() && tile.Set(images, durations, ids);
}

// "(column,row,tile)" and its line end (or the end of the text).
bool ReadCellLine(Cursor& cursor, const TileMapFile& grid, std::int32_t tileCount, std::size_t& cell,
                  std::int32_t& tile) {
    constexpr std::size_t anyLength = std::numeric_limits<std::size_t>::max();
    std::string_view token[3];
    char delimiter = '\0';
    if (!cursor.SkipCharacter() || !cursor.ReadToken(",", anyLength, token[0], delimiter) ||
        !cursor.ReadToken(",", anyLength, token[1], delimiter) ||
        !cursor.ReadToken(")", anyLength, token[2], delimiter)) {
        return false;
    }
    if (!cursor.AtEnd()) {
        std::string_view rest;
        if (!cursor.ReadToken("\n", 0, rest, delimiter)) return false;
    }
    const std::int64_t column = ToInteger(token[0]);
    const std::int64_t row = ToInteger(token[1]);
    const std::int64_t index = ToInteger(token[2]);
    if (column < 0 || column >= grid.columns || row < 0 || row >= grid.rows || index < 0 || index >= tileCount) {
        return false;
    }
    cell = static_cast<std::size_t>(column) * static_cast<std::size_t>(grid.rows) + static_cast<std::size_t>(row);
    tile = static_cast<std::int32_t>(index);
    return true;
}

bool Parse(std::string_view text, std::int64_t maximumCells, TileMapFile& grid) {
    Cursor cursor(text);
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::int64_t dimension = 0;
    std::int64_t tileCount = 0;
    if (!ReadLineInteger(cursor, 3, columns) || !ReadLineInteger(cursor, 3, rows) ||
        !ReadLineInteger(cursor, 5, dimension) || !ReadLineInteger(cursor, 12, tileCount)) {
        return false;
    }
    if (!AreGridSizesValid(columns, rows, dimension, tileCount, maximumCells)) return false;
    grid.columns = static_cast<std::int32_t>(columns);
    grid.rows = static_cast<std::int32_t>(rows);
    grid.dimension = static_cast<std::int32_t>(dimension);
    if (!cursor.SkipCharacter()) return false;

    // Tiles are made as their blocks are read, so a count the text cannot back ends at its end.
    for (std::int64_t t = 0; t < tileCount; ++t) {
        Tile tile;
        if (!ReadTile(cursor, tile)) return false;
        grid.tiles.push_back(std::move(tile));
    }

    std::int64_t lines = 0;
    if (!ReadLineInteger(cursor, 12, lines) || lines < 0) return false;
    grid.cellTiles.assign(static_cast<std::size_t>(columns * rows), -1);
    for (std::int64_t i = 0; i < lines; ++i) {
        std::size_t cell = 0;
        std::int32_t tile = -1;
        if (!ReadCellLine(cursor, grid, static_cast<std::int32_t>(tileCount), cell, tile)) return false;
        grid.cellTiles[cell] = tile;
    }
    return true;
}

} // namespace

bool AreGridSizesValid(std::int64_t columns, std::int64_t rows, std::int64_t dimension, std::int64_t tileCount,
                       std::int64_t maximumCells) {
    // Each size is held below the cell bound before any product is taken, so none overflows.
    const std::int64_t largestSide = std::int64_t{1} << 31;
    if (columns < 1 || rows < 1 || dimension < 1 || tileCount < 0 || columns > maximumCells || rows > maximumCells ||
        dimension >= largestSide) {
        return false;
    }
    // The world sizes (dimension x columns, dimension x rows) are 32-bit values of the map.
    return columns * rows <= maximumCells && InInt32(dimension * columns) && InInt32(dimension * rows) &&
           InInt32(tileCount);
}

bool ParseTileMapFile(const char* text, std::size_t length, std::int64_t maximumCells, TileMapFile& out) {
    if (text == nullptr && length != 0) return false;
    // Text mode: a carriage return before a line feed is dropped.
    std::string translated;
    translated.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') continue;
        translated.push_back(text[i]);
    }
    TileMapFile grid;
    if (!Parse(translated, maximumCells, grid)) return false;
    out = std::move(grid);
    return true;
}

bool ReadTileMapFileText(const std::string& nativePath, std::string& text) {
    std::ifstream file(nativePath, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaximumTileMapFileBytes) return false;
    file.seekg(0);
    std::string read(static_cast<std::size_t>(size), '\0');
    if (!file.read(read.data(), size)) return false;
    text = std::move(read);
    return true;
}

} // namespace Internal
} // namespace Collision2D
