/*
 * Checks the text reader of TileMap, both on grid files found under a Resources\TileMaps folder
 * beside the test executable and on in-memory texts passed through ReadText. Successful reads are
 * checked for grid size, tile frame lists, used cells and one animation step. Refused texts,
 * missing files and folders are checked to leave the map as it was: with no grid for a new map,
 * and unchanged for a filled one. Cells are named as (column, row) throughout.
 */
#include "Collision_TileMap.h"

#include "CollisionTestTileMap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

using namespace Collision2D;
using CollisionTest::GridText;

// "\Resources\TileMaps" beside the test executable, in the engine's path form.
Core::String TileMapsFolder() {
    // readlink does not end the path with a null, so only the returned length is used. If it
    // fails, length is -1, the directory is empty, rfind finds no slash, and the result is just
    // the "\Resources\TileMaps\" suffix.
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string directory(path, length > 0 ? static_cast<std::size_t>(length) : 0);
    // Drops the executable's own name and the slash before it; the suffix below supplies the
    // separator again as a backslash.
    directory = directory.substr(0, directory.rfind('/'));
    // Every slash becomes a backslash so the folder joins cleanly with the backslash paths the
    // tests append.
    for (char& c : directory) {
        if (c == '/') c = '\\';
    }
    return Core::String(directory.c_str()) + "\\Resources\\TileMaps\\";
}

// Passes the text with its byte count rather than as a C string.
bool ReadText(TileMap& map, const std::string& text) { return map.ReadInformationFromText(text.data(), text.size()); }

// The generated small grid (LF and CRLF): 4 x 3 cells of 32; tile 0 animates (image 7, id 1
// for 0.25 s, then image 8, id 2 for 0.5 s); tile 1 still, its id written as 258. Cells (0,0)
// and (1,1) show tile 0, (3,2) tile 1.
void ExpectSmallGrid(TileMap& map) {
    EXPECT_EQ(map.numberOfColumns, 4);
    EXPECT_EQ(map.numberOfRows, 3);
    EXPECT_EQ(map.dimension, 32);
    // Width and height are columns and rows times the cell side: 4 × 32 = 128 and 3 × 32 = 96.
    EXPECT_EQ(map.width, 128);
    EXPECT_EQ(map.height, 96);
    ASSERT_EQ(map.numberOfTiles, 2);
    const Tile& animated = map.tiles[0];
    EXPECT_TRUE(animated.isActivated);
    EXPECT_EQ(animated.durations, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(animated.images, (std::vector<std::int32_t>{7, 8}));
    // The id written as 258 is kept as 2, since ids are stored as bytes (258 − 256).
    EXPECT_EQ(map.tiles[1].ids, (std::vector<std::uint8_t>{2}));

    int used = 0;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) used += map.GetCellUsed(c, r) ? 1 : 0;
    }
    // Exactly the three cells named above are used, out of the 12.
    EXPECT_EQ(used, 3);
    EXPECT_EQ(map.GetCell(3, 2)->MyTile, &map.tiles[1]);
    EXPECT_EQ(map.GetCell(2, 2)->myTileIndex, -1);
    EXPECT_EQ(map.GetUsedCellId(1, 1), 1);
    EXPECT_EQ(map.tiles[0].GetCurrentImage(), 7);
    // Tile 0's first frame lasts 0.25 s, so this one update moves it to its second frame, and cell
    // (1, 1) then shows id 2 and image 8.
    map.Update(0.25f);
    EXPECT_EQ(map.GetUsedCellId(1, 1), 2);
    EXPECT_EQ(map.tiles[0].GetCurrentImage(), 8);
}

