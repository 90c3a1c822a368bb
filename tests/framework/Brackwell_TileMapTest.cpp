// Tile maps: the rendering grid read into cells and tile animations, refused whole when it is
// malformed; clamped cell operations; the collision tile map kept in step; saving, loading and
// cloning.

#include "Brackwell_Layer.h"
#include "Brackwell_TileMap.h"
#include "Collision_TileMap.h"
#include "Core_File.h"
#include "FrameworkHarness.h"
#include "PAL_FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Brackwell::TileBankEntry;
using Brackwell::TileMap;
using FrameworkTest::FrameworkHarness;

// A tile definition of a rendering grid: its atlas tile, frame delays (as written) and frames.
struct TileDefinition {
    // Atlas column and row of the definition's own tile; delays are kept as strings so a case can
    // put malformed text in their place.
    int column;
    int row;
    std::vector<std::string> delays;
    std::vector<int> frames;
};

// A cell of the map and the atlas tile that it shows.
struct CellLine {
    int column, row, atlasColumn, atlasRow;
};

std::string Join(const std::vector<std::string>& values) {
    std::string line;
    for (const std::string& value : values) line += (line.empty() ? "" : " ") + value;
    return line;
}

// A rendering grid in the layout the level tools write: labels of 3, 3, 5 and 12 characters,
// per tile 4, 5, 11, 13 and 4, then 12 before the cell lines.
std::string GridText(const std::vector<TileDefinition>& tiles, const std::vector<CellLine>& cells,
                     const std::string& newline = "\n") {
    // The map size is always 100 x 100 with a cell size of 32; every line ends with the newline
    // given, so the same grid can be written with LF or CRLF line ends.
    std::string out = "w: 100" + newline + "h: 100" + newline + "dim: 32" + newline;
    out += "numOfTiles: " + std::to_string(tiles.size()) + newline + newline;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const TileDefinition& tile = tiles[t];
        std::vector<std::string> frames;
        std::vector<std::string> flags;
        // One "0" flag is written for each frame, so the flags line is always as long as the
        // frames line.
        for (const int frame : tile.frames) {
            frames.push_back(std::to_string(frame));
            flags.push_back("0");
        }
        // Definitions are numbered in list order, so a frame value names a definition by its index
        // in tiles.
        out += "tile " + std::to_string(t) + newline;
        out += "uv: " + std::to_string(tile.column) + " " + std::to_string(tile.row) + newline;
        out += "num: " + std::to_string(tile.frames.size()) + newline;
        out += "durations: " + Join(tile.delays) + newline;
        out += "tileIndices: " + Join(frames) + newline;
        out += "fl: " + Join(flags) + newline + newline;
    }
    // Each cell becomes one line such as "(3,7,2,5)", with no spaces.
    out += "cellsCount: " + std::to_string(cells.size()) + newline;
    for (const CellLine& c : cells) {
        out += "(" + std::to_string(c.column) + "," + std::to_string(c.row) + "," + std::to_string(c.atlasColumn) +
               "," + std::to_string(c.atlasRow) + ")" + newline;
    }
    return out;
}

// Definition 0 at atlas tile (4, 4) cycles through itself and definitions 1 and 2 (atlas tiles
// (1, 0) and (2, 0)); definition 3 has one frame and stays still. Three cells are named.
const std::vector<TileDefinition> kTiles = {
    {4, 4, {"0.2", "0.2", "0.4"}, {0, 1, 2}},
    {1, 0, {"1"}, {1}},
    {2, 0, {"1"}, {2}},
    {7, 3, {"0.5"}, {3}},
};
// The cell (99, 99) is the last of a 100 x 100 map, and (10, 20) shows atlas tile (4, 4), which is
// definition 0, the animated one.
const std::vector<CellLine> kCells = {{3, 7, 2, 5}, {10, 20, 4, 4}, {99, 99, 7, 3}};

