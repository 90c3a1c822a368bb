// The grids of the six play levels below "Resources/TileMaps" (the collision grid
// "collision_grid.txt" and the rendering grid "rendering_grid.txt", both from the walls the level
// layout shapes round the level table), the 29 static collision files below
// "Resources/Layers Collisions", and a few small collision grids of known content (LF and CRLF
// line ends, a grid without used cells).
//
// The collision grid's format: fixed-width labels (3, 3, 5, 12 characters) before the column count, row count,
// cell size and tile count; an empty line; per tile a heading line, then labels of 5, 11, 13
// and 4 characters before the frame count and the frames' durations, tile-bank images and
// ids (single spaces between values), and an empty line; a label of 12 characters before the
// count of cell lines; then one "(column,row,tile)" line per used cell.

#include "ResGen.h"
#include "ResGen_LevelLayout.h"

#include "Tambervale_LevelRows.h"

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

bool WriteGrid(const std::string& path, const Grid& grid, const std::string& newline = "\n") {
    const std::string text = FormatGrid(grid, newline);
    return ResGen::WriteFile(path, text.data(), text.size());
}

bool WriteTestGrid(const std::string& resources, const std::string& folder, const Grid& grid,
                   const std::string& newline = "\n") {
    return WriteGrid(resources + "/TileMaps/" + folder + "/collision_grid.txt", grid, newline);
}

// The atlas tiles a level's cells show: {0, 0} floor; walls facing the floor {1, 0}, the
// walls behind them {2, 0}. Both wall tiles stop movement, bullets and pickups.
constexpr int kFloorTile = 0;
constexpr int kFaceWallTile = 1;
constexpr int kInnerWallTile = 2;

std::vector<int> LevelTiles(const ResGen::LevelWalls& layout) {
    constexpr int side = ResGen::kGridSide;
    std::vector<int> tiles(static_cast<std::size_t>(side * side), kFloorTile);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            if (!layout.IsWall(c, r)) continue;
            bool facesFloor = false;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int x = c + dc;
                    const int y = r + dr;
                    if (x >= 0 && y >= 0 && x < side && y < side && !layout.IsWall(x, y)) facesFloor = true;
                }
            }
            tiles[static_cast<std::size_t>(c + side * r)] = facesFloor ? kFaceWallTile : kInnerWallTile;
        }
    }
    return tiles;
}

// A level's collision grid: 100 x 100 cells of 32 units (the 3200-unit square the level
// builders give the map); one still tile per atlas tile the level shows, numbered as the tile
// map numbers them (atlas row x 16 + atlas column); a used cell for every wall.
Grid LevelGrid(const std::vector<int>& tiles) {
    Grid grid;
    grid.columns = ResGen::kGridSide;
    grid.rows = ResGen::kGridSide;
    grid.dimension = ResGen::kGridCell;
    for (int t = 0; t <= kInnerWallTile; ++t) grid.tiles.push_back(GridTile{{"1"}, {t}, {t + 1}});
    for (int c = 0; c < grid.columns; ++c) {
        for (int r = 0; r < grid.rows; ++r) {
            const int tile = tiles[static_cast<std::size_t>(c + grid.columns * r)];
            if (tile != kFloorTile) grid.cells.push_back({c, r, tile});
        }
    }
    return grid;
}

// The rendering grid: the three atlas tiles as still tile definitions, then every cell with the
// atlas column and row it shows. Labels: 3, 3, 5 and 12 characters before the header values;
// per definition a heading, then 4, 5, 11, 13 and 4 characters; 12 before the cell count.
std::string RenderingGrid(const std::vector<int>& tiles) {
    constexpr int side = ResGen::kGridSide;
    std::string out = "w: " + std::to_string(side) + "\nh: " + std::to_string(side) + "\ndim: " +
                      std::to_string(ResGen::kGridCell) + "\nnumOfTiles: " + std::to_string(kInnerWallTile + 1) + "\n\n";
    for (int t = 0; t <= kInnerWallTile; ++t) {
        out += "tile " + std::to_string(t) + "\nat: " + std::to_string(t) + " 0\nnum: 1\ndurations: 1\nbankIndices: " +
               std::to_string(t) + "\nfl: 0\n\n";
    }
    out += "cellsCount: " + std::to_string(side * side) + "\n";
    for (int c = 0; c < side; ++c) {
        for (int r = 0; r < side; ++r) {
            out += "(" + std::to_string(c) + "," + std::to_string(r) + "," +
                   std::to_string(tiles[static_cast<std::size_t>(c + side * r)]) + ",0)\n";
        }
    }
    return out;
}