TEST(TileMapFile, GeneratedGridsAreRead) {
    const Core::String folder = TileMapsFolder();
    // Both line-end forms must give the same map.
    for (const char* name : {"test\\small\\collision_grid.txt", "test\\small_crlf\\collision_grid.txt"}) {
        TileMap map;
        ASSERT_TRUE(map.ReadInformation(folder + name)) << name;
        ExpectSmallGrid(map);
    }

    TileMap empty;
    // A grid with no cell lines still reads; its cells exist, but none is marked used.
    ASSERT_TRUE(empty.ReadInformation(folder + "test\\empty\\collision_grid.txt"));
    EXPECT_EQ(empty.numberOfColumns, 2);
    EXPECT_EQ(empty.numberOfTiles, 1);
    for (const Cell& cell : empty.cells) EXPECT_FALSE(cell.isUsed);

    // The level grids the level builders read: 100 x 100 cells of 32, walled all round, the
    // players' start cells free (the layouts themselves are tested with the level tables).
    const char* const levels[] = {"level_0\\grid953",  "level_1\\grid148",  "level_2\\grid620",
                                  "level_3\\grid623",  "level_4\\grid1167", "level_5\\grid1168"};
    for (const char* level : levels) {
        TileMap map;
        ASSERT_TRUE(map.ReadInformation(folder + level + "\\collision_grid.txt")) << level;
        EXPECT_EQ(map.width, 3200) << level;
        EXPECT_EQ(map.height, 3200) << level;
        // (0, 50) lies on the left wall and (99, 99) in a corner, so both must be used in every
        // level.
        EXPECT_TRUE(map.GetCellUsed(0, 50) && map.GetCellUsed(99, 99)) << level;
        int used = 0;
        for (const Cell& cell : map.cells) used += cell.isUsed ? 1 : 0;
        // A 100 × 100 border holds 4 × 100 − 4 = 396 cells, so more than 396 means walls inside as
        // well, and fewer than 10000 means the grid is not solid.
        EXPECT_TRUE(used > 396 && used < 10000) << level;
    }
}