Core::String AtlasPath() {
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\TileMaps\\test\\atlas\\tileBank_grid.png";
}

// A new tile bank on the same atlas is made for each call.
Core::Pointer<Brackwell::TileBank> MakeBank() { return new Brackwell::TileBank(AtlasPath()); }

// The file lies in the test's temporary folder, named after the test.
Core::String WriteGrid(const std::string& text) {
    // The test's own name keeps tests from writing over each other's files.
    const std::string name = std::string(::testing::TempDir()) + "rendering_grid_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // Binary mode writes "\r\n" exactly as given, so the CRLF case reaches the reader unchanged;
    // the temporary stream closes the file before the map opens it.
    std::ofstream(name, std::ios::binary) << text;
    return Core::String(name.c_str());
}

Core::Pointer<TileMap> MakeMap(const std::string& text) {
    // The map's 100 x 100 matches the w and h in GridText; the constructor itself reads the grid,
    // and the outcome is read back through GetGridResult.
    return new TileMap(100, 100, MakeBank(), WriteGrid(text));
}

// Every cell's tile byte and flags, column by column.
std::vector<int> CellsOf(const TileMap& map) {
    std::vector<int> cells;
    const Engine::TileMap& engine = *map.GetEngineTileMap();
    for (std::uint32_t c = 0; c < engine.GetColumnsCount(); ++c) {
        for (std::uint32_t r = 0; r < engine.GetRowsCount(); ++r) {
            const Engine::TileCell cell = engine.GetCell(c, r);
            // Tile and flags are packed into one int so that comparing two lists compares both:
            // tile 37 with no flags gives 37 x 256 = 9472.
            cells.push_back(cell.tileIndex * 256 + cell.flags);
        }
    }
    return cells;
}

// Counts the visible cells over every column and row of the map.
int ShownCells(const TileMap& map) {
    int shown = 0;
    for (int c = 0; c < map.GetColumnsCount(); ++c) {
        for (int r = 0; r < map.GetRowsCount(); ++r) shown += map.GetVisibleTile(c, r) ? 1 : 0;
    }
    return shown;
}

TEST(TileMapGridTest, CellLinesShowTheirTilesAndEveryOtherCellStaysHidden) {
    // The same grid is read with LF and with CRLF line ends.
    for (const char* newline : {"\n", "\r\n"}) {
        SCOPED_TRACE(newline[0] == '\r' ? "CRLF" : "LF");
        const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells, newline));
        ASSERT_EQ(map->GetGridResult(), TileMap::GridRead);
        EXPECT_EQ(map->GetColumnsCount(), 100);
        EXPECT_EQ(map->GetRowsCount(), 100);
        EXPECT_TRUE(map->GetVisibleTile(3, 7));
        // The engine numbers atlas tile (2, 5) as row x 16 + column = 5 x 16 + 2 = 37.
        EXPECT_EQ(map->GetEngineTileMap()->GetCell(3, 7).GetTileIndex(), 37);
        EXPECT_EQ(map->GetTile(3, 7), TileBankEntry(2, 5));
        // Only the three cells named by cell lines are visible.
        EXPECT_EQ(ShownCells(*map), 3);
        // An unnamed cell keeps its initial tile: the atlas laid out again every 16 cells.
        EXPECT_EQ(map->GetTile(20, 3), TileBankEntry(4, 3));
        // A cell line sets no mirroring.
        EXPECT_FALSE(map->GetFlipHorizontal(3, 7));
    }
}

// Indices past the map are held at 99, the last column or row, for reads and writes alike: 250
// reads cell (99, 99), a column of 1000 mirrors (99, 0), and a row of 500 sets (0, 99).
TEST(TileMapGridTest, CellOperationsHoldTheirIndicesToTheLastColumnAndRow) {
    const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells));
    EXPECT_EQ(map->GetTile(250, 250), TileBankEntry(7, 3)); // cell (99, 99)
    EXPECT_EQ(map->GetTile(-1, 99), TileBankEntry(7, 3));   // -1 taken unsigned is past the end
    map->SetFlipVertical(1000, 0, true);
    EXPECT_TRUE(map->GetFlipVertical(99, 0));
    map->SetTile(0, 500, TileBankEntry(1, 1));
    EXPECT_EQ(map->GetTile(0, 99), TileBankEntry(1, 1));
}

