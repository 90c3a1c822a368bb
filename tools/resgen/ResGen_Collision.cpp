// Placeholder collision grid files ("collision_grid.txt") below "Resources/TileMaps": one per
// playable level, at the paths the level builders read, and a few small test grids of known
// content (LF and CRLF line ends, a grid without used cells).
//
// The format: fixed-width labels (3, 3, 5, 12 characters) before the column count, row count,
// cell size and tile count; an empty line; per tile a heading line, then labels of 5, 11, 13
// and 4 characters before the frame count and the frames' durations, tile-bank images and
// ids (single spaces between values), and an empty line; a label of 12 characters before the
// count of cell lines; then one "(column,row,tile)" line per used cell.

#include "ResGen.h"

#include <array>
#include <string>
#include <vector>

namespace {

struct GridTile {
    std::vector<std::string> durations;  // seconds, as written
    std::vector<int> images;
    std::vector<int> ids;
};

struct Grid {
    int columns = 0;
    int rows = 0;
    int dimension = 0;
    std::vector<GridTile> tiles;
    std::vector<std::array<int, 3>> cells;  // column, row, tile
};

template <typename Value, typename Format>
std::string JoinValues(const std::vector<Value>& values, const Format& format) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) line += ' ';
        line += format(values[i]);
    }
    return line;
}

std::string FormatGrid(const Grid& grid, const std::string& newline) {
    const auto number = [](int v) { return std::to_string(v); };
    const auto text = [](const std::string& v) { return v; };
    std::string out;
    // Labels: 3, 3, 5 and 12 characters.
    out += "w: " + number(grid.columns) + newline;
    out += "h: " + number(grid.rows) + newline;
    out += "dim: " + number(grid.dimension) + newline;
    out += "numOfTiles: " + number(static_cast<int>(grid.tiles.size())) + newline;
    out += newline;
    for (std::size_t t = 0; t < grid.tiles.size(); ++t) {
        const GridTile& tile = grid.tiles[t];
        out += "tile " + std::to_string(t) + newline;
        // Labels: 5, 11, 13 and 4 characters.
        out += "num: " + number(static_cast<int>(tile.images.size())) + newline;
        out += "durations: " + JoinValues(tile.durations, text) + newline;
        out += "bankIndices: " + JoinValues(tile.images, number) + newline;
        out += "id: " + JoinValues(tile.ids, number) + newline;
        out += newline;
    }
    out += "cellsCount: " + number(static_cast<int>(grid.cells.size())) + newline;
    for (const auto& cell : grid.cells) {
        out += "(" + number(cell[0]) + "," + number(cell[1]) + "," + number(cell[2]) + ")" + newline;
    }
    return out;
}

bool WriteGrid(const std::string& resources, const std::string& folder, const Grid& grid,
               const std::string& newline = "\n") {
    const std::string text = FormatGrid(grid, newline);
    return ResGen::WriteFile(resources + "/TileMaps/" + folder + "/collision_grid.txt", text.data(), text.size());
}

// A level: 100 x 100 cells of 32 units (the 3200-unit square the level builders give the map),
// walled all round with tile 0, and a block of the animated tile 1 whose place depends on the
// level, so that the six files differ.
Grid LevelGrid(int level) {
    Grid grid;
    grid.columns = 100;
    grid.rows = 100;
    grid.dimension = 32;
    grid.tiles.push_back(GridTile{{"1"}, {0}, {1}});
    grid.tiles.push_back(GridTile{{"0.5", "0.5"}, {1, 2}, {2, 3}});
    for (int c = 0; c < grid.columns; ++c) {
        for (int r = 0; r < grid.rows; ++r) {
            const bool border = c == 0 || r == 0 || c == grid.columns - 1 || r == grid.rows - 1;
            if (border) grid.cells.push_back({c, r, 0});
        }
    }
    const int blockColumn = 20 + 10 * level;
    for (int c = blockColumn; c < blockColumn + 4; ++c) {
        for (int r = 40; r < 44; ++r) grid.cells.push_back({c, r, 1});
    }
    return grid;
}

// 4 columns, 3 rows of 32: tile 0 animates (image 7, id 1 for 0.25 s, then image 8, id 2 for
// 0.5 s); tile 1 is still, its id written as 258 (kept as 2). Cells (0,0) and (1,1) show tile 0,
// cell (3,2) tile 1.
Grid SmallGrid() {
    Grid grid;
    grid.columns = 4;
    grid.rows = 3;
    grid.dimension = 32;
    grid.tiles.push_back(GridTile{{"0.25", "0.5"}, {7, 8}, {1, 2}});
    grid.tiles.push_back(GridTile{{"1"}, {3}, {258}});
    grid.cells = {{0, 0, 0}, {3, 2, 1}, {1, 1, 0}};
    return grid;
}

// 2 x 2 cells of 16, one tile, no used cell.
Grid EmptyGrid() {
    Grid grid;
    grid.columns = 2;
    grid.rows = 2;
    grid.dimension = 16;
    grid.tiles.push_back(GridTile{{"1"}, {0}, {5}});
    return grid;
}

bool GenerateCollisionGrids(const std::string& resources) {
    for (int level = 0; level < ResGen::kPlayLevelCount; ++level) {
        if (!WriteGrid(resources, ResGen::kPlayLevelGridFolders[level], LevelGrid(level))) return false;
    }
    return WriteGrid(resources, "test/small", SmallGrid()) &&
           WriteGrid(resources, "test/small_crlf", SmallGrid(), "\r\n") &&
           WriteGrid(resources, "test/empty", EmptyGrid());
}

} // namespace

RESGEN_REGISTER("collision grids", &GenerateCollisionGrids);