// The outline of the walls as line segments in layer units: every run of cell edges between a
// wall and a floor cell, and the map's outer edge (outside the map counts as open), joined into
// the longest straight pieces.
std::vector<std::array<int, 4>> WallOutline(const ResGen::LevelWalls& layout) {
    constexpr int side = ResGen::kGridSide;
    constexpr int cell = ResGen::kGridCell;
    const auto wall = [&](int c, int r) { return c >= 0 && r >= 0 && c < side && r < side && layout.IsWall(c, r); };
    std::vector<std::array<int, 4>> segments;
    // Horizontal edges along y = 32 r, vertical edges along x = 32 c.
    for (int line = 0; line <= side; ++line) {
        for (int pass = 0; pass < 2; ++pass) {
            int runStart = -1;
            for (int i = 0; i <= side; ++i) {
                const bool edge = i < side && (pass == 0 ? wall(i, line - 1) != wall(i, line)
                                                         : wall(line - 1, i) != wall(line, i));
                if (edge && runStart < 0) runStart = i;
                if (!edge && runStart >= 0) {
                    if (pass == 0) segments.push_back({runStart * cell, line * cell, i * cell, line * cell});
                    else segments.push_back({line * cell, runStart * cell, line * cell, i * cell});
                    runStart = -1;
                }
            }
        }
    }
    return segments;
}

std::string StaticCollision(const std::vector<std::array<int, 4>>& segments) {
    std::string out = "Segments\n" + std::to_string(segments.size()) + "\n";
    int id = 1;
    for (const auto& s : segments) {
        out += std::to_string(s[0]) + ", " + std::to_string(s[1]) + ", " + std::to_string(s[2]) + ", " +
               std::to_string(s[3]) + ", " + std::to_string(LevelRows::kZCollision) + ", " + std::to_string(id++) + "\n";
    }
    return out + "Circles\n0\n";
}

// "\Resources\a\b.txt" as a native path below `resources`.
std::string BelowResources(const std::string& resources, const char* enginePath) {
    std::string relative = enginePath;
    const std::string prefix = "\\Resources";
    if (relative.compare(0, prefix.size(), prefix) == 0) relative.erase(0, prefix.size());
    for (char& ch : relative) {
        if (ch == '\\') ch = '/';
    }
    return resources + relative;
}

bool WriteText(const std::string& path, const std::string& text) {
    return ResGen::WriteFile(path, text.data(), text.size());
}

// Every play level's grids, and the static collision file of every layer of every level: the
// wall outline on the layer that holds a level's tile map, no shapes on the others.
bool GenerateLevelGrids(const std::string& resources) {
    for (int index = 0; index < LevelRows::kLevelCount; ++index) {
        const LevelRows::LevelLayout layout = LevelRows::GetLevelLayout(index);
        for (int layer = 0; layer < layout.level->layerCount; ++layer) {
            const LevelRows::TileMapRow* map = nullptr;
            for (const LevelRows::PlacedObject& object : layout.layers[layer]) {
                if (object.TileMap() != nullptr) map = object.TileMap();
            }
            std::vector<std::array<int, 4>> segments;
            if (map != nullptr) {
                int playLevel = -1;
                for (int i = 0; i < ResGen::kPlayLevelCount; ++i) {
                    if (std::string(layout.level->name) == "level_" + std::to_string(i)) playLevel = i;
                }
                ResGen::LevelWalls walls;
                if (playLevel < 0 || !ResGen::BuildLevelWalls(playLevel, walls)) return false;
                const std::vector<int> tiles = LevelTiles(walls);
                const std::string folder = BelowResources(resources, map->folder);
                if (!WriteGrid(folder + map->collisionGrid, LevelGrid(tiles)) ||
                    !WriteText(folder + map->renderingGrid, RenderingGrid(tiles))) {
                    return false;
                }
                segments = WallOutline(walls);
            }
            if (!WriteText(BelowResources(resources, layout.level->layers[layer].staticCollisionFile),
                           StaticCollision(segments))) {
                return false;
            }
        }
    }
    return true;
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
    return GenerateLevelGrids(resources) && WriteTestGrid(resources, "test/small", SmallGrid()) &&
           WriteTestGrid(resources, "test/small_crlf", SmallGrid(), "\r\n") &&
           WriteTestGrid(resources, "test/empty", EmptyGrid());
}

} // namespace

RESGEN_REGISTER("level grids and static collision files", &GenerateCollisionGrids);