// SetTile on a cell that is hidden and mirrored makes it visible and clears the mirroring;
// HideAllTiles and ShowAllTiles change visibility only and leave every tile as it was.
TEST(TileMapGridTest, SetTileShowsAHiddenCellUnmirroredAndHideShowAllReachEveryCell) {
    const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells));
    map->SetFlipHorizontal(3, 7, true);
    map->SetVisibleTile(3, 7, false);
    map->SetTile(3, 7, TileBankEntry(9, 9));
    EXPECT_TRUE(map->GetVisibleTile(3, 7));
    EXPECT_FALSE(map->GetFlipHorizontal(3, 7));
    EXPECT_EQ(map->GetTile(3, 7), TileBankEntry(9, 9));

    map->HideAllTiles();
    EXPECT_EQ(ShownCells(*map), 0);
    map->ShowAllTiles();
    // All 10000 cells of the 100 x 100 map are shown.
    EXPECT_EQ(ShownCells(*map), 100 * 100);
    // 17 and 33 each leave 1 over 16, which gives (1, 1).
    EXPECT_EQ(map->GetTile(17, 33), TileBankEntry(1, 1)); // never named: its initial tile
    EXPECT_EQ(map->GetTile(3, 7), TileBankEntry(9, 9));
}

TEST(TileMapGridTest, ATileOfThreeFramesAnimatesInARunningGameAndOneFrameStaysStill) {
    FrameworkHarness harness;
    harness.Start(0);
    harness.RunFrames(1);
    const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells));
    const Engine::TileBank& bank = *map->GetEngineTileMap()->GetTileBank();
    const std::uint8_t animated = TileBankEntry(4, 4).GetIndex();
    // The animation of definition 0 lists its three frames, each as the atlas tile of the
    // definition named, with its delay as written.
    ASSERT_EQ(bank.GetTileAnimation(animated).size(), 3u);
    const std::uint8_t steps[3] = {animated, TileBankEntry(1, 0).GetIndex(), TileBankEntry(2, 0).GetIndex()};
    const float delays[3] = {0.2f, 0.2f, 0.4f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bank.GetTileAnimation(animated)[k].tile, steps[k]);
        EXPECT_FLOAT_EQ(bank.GetTileAnimation(animated)[k].duration, delays[k]);
    }
    // A definition with a single frame gets no animation.
    EXPECT_TRUE(bank.GetTileAnimation(TileBankEntry(7, 3).GetIndex()).empty());

    // Frames of 150 ms (one frame measures the new length), then the map enters: from its first
    // step on, a tile's step moves on once its timer is past the step's delay, and wraps.
    harness.clock.now += 150.0 - harness.clock.advancePerRead;
    harness.clock.advancePerRead = 150.0;
    // This frame, with the map not yet added, is the one that measures the new length.
    harness.RunFrames(1);
    harness.GetLayer()->AddGameObject(map.Get());
    // With 0.15 s per frame, the timer reads 0.15 and then 0.30, past 0.2, so step 1 shows on the
    // second frame. Step 1 then holds for two frames and step 2 for three, and 0.45 is the first
    // sum past 0.4; this matches a timer that starts again from zero at each step.
    const std::uint32_t expected[] = {0, 1, 1, 2, 2, 2, 0};
    for (const std::uint32_t step : expected) {
        harness.RunFrames(1);
        EXPECT_EQ(map->GetEngineTileMap()->GetTileFrameIndex(animated), step);
    }
}

