#include "Tambervale_GridCollider.h"

#include "Brackwell_TileMap.h"
#include "Collision_TileMap.h"
#include "Tambervale_FindObject.h"

#include <algorithm>
#include <cmath>

GridCollider::GridCollider(Entity* owner)
    : Collider(owner, kGrid), cells(static_cast<std::size_t>(kRows * kColumns), kFree) {}

void GridCollider::Init() {
    Collider::Init();
    std::fill(cells.begin(), cells.end(), kFree);
    ReadTileMap();
    ++revision;
}

bool GridCollider::ReadTileMap() {
    const Brackwell::TileMap* const map = FindObject<Brackwell::TileMap>("grid");
    if (map == nullptr) return false;
    // A refused rendering grid leaves the map's initial tiles, nearly every one a wall, and the
    // players could not take a step: the collision grid read beside it holds the same walls.
    if (map->GetGridResult() != Brackwell::TileMap::GridRead && ReadCollisionMap(*map)) return true;
    // The tile map clamps cell addresses to its last column and row; cells of the grid that the
    // map does not reach count as outside instead of repeating its edge.
    const std::int32_t mapColumns = std::min(map->GetColumnsCount(), columns);
    const std::int32_t mapRows = std::min(map->GetRowsCount(), rows);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            std::int32_t value = kOutsideValue;
            if (row < mapRows && column < mapColumns) {
                const Brackwell::TileBankEntry entry = map->GetTile(column, row);
                value = CellValueOfTile(entry.column, entry.row);
            }
            cells[static_cast<std::size_t>(column + columns * row)] = value;
        }
    }
    return true;
}

bool GridCollider::ReadCollisionMap(const Brackwell::TileMap& map) {
    const Collision2D::TileMap* const collision = map.GetTileMapCollisionObject();
    if (collision == nullptr || collision->cells.empty()) return false;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            const Collision2D::Cell* const cell = collision->GetCell(column, row);
            std::int32_t value = kOutsideValue;
            if (cell != nullptr && !cell->isUsed) {
                value = kFree;
            } else if (cell != nullptr && cell->myTileIndex >= 0) {
                // A used cell's tile number holds its atlas tile as row x 16 + column, the
                // reverse of the drawn map's index.
                value = CellValueOfTile(cell->myTileIndex % 16, cell->myTileIndex / 16);
            } else if (cell != nullptr) {
                value = kBlocking;
            }
            cells[static_cast<std::size_t>(column + columns * row)] = value;
        }
    }
    return true;
}

std::int32_t GridCollider::CellValueOfTile(std::int32_t atlasColumn, std::int32_t atlasRow) {
    if (atlasRow == 0 && atlasColumn == 0) return kFree;
    if (atlasRow == 0 && (atlasColumn == 1 || atlasColumn == 2)) return kContact;
    return kBlocking;
}

namespace {

// Whatever lies this far out (in pixels) is outside the grid, and conversions to cells stay
// defined.
constexpr float kReach = 1.0e6f;

} // namespace

std::int32_t GridCollider::CellOfCoordinate(float pixels) {
    if (!(pixels > -kReach && pixels < kReach)) return -1;
    return static_cast<std::int32_t>(std::floor(pixels)) / kCellSize;
}

std::int32_t GridCollider::CellIndexOf(float cells) {
    constexpr float kCellReach = kReach / static_cast<float>(kCellSize);
    if (!(cells > -kCellReach && cells < kCellReach)) return -1;
    return static_cast<std::int32_t>(cells);
}

std::int32_t GridCollider::GetCell(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return kOutsideValue;
    return cells[static_cast<std::size_t>(column + columns * row)];
}

void GridCollider::SetCell(std::int32_t row, std::int32_t column, std::int32_t value) {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return;
    cells[static_cast<std::size_t>(column + columns * row)] = value;
    ++revision;
}

bool GridCollider::IsSolid(std::int32_t row, std::int32_t column) const {
    const std::int32_t value = GetCell(row, column);
    return value == kBlocking || value == kContact;
}

bool GridCollider::TestBox(float centreX, float centreY, float halfW, float halfH, std::int32_t threshold) const {
    const float xs[2] = {centreX - halfW, centreX + halfW};
    const float ys[2] = {centreY + halfH, centreY - halfH};
    for (const float cornerX : xs) {
        const std::int32_t column = CellOfCoordinate(cornerX);
        for (const float cornerY : ys) {
            const std::int32_t row = CellOfCoordinate(cornerY);
            if (GetCell(row, column) >= threshold) return true;
        }
    }
    return false;
}

void GridCollider::FillRect(std::int32_t rowEnd, std::int32_t columnStart, std::int32_t rowStart,
                            std::int32_t columnEnd, std::int32_t value) {
    const std::int32_t firstRow = std::max(rowStart, 0);
    const std::int32_t lastRow = std::min(rowEnd, rows);
    const std::int32_t firstColumn = std::max(columnStart, 0);
    const std::int32_t lastColumn = std::min(columnEnd, columns);
    for (std::int32_t row = firstRow; row < lastRow; ++row) {
        for (std::int32_t column = firstColumn; column < lastColumn; ++column) {
            cells[static_cast<std::size_t>(column + columns * row)] = value;
        }
    }
    ++revision;
}