TEST(TileMapFile, LabelsAreSkippedWhateverTheyHold) {
    // Each label is replaced by text of the same length, such as "9 9" for "w: " and
    // "0123456789ab" for "numOfTiles: ". This shows that labels are skipped by their width,
    // whatever they hold. The tile heading line is skipped whole, and the opening bracket of a
    // cell line is not checked.
    const std::string text =
        "9 9" "3\n" "123" "2\n" "x 1 2" "16\n" "0123456789ab" "1\n" "\n"
        "any heading at all\n" "5 5 5" "2\n" "12345678901" "0.25 0.5\n" "1 2 3 4 5 6 7" "7 8\n" "9 9 " "1 258\n" "\n"
        "(((((((((((("
        "2\n"
        "(2,1,0)\n"
        "[0,0,0)";  // the last line may end without a line end
    TileMap map;
    ASSERT_TRUE(ReadText(map, text));
    // 3 columns and 2 rows of 16 give 48 × 32.
    EXPECT_EQ(map.width, 48);
    EXPECT_EQ(map.height, 32);
    // The tile's ids "1 258" are kept as 1 and 2.
    EXPECT_EQ(map.tiles[0].ids, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(map.GetCellUsed(2, 1));
    EXPECT_TRUE(map.GetCellUsed(0, 0));

    // Numbers read as the C library reads them: blanks, a sign, up to the first stray character.
    const std::string lenient = "w: +4x\nh:   3\ndim: 32.9\nnumOfTiles: 1\n\n"
                                "tile\nnum: 2\ndurations: 1e-1 .5\nbankIndices: -3 7q\nid: -1 z\n\n"
                                "cellsCount: 1\n( 3 ,2,0)\n";
    TileMap other;
    ASSERT_TRUE(ReadText(other, lenient));
    EXPECT_EQ(other.numberOfColumns, 4);
    EXPECT_EQ(other.dimension, 32);
    EXPECT_EQ(other.tiles[0].durations, (std::vector<float>{0.1f, 0.5f}));
    EXPECT_EQ(other.tiles[0].images, (std::vector<std::int32_t>{-3, 7}));
    EXPECT_EQ(other.tiles[0].ids, (std::vector<std::uint8_t>{255, 0}));
    EXPECT_TRUE(other.GetCellUsed(3, 2));
}

TEST(TileMapFile, MalformedTextsAreRefusedAndLeaveTheMapEmpty) {
    std::string good = GridText(4, 3, 32);
    // The good text gets one used cell, (1, 1), showing tile 0.
    good.replace(good.find("cellsCount: 0\n"), 14, "cellsCount: 1\n(1,1,0)\n");
    // Replaces the first occurrence of from; the EXPECT_NE flags a case whose search text is not
    // in the good text.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const auto cellLines = [&](int count, const std::string& lines) {
        return replaced("cellsCount: 1\n(1,1,0)\n", "cellsCount: " + std::to_string(count) + "\n" + lines);
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // Every case differs from the good text only in what its name describes. For the world size
    // case, 4 columns × 999999999 ≈ 4.0e9, which is past 2^31 − 1. The too-many-cells case asks
    // for 2000 × 2000 = 4,000,000 cells.
    const Case cases[] = {
        {"empty", ""},
        {"a label cut by a line end", replaced("dim: 32", "d\n32")},
        {"a value of 12 characters", replaced("w: 4", "w: 000000000004")},
        {"no columns", replaced("w: 4", "w: 0")},
        {"negative rows", replaced("h: 3", "h: -3")},
        {"no cell size", replaced("dim: 32", "dim: x")},
        {"a negative tile count", replaced("numOfTiles: 2", "numOfTiles: -1")},
        {"more tiles than blocks", replaced("numOfTiles: 2", "numOfTiles: 3")},
        {"too many cells", replaced("w: 4\nh: 3", "w: 2000\nh: 2000")},
        {"a world size past 32 bits", replaced("dim: 32", "dim: 999999999")},
        {"a tile without frames",
         replaced("num: 1\ndurations: 1\nbankIndices: 4\nid: 9\n", "num: 0\ndurations: \nbankIndices: \nid: \n")},
        {"two spaces in a list", replaced("durations: 0.5 0.5", "durations: 0.5  0.5")},
        {"a list one value short", replaced("bankIndices: 5 6", "bankIndices: 5")},
        {"a list one value long", replaced("id: 7 8", "id: 7 8 9")},
        {"a space before the line end", replaced("id: 7 8", "id: 7 8 ")},
        {"a list broken over two lines", replaced("durations: 0.5 0.5", "durations: 0.5\n0.5")},
        {"a duration that is no number", replaced("durations: 0.5 0.5", "durations: 0.5 nan")},
        {"a duration out of range", replaced("durations: 0.5 0.5", "durations: 0.5 1e99")},
        {"an image past 32 bits", replaced("bankIndices: 5 6", "bankIndices: 5 99999999999")},
        {"a list value of 12 characters", replaced("durations: 0.5 0.5", "durations: 0.5 0.5000000000")},
        {"a negative cell line count", cellLines(-1, "")},
        {"more cell lines than lines", cellLines(2, "(1,1,0)\n")},
        {"a column outside the grid", cellLines(1, "(4,0,0)\n")},
        {"a negative row", cellLines(1, "(0,-1,0)\n")},
        {"a tile outside the tiles", cellLines(1, "(0,0,2)\n")},
        {"no tile", cellLines(1, "(0,0,-1)\n")},
        {"a huge column", cellLines(1, "(99999999999999999999999999,0,0)\n")},
        {"a cell line without its closing bracket", cellLines(1, "(0,0,0\n")},
        {"a cell line broken over two lines", cellLines(1, "(0,\n0,0)\n")},
        {"something after a cell line", cellLines(2, "(0,0,0) \n(1,1,0)\n")},
        {"a file that ends in the header", good.substr(0, 20)},
        {"a file that ends in a tile", good.substr(0, good.find("id: 7"))},
    };
    // Every refused text must leave a new map with no grid and no tiles, so a read is all or
    // nothing.
    for (const Case& c : cases) {
        TileMap map;
        EXPECT_FALSE(ReadText(map, c.text)) << c.name;
        EXPECT_EQ(map.numberOfColumns, 0) << c.name;
        EXPECT_EQ(map.numberOfTiles, 0) << c.name;
        EXPECT_TRUE(map.cells.empty()) << c.name;
        EXPECT_TRUE(map.tiles.empty()) << c.name;
    }

    // A refused text leaves a filled map as it was.
    TileMap filled;
    ASSERT_TRUE(ReadText(filled, good));
    // cases[1] is the label cut by a line end; refusing it must keep the 4-column grid and its
    // used cell.
    EXPECT_FALSE(ReadText(filled, cases[1].text));
    EXPECT_EQ(filled.numberOfColumns, 4);
    EXPECT_TRUE(filled.GetCellUsed(1, 1));
}

TEST(TileMapFile, MissingFileLeavesTheMapUnchanged) {
    TileMap map;
    // Neither a missing file nor a folder reads. The map stays empty, and GetCellUsed is false
    // even at (0, 0).
    EXPECT_FALSE(map.ReadInformation(TileMapsFolder() + "test\\missing\\collision_grid.txt"));
    EXPECT_FALSE(map.ReadInformation(TileMapsFolder() + "test"));  // a folder
    EXPECT_EQ(map.numberOfColumns, 0);
    EXPECT_TRUE(map.cells.empty());
    EXPECT_FALSE(map.GetCellUsed(0, 0));
}

} // namespace