// Each case changes one part of the good text. The result is GridMalformed, no cell is shown, and
// definition 0 gets no animation, so nothing read before the fault is kept.
TEST(TileMapGridTest, AMalformedGridIsRefusedWholeAndAMissingOneReadsNothing) {
    const std::string good = GridText(kTiles, kCells);
    struct Case {
        const char* what;
        std::string text;
    };
    // Replaces the first place where from occurs; every from string below occurs in good.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const Case cases[] = {
        {"label cut by a line end", replaced("dim: 32", "d\n")},
        {"value of 12 characters", replaced("w: 100", "w: 000000000100")},
        {"negative tile count", replaced("numOfTiles: 4", "numOfTiles: -1")},
        {"more tiles than the text holds", replaced("numOfTiles: 4", "numOfTiles: 9")},
        {"atlas column 16", replaced("uv: 7 3", "uv: 16 3")},
        {"atlas row missing its space", replaced("uv: 7 3", "uv: 7\n")},
        {"frame naming no definition", replaced("tileIndices: 0 1 2", "tileIndices: 0 1 4")},
        {"negative frame", replaced("tileIndices: 0 1 2", "tileIndices: 0 -1 2")},
        {"fewer delays than frames", replaced("durations: 0.2 0.2 0.4", "durations: 0.2 0.2")},
        {"two spaces between delays", replaced("durations: 0.2 0.2 0.4", "durations: 0.2  0.2 0.4")},
        {"delay not a number", replaced("durations: 0.2 0.2 0.4", "durations: 0.2 nan 0.4")},
        {"negative delay", replaced("durations: 0.2 0.2 0.4", "durations: 0.2 -0.2 0.4")},
        {"delay out of range", replaced("durations: 0.2 0.2 0.4", "durations: 0.2 1e39 0.4")},
        {"cell column past the map", replaced("(99,99,7,3)", "(100,99,7,3)")},
        {"negative cell row", replaced("(99,99,7,3)", "(99,-1,7,3)")},
        {"cell atlas row 16", replaced("(3,7,2,5)", "(3,7,2,16)")},
        {"cell line without its bracket", replaced("(3,7,2,5)", "(3,7,2,5")},
        {"more cells than lines", replaced("cellsCount: 3", "cellsCount: 4")},
        {"text ends inside a tile", good.substr(0, good.find("tile 2"))},
        {"empty text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Core::Pointer<TileMap> map = MakeMap(c.text);
        EXPECT_EQ(map->GetGridResult(), TileMap::GridMalformed);
        EXPECT_EQ(ShownCells(*map), 0);
        EXPECT_TRUE(map->GetEngineTileMap()->GetTileBank()->GetTileAnimation(TileBankEntry(4, 4).GetIndex()).empty());
    }
    // A grid that is read well can be refused afterwards without losing what it gave.
    const Core::Pointer<TileMap> map = MakeMap(good);
    const std::vector<int> before = CellsOf(*map);
    // A second read into a map that was read well is refused, and every cell keeps its tile and
    // flags.
    EXPECT_EQ(map->ReadRenderingGridText(cases[0].text.data(), cases[0].text.size()), TileMap::GridMalformed);
    EXPECT_EQ(CellsOf(*map), before);

    // A grid file that does not exist gives GridNoFile and leaves every cell hidden.
    const Core::Pointer<TileMap> missing = new TileMap(100, 100, MakeBank(), "\\no\\such\\rendering_grid.txt");
    EXPECT_EQ(missing->GetGridResult(), TileMap::GridNoFile);
    EXPECT_EQ(ShownCells(*missing), 0);
}

