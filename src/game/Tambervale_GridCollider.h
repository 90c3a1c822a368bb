#pragma once
// The level's 100 x 100 grid of 32-pixel cells as one collider, built from the tile map named
// "grid". Cell values: 0 free, 1 blocks movement only, 2 blocks movement and reports contacts.
// Cells are addressed by (row, column) with row = y / 32 and column = x / 32 in pixels. Nothing
// outside the 100 x 100 cells is read or written: a position outside them counts as a cell of
// value kOutsideValue (solid, no contact).

#include "Tambervale_Collider.h"

namespace Brackwell {
class TileMap;
}

#include <cstdint>
#include <vector>

class GridCollider : public Collider {
public:
    static constexpr std::int32_t kRows = 100;
    static constexpr std::int32_t kColumns = 100;
    static constexpr std::int32_t kCellSize = 32; // pixels
    static constexpr std::int32_t kFree = 0;
    static constexpr std::int32_t kBlocking = 1;
    static constexpr std::int32_t kContact = 2;
    static constexpr std::int32_t kOutsideValue = kBlocking;

    explicit GridCollider(Entity* owner);

    // Registers the collider and fills the cells from the current level's tile map "grid"
    // (all free without one), or from that map's collision grid when its rendering grid was
    // refused.
    void Init() override;

    // Whether any of the four corner cells of the box holds a value >= threshold.
    bool TestBox(float centreX, float centreY, float halfW, float halfH, std::int32_t threshold) const;
    // The cell's value is 1 or 2; true outside the grid.
    bool IsSolid(std::int32_t row, std::int32_t column) const;
    // Writes value into rows [rowStart, rowEnd) x columns [columnStart, columnEnd), clipped to
    // the grid; an empty range changes nothing. The argument order is the gates' own.
    void FillRect(std::int32_t rowEnd, std::int32_t columnStart, std::int32_t rowStart, std::int32_t columnEnd,
                  std::int32_t value);
    // The cell's value; kOutsideValue outside the grid.
    std::int32_t GetCell(std::int32_t row, std::int32_t column) const;
    // Ignored outside the grid.
    void SetCell(std::int32_t row, std::int32_t column, std::int32_t value);

    // The cell value of a tile of the grid's atlas: {0,0} free, {1,0} and {2,0} contact walls,
    // every other tile blocking.
    static std::int32_t CellValueOfTile(std::int32_t atlasColumn, std::int32_t atlasRow);
    // The row (column) of a pixel coordinate: floor, then divided by 32 truncating toward zero
    // (so -31..-1 fall in 0); -1 for a coordinate beyond the grid's reach or not a number.
    static std::int32_t CellOfCoordinate(float pixels);
    // A cell index the caller has already rounded its own way (floor, trunc), as an integer; -1
    // beyond the grid's reach or for what is not a number, like CellOfCoordinate.
    static std::int32_t CellIndexOf(float cells);

    // The cells, row-major (rows x columns values), for readers that walk many of them.
    const std::int32_t* GetCellData() const { return cells.data(); }
    std::int32_t GetRows() const { return rows; }
    std::int32_t GetColumns() const { return columns; }
    // Moves on with every write to the cells (readers that keep something derived from them
    // know when to build it again).
    std::uint32_t GetRevision() const { return revision; }
    std::int32_t GetCellWidth() const { return cellWidth; }
    std::int32_t GetCellHeight() const { return cellHeight; }

private:
    // Fills the cells from the tile map named "grid"; false when the level has none.
    bool ReadTileMap();
    // Fills the cells from the map's collision tile map: a used cell by its tile, an unused one
    // free. False, changing nothing, when the map has no collision map with cells.
    bool ReadCollisionMap(const Brackwell::TileMap& map);

    std::vector<std::int32_t> cells; // row-major: (row, column) is column + columns * row
    std::int32_t cellWidth = kCellSize;
    std::int32_t cellHeight = kCellSize;
    std::int32_t rows = kRows;
    std::int32_t columns = kColumns;
    std::uint32_t revision = 0;
};
