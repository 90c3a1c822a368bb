#pragma once
// Tile maps for the tests, made from the text of a collision grid file.

#include "Collision_TileMap.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace CollisionTest {

// A grid file with two tiles and no used cell: tile 0 still (image 4, id 9), tile 1 animated
// (images 5 and 6, ids 7 and 8, half a second each).
inline std::string GridText(int columns, int rows, int dimension) {
    return "w: " + std::to_string(columns) + "\nh: " + std::to_string(rows) + "\ndim: " + std::to_string(dimension) +
           "\nnumOfTiles: 2\n\n"
           "tile 0\nnum: 1\ndurations: 1\nbankIndices: 4\nid: 9\n\n"
           "tile 1\nnum: 2\ndurations: 0.5 0.5\nbankIndices: 5 6\nid: 7 8\n\n"
           "cellsCount: 0\n";
}

// That grid with the listed cells (column, row) used and showing tile 0.
inline std::unique_ptr<Collision2D::TileMap> MapWithCells(int columns, int rows, int dimension,
                                                          std::initializer_list<std::array<int, 2>> used) {
    auto map = std::make_unique<Collision2D::TileMap>();
    const std::string text = GridText(columns, rows, dimension);
    EXPECT_TRUE(map->ReadInformationFromText(text.data(), text.size()));
    for (const auto& cell : used) EXPECT_TRUE(map->SetCellTile(cell[0], cell[1], 0));
    return map;
}

} // namespace CollisionTest