TEST(TileMapGridTest, ATileWithoutFramesAndTheLastLineWithoutItsLineEndAreRead) {
    std::vector<TileDefinition> tiles = kTiles;
    // A definition with no frames writes empty durations and tileIndices lines.
    tiles.push_back({8, 8, {}, {}});
    std::string text = GridText(tiles, kCells);
    // Drops the final "\n", so the last cell line ends the text without a line end.
    text.pop_back();
    const Core::Pointer<TileMap> map = MakeMap(text);
    EXPECT_EQ(map->GetGridResult(), TileMap::GridRead);
    // The last cell line is still read, as its tile at (99, 99) shows.
    EXPECT_EQ(map->GetTile(99, 99), TileBankEntry(7, 3));
    EXPECT_TRUE(map->GetEngineTileMap()->GetTileBank()->GetTileAnimation(TileBankEntry(8, 8).GetIndex()).empty());
}

// A collision grid of 4 x 3 cells and 20 tiles of one frame each, no cell used.
std::string CollisionGridText() {
    std::string out = "w: 4\nh: 3\ndim: 32\nnumOfTiles: 20\n\n";
    for (int t = 0; t < 20; ++t) {
        const std::string number = std::to_string(t);
        // Tile t has the id t and one frame, so the ids run from 0 to 19.
        out += "tile " + number + "\nnum: 1\ndurations: 1\nbankIndices: 0\nid: " + number + "\n\n";
    }
    return out + "cellsCount: 0\n";
}

TEST(TileMapMirrorTest, CellChangesReachTheCollisionTileMap) {
    FrameworkHarness harness;
    harness.Start(0);
    harness.RunFrames(1);
    const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells));
    Collision2D::TileMap* const grid = new Collision2D::TileMap;
    const std::string gridText = CollisionGridText();
    ASSERT_TRUE(grid->ReadInformationFromText(gridText.data(), gridText.size()));
    // The test needs a nonzero return from AddCollision; the collision map covers only 4 x 3 of
    // the 100 x 100 cells.
    ASSERT_NE(map->AddCollision(grid, harness.GetLayer()->GetCollisionId()), 0);
    ASSERT_EQ(map->GetTileMapCollisionObject(), grid);

    // The collision map numbers the tile of atlas column 3, row 1 as 1 x 16 + 3.
    map->SetTile(1, 1, TileBankEntry(3, 1));
    EXPECT_TRUE(grid->GetCellUsed(1, 1));
    // 1 x 16 + 3 = 19, the last of the 20 ids, so cell (1, 1) is marked used with tile 19.
    EXPECT_EQ(grid->GetCell(1, 1)->myTileIndex, 19);
    // Tile 2 x 16 + 0 is not one of its 20: the collision cell is left alone.
    map->SetTile(2, 1, TileBankEntry(0, 2));
    EXPECT_FALSE(grid->GetCellUsed(2, 1));
    // The picture cell is still shown, even though its collision cell was left unused.
    EXPECT_TRUE(map->GetVisibleTile(2, 1));

    // Hiding a cell clears its collision cell, and ShowAllTiles marks all 12 collision cells used.
    map->SetVisibleTile(1, 1, false);
    EXPECT_FALSE(grid->GetCellUsed(1, 1));
    map->ShowAllTiles();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) EXPECT_TRUE(grid->GetCellUsed(c, r)) << c << "," << r;
    }
    map->HideAllTiles();
    EXPECT_FALSE(grid->GetCellUsed(3, 2));
    // Mirroring is the picture's alone.
    map->SetFlipHorizontal(1, 1, true);
    // After HideAllTiles the cell is unused, and mirroring it does not change that.
    EXPECT_FALSE(grid->GetCellUsed(1, 1));
}

TEST(TileMapSaveTest, ASavedMapComesBackWithItsCellsAnimationsAndHUDFlag) {
    const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells));
    map->SetFlipHorizontal(3, 7, true);
    map->SetFlipVertical(10, 20, true);
    map->SetHUDObject(true);
    Core::MemoryFile file;
    // WriteObject writes the object along with its class, so ReadObject below can create a TileMap
    // before loading the record.
    file.WriteObject(map.Get());

    // The reading file is built over the written bytes, with the size cast to int.
    Core::MemoryFile read(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    const Core::Pointer<Core::Object> object = read.ReadObject();
    const TileMap* const loaded = dynamic_cast<const TileMap*>(object.Get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(read.Failed());
    ASSERT_NE(loaded->GetEngineTileMap(), nullptr);
    EXPECT_EQ(CellsOf(*loaded), CellsOf(*map));
    EXPECT_TRUE(loaded->IsHUDObject());
    const Engine::TileBank& bank = *loaded->GetEngineTileMap()->GetTileBank();
    EXPECT_EQ(bank.GetTileAnimation(TileBankEntry(4, 4).GetIndex()).size(), 3u);
    ASSERT_TRUE(bank.GetAtlas());
    // The atlas file name is part of the saved record, so the loaded bank refers to the same file.
    EXPECT_EQ(bank.GetAtlas()->GetFileName(), AtlasPath());
}

// Each broken record is loaded into a fresh map, which must end up with no engine map, no columns
// and the default tile.
TEST(TileMapSaveTest, ABrokenRecordLeavesTheLoadedMapAsItWas) {
    const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells));
    Core::MemoryFile file;
    map->Save(&file);
    const std::vector<char> bytes(file.GetBuffer().GetData(), file.GetBuffer().GetData() + file.GetBuffer().GetSize());
    // The record ends with two 4-byte counts, then 5 bytes for each of the 10000 cells, then one
    // more byte; subtracting all of these gives the offset where the counts start.
    const std::size_t sizes = bytes.size() - 100u * 100u * 5u - 1u - 8u; // where the two counts start
    struct Case {
        const char* what;
        std::vector<char> record;
    };
    std::vector<char> cut(bytes.begin(), bytes.end() - 1);
    std::vector<char> huge = bytes;
    // Byte 3 of the first count is its high byte when the count is stored little-endian.
    huge[sizes + 3] = 0x7F; // 2 billion columns
    std::vector<char> badCell = bytes;
    // Byte 8 after the counts is the first byte after the two counts.
    badCell[sizes + 8] = 16; // the first cell's atlas column
    Core::MemoryFile base;
    // Saving only the GameObject part gives the length of the object's own record, and so the
    // offset of the bank reference that follows it.
    map->Brackwell::GameObject::Save(&base);
    std::vector<char> noBank = bytes;
    noBank[base.GetBuffer().GetSize()] = 0; // a null bank reference, right after the object's record
    const Case cases[] = {
        {"record cut short", cut}, {"too many columns", huge}, {"atlas column 16", badCell}, {"no bank", noBank}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileMap loaded;
        Core::MemoryFile read(c.record.data(), static_cast<int>(c.record.size()));
        loaded.Load(&read);
        EXPECT_EQ(loaded.GetEngineTileMap(), nullptr);
        EXPECT_EQ(loaded.GetColumnsCount(), 0);
        EXPECT_EQ(loaded.GetTile(0, 0), TileBankEntry());
    }
}

// A clone gets its own engine map with the same cells but shares the tile bank, so setting a tile
// in the copy leaves the original's cell as it was.
TEST(TileMapSaveTest, ACloneHasTheSameCellsInAMapOfItsOwn) {
    const Core::Pointer<TileMap> map = MakeMap(GridText(kTiles, kCells));
    const Core::Pointer<TileMap> copy = map->Clone();
    ASSERT_NE(copy->GetEngineTileMap(), nullptr);
    EXPECT_NE(copy->GetEngineTileMap(), map->GetEngineTileMap());
    EXPECT_EQ(CellsOf(*copy), CellsOf(*map));
    EXPECT_EQ(copy->GetEngineTileMap()->GetTileBank(), map->GetEngineTileMap()->GetTileBank());
    copy->SetTile(3, 7, TileBankEntry(0, 0));
    EXPECT_EQ(map->GetTile(3, 7), TileBankEntry(2, 5));
    EXPECT_STREQ(copy->GetClassName(), "Brackwell::TileMap");
}

} // namespace
