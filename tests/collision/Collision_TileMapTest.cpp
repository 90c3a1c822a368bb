/*
 * Tests Tile animation and the TileMap grid. The areas covered are turning points into cells,
 * finding used cells next to a point or along an object's sides and hot spots, placing the world
 * rectangle, cloning, and saving and loading through memory streams. In the maps built by
 * MapWithCells here, a used cell shows tile 0 with id 9, and tile 1 moves from id 7 to id 8 once
 * 0.5 s has passed. Cloning, loading and refused loads are also checked against the serial counter
 * that all maps share.
 */
#include "Collision_TileMap.h"

#include "Collision_DynamicObject.h"
#include "CollisionTestActor.h"
#include "CollisionTestBytes.h"
#include "CollisionTestTileMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;
using CollisionTest::MapWithCells;
using Math::Point2D;

// Every test starts the map numbering at 1.
class TileMapTest : public ::testing::Test {
protected:
    // The counter is shared by all maps, so without the reset a map's serial would depend on which
    // tests ran before.
    void SetUp() override { TileMap::ResetSerialNumbers(); }
    void TearDown() override { TileMap::ResetSerialNumbers(); }
};

TEST(Tile, AnimationStepsAtMostOneFramePerUpdate) {
    Tile tile;
    // Set takes images, durations and ids in that order, as GetCurrentId and GetCurrentImage show
    // below.
    ASSERT_TRUE(tile.Set({3, 4}, {0.5f, 0.5f}, {10, 20}));
    const int framesAfter[] = {0, 1, 1, 0};
    // Traced in steps of 0.3 s: after 0.3 the tile is still on frame 0. At 0.6 it reaches 0.5,
    // moves to frame 1 and resets its time to 0. Then 0.3 stays, and 0.6 wraps back to frame 0.
    for (const int expected : framesAfter) {
        tile.Update(0.3f);
        EXPECT_EQ(tile.currentFrame, expected);
    }
    EXPECT_EQ(tile.GetCurrentId(), 10);
    tile.Update(5.0f);  // a long step still moves one frame, and drops the rest
    EXPECT_EQ(tile.currentFrame, 1);
    EXPECT_EQ(tile.elapsedTime, 0.0f);
    EXPECT_EQ(tile.GetCurrentImage(), 4);

    Tile still;
    still.Set({1}, {0.1f}, {5});
    Tile stopped;
    stopped.Set({1, 2}, {0.1f, 0.1f}, {5, 6});
    stopped.isActivated = false;
    // A single-frame tile and a deactivated one stay on frame 0, however long the steps.
    for (int i = 0; i < 3; ++i) {
        still.Update(1.0f);
        stopped.Update(1.0f);
    }
    EXPECT_EQ(still.currentFrame, 0);
    EXPECT_EQ(stopped.currentFrame, 0);

    Tile empty;
    // Lists of unequal length are refused and the tile keeps no frame, so its id is NoTileId.
    EXPECT_FALSE(empty.Set({1, 2}, {0.1f}, {5, 6}));
    EXPECT_EQ(empty.GetCurrentId(), Tile::NoTileId);
}

TEST_F(TileMapTest, CellsAreAddressedFromTheMapOrigin) {
    const auto map = MapWithCells(4, 3, 32, {{1, 0}, {1, 2}, {3, 1}});
    struct Case {
        Point2D p;
        int column, row;
    };
    // Coordinates are divided by 32 and cut toward zero: -10 gives column 0, while -40 gives -1,
    // which lies outside the grid.
    const Case cases[] = {{{-10, 5}, 0, 0}, {{32, 0}, 1, 0}, {{-40, -40}, -1, -1}, {{127.9f, 95.9f}, 3, 2}};
    for (const Case& c : cases) {
        int column = 9;
        int row = 9;
        map->GetCellOfPoint(c.p, column, row);
        EXPECT_EQ(column, c.column) << c.p.x << "," << c.p.y;
        EXPECT_EQ(row, c.row) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(map->IsCellInside(3, 2));
    EXPECT_FALSE(map->IsCellInside(4, 0));
    EXPECT_FALSE(map->IsCellInside(0, -1));
    EXPECT_EQ(map->GetCell(4, 0), nullptr);
    EXPECT_FALSE(map->GetCellUsed(-1, 0));
    map->SetCellUsed(7, 7, true);  // outside: ignored

    // Neighbours of the point's cell (1, 1).
    const Point2D p(40, 40);
    struct Direction {
        int direction;
        std::uint8_t id;
    };
    // Direction 1 looks one row up, reaching row 2 (used), and direction 2 one row down, reaching
    // row 0 (used). The others from (1, 1) find unused cells, or none, and report 255, as does 0.
    const Direction directions[] = {{1, 9},   {2, 9},   {3, 255}, {4, 255}, {5, 255},
                                    {6, 255}, {7, 255}, {8, 255}, {9, 255}, {0, 255}};
    for (const Direction& d : directions) EXPECT_EQ(map->GetCollidedCellId(p, d.direction), d.id) << d.direction;
    // Point (110, 40) is in (3, 1); one column right and one row up would be (4, 2), past the 4
    // columns.
    EXPECT_EQ(map->GetCollidedCellId(Point2D(110, 40), 5), 255) << "up-right leaves the grid";
    EXPECT_EQ(map->GetCollidedCellId(Point2D(70, 10), 6), 255);
    EXPECT_EQ(map->GetCollidedCellId(Point2D(70, 10), 5), 9) << "(3, 1) from (2, 0)";
    // (40, 70) is in cell (1, 2), the last row, so direction 1 leaves the grid.
    EXPECT_EQ(map->GetCollidedCellId(Point2D(40, 70), 1), 255) << "the top row has nothing above";

    // A used cell without a tile reports 255; one with the animated tile its current id.
    ASSERT_TRUE(map->SetCellTile(0, 0, -1));
    ASSERT_TRUE(map->SetCellTile(2, 0, 1));
    // Tile 1 shows id 7 until 0.5 s have passed.
    EXPECT_EQ(map->GetUsedCellId(0, 0), 255);
    EXPECT_EQ(map->GetUsedCellId(2, 0), 7);
    map->Update(0.5f);
    EXPECT_EQ(map->GetUsedCellId(2, 0), 8);
    // A refused SetCellTile keeps the cell's previous tile index.
    EXPECT_FALSE(map->SetCellTile(2, 0, 2)) << "no tile 2";
    EXPECT_FALSE(map->SetCellTile(4, 0, 0));
    EXPECT_EQ(map->GetCell(2, 0)->myTileIndex, 1);
}

TEST_F(TileMapTest, PlacementMovesTheWorldRectangle) {
    TileMap map;
    EXPECT_EQ(map.GetKind(), KindTileMap);
    EXPECT_EQ(map.GetSerialNumber(), 1);
    map.SetPosition(Point2D(100, 100));
    map.SetCenter(Point2D(10, 0));
    // The position reads as the set point minus the center. Setting the same point again gives the
    // same result, so the center is applied on each set rather than added up.
    EXPECT_EQ(map.GetPosition(), Point2D(90, 100));
    map.SetPosition(Point2D(100, 100));
    EXPECT_EQ(map.GetPosition(), Point2D(90, 100));
    map.SetZCollision(255);
    EXPECT_EQ(map.GetZCollision(), 255);

    map.SetBoundingRectangle(3200, 0, 3200, 0);
    map.SetCurrentBoundingRectangle(QorRect(1, 1, 1, 1));
    map.Update(0.016f);
    EXPECT_EQ(map.GetBoundingRectangle(), QorRect(3200, 0, 3200, 0));
    // Update moves the current rectangle by the position (90, 100): the first and last values gain
    // 100 and the middle two gain 90. This replaces what was set before, while the stored
    // rectangle stays as given.
    EXPECT_EQ(map.GetCurrentBoundingRectangle(), QorRect(3300, 90, 3290, 100));
}

TEST_F(TileMapTest, CopyKeepsTheCellsAndTheTileAnimations) {
    const auto source = MapWithCells(4, 3, 32, {{0, 0}, {3, 2}});
    ASSERT_TRUE(source->SetCellTile(1, 1, 1));
    source->SetOwner(source.get());
    source->SetPosition(Point2D(5, 6));
    // Tile 1 has reached 0.5 s, so it shows id 8.
    source->Update(0.5f);  // tile 1 on its second frame

    const std::unique_ptr<TileMap> copy(source->Clone());
    // The clone takes the next serial from the counter but keeps the owner and the position.
    EXPECT_EQ(copy->GetSerialNumber(), 2);
    EXPECT_EQ(copy->GetOwner(), source.get());
    EXPECT_EQ(copy->numberOfColumns, 4);
    EXPECT_EQ(copy->width, 128);
    EXPECT_EQ(copy->GetPosition(), Point2D(5, 6));
    EXPECT_TRUE(copy->GetCellUsed(0, 0));
    EXPECT_TRUE(copy->GetCellUsed(3, 2));
    EXPECT_FALSE(copy->GetCellUsed(2, 2));
    EXPECT_EQ(copy->GetUsedCellId(1, 1), 8);
    // The copy's cells show the copy's own tiles.
    EXPECT_EQ(copy->GetCell(1, 1)->MyTile, &copy->tiles[1]);
    // Another 0.5 s wraps only the copy's tile back to id 7, so the two maps do not share tiles.
    copy->Update(0.5f);
    EXPECT_EQ(copy->GetUsedCellId(1, 1), 7);
    EXPECT_EQ(source->GetUsedCellId(1, 1), 8);
}

// Builds a map in mid-play whose state the save must carry: a tile shown in an unused cell, a used
// cell without a tile, a bounding rectangle, a position, a z value and a part-elapsed frame.
std::unique_ptr<TileMap> MapInPlay() {
    auto map = MapWithCells(5, 4, 16, {{0, 0}, {4, 3}, {2, 1}});
    map->SetCellTile(1, 3, 1);
    map->SetCellUsed(3, 3, true);
    map->SetCellUsed(0, 0, false);  // a tile shown in an unused cell
    map->SetBoundingRectangle(64, 0, 80, 0);
    map->SetPosition(Point2D(-8, 12));
    map->SetZCollision(3);
    map->Update(0.2f);  // tile 1 part-way through its first frame
    return map;
}

TEST_F(TileMapTest, SaveThenLoadRestoresCellsTilesAndTheCounter) {
    const TileMap first;
    // first takes serial 1, so original is serial 2 and the counter stands at 3 when the map is
    // saved.
    const auto original = MapInPlay();  // serial 2, counter 3
    const Bytes saved = CollisionTest::SavedBytes(*original);
    // Resetting before the load shows that the counter comes back from the saved bytes.
    TileMap::ResetSerialNumbers();

    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    TileMap loaded;
    loaded.SetOwner(&loaded);
    ASSERT_TRUE(loaded.Load(&in));
    // Load uses up the stream exactly, and saving the loaded map gives back the same bytes.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(CollisionTest::SavedBytes(loaded), saved);
    // The owner is not carried: Load clears the one set just before.
    EXPECT_EQ(loaded.GetOwner(), nullptr);
    EXPECT_EQ(loaded.GetSerialNumber(), 2);
    EXPECT_EQ(TileMap::GetNextSerialNumber(), 3) << "the counter as saved";
    EXPECT_EQ(loaded.GetCell(1, 3)->MyTile, &loaded.tiles[1]);
    EXPECT_EQ(loaded.GetCell(3, 3)->MyTile, nullptr);
    EXPECT_FALSE(loaded.GetCellUsed(0, 0));
    EXPECT_EQ(loaded.GetCell(0, 0)->myTileIndex, 0);
    EXPECT_FLOAT_EQ(loaded.tiles[1].elapsedTime, 0.2f);
    // The 0.2 s saved plus 0.3 s reaches the 0.5 s duration, so the cell shows id 8.
    loaded.Update(0.3f);
    EXPECT_EQ(loaded.GetUsedCellId(1, 3), 8);

    // A map never filled has no grid, and loads back as one.
    const TileMap empty;
    Core::MemoryFile emptyIn = CollisionTest::StreamOf(CollisionTest::SavedBytes(empty));
    ASSERT_TRUE(loaded.Load(&emptyIn));
    EXPECT_EQ(loaded.numberOfRows, 0);
    EXPECT_EQ(loaded.numberOfColumns, 0);
    EXPECT_TRUE(loaded.cells.empty());
}

TEST_F(TileMapTest, CorruptSavedMapsAreRefusedAndLeaveTheMapUnchanged) {
    const Bytes saved = CollisionTest::SavedBytes(*MapInPlay());
    // Writes 32-bit values in place over a copy of the good bytes; patched writes one value twice
    // at the same offset.
    const auto patchedTwice = [&](std::size_t offset, std::int32_t value, std::size_t offset2, std::int32_t value2) {
        Bytes bytes = saved;
        std::memcpy(&bytes[offset], &value, 4);
        std::memcpy(&bytes[offset2], &value2, 4);
        return bytes;
    };
    const auto patched = [&](std::size_t offset, std::int32_t value) {
        return patchedTwice(offset, value, offset, value);
    };
    // Offsets: kind 0, counter 4, serial 8, cell side 37, rows 49, columns 53, tiles 57, tile 0's frames 61,
    // its current frame 74, the first cell's tile index after both tiles (61 + 22 + 31).
    constexpr std::size_t kFirstCell = 61 + 22 + 31;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // With no earlier map in this test, the saved map has serial 1 and the counter 2, so serial 2
    // is one the counter has not yet given out.
    const Case cases[] = {
        {"another kind", patched(0, KindDynamicObject)},
        {"a serial the counter has not handed out", patched(8, 2)},
        {"serial 0", patched(8, 0)},
        {"a counter past the bound", patched(4, 0x10001)},
        {"negative rows", patched(49, -4)},
        // Sizes the grid-file reader refuses: no rows beside columns (every frame walked all
        // 2^31 - 1 of them), no columns beside rows, a cell side of 0.
        {"no rows and 2^31 - 1 columns", patchedTwice(49, 0, 53, 0x7FFFFFFF)},
        {"no rows", patched(49, 0)},
        {"no columns", patched(53, 0)},
        {"a cell side of 0", patched(37, 0)},
        {"more cells than bytes", patched(53, 0x100000)},
        {"more tiles than bytes", patched(57, 0x1000000)},
        {"a negative frame count", patched(61, -1)},
        {"a current frame past the frames", patched(74, 1)},
        {"a cell naming no tile", patched(kFirstCell, 2)},
        {"a cell naming a negative tile", patched(kFirstCell, -2)},
    };
    // Each case loads into a fresh, owned 2 × 2 map with the counter reset to 1. A refused load
    // must keep the owner, the counter and every saved byte.
    for (const Case& c : cases) {
        const auto map = MapWithCells(2, 2, 8, {{1, 1}});
        map->SetOwner(map.get());
        TileMap::ResetSerialNumbers();
        const Bytes before = CollisionTest::SavedBytes(*map);
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        EXPECT_FALSE(map->Load(&in)) << c.name;
        EXPECT_EQ(map->GetOwner(), map.get()) << c.name;
        EXPECT_EQ(TileMap::GetNextSerialNumber(), 1) << c.name;
        EXPECT_EQ(CollisionTest::SavedBytes(*map), before) << c.name;
    }
    // Every shorter prefix of a good save, down to no bytes at all, must be refused.
    for (std::size_t size = 0; size < saved.size(); ++size) {
        Core::MemoryFile in = CollisionTest::StreamOf(CollisionTest::Truncated(saved, size));
        TileMap map;
        if (map.Load(&in)) FAIL() << "prefix of " << size << " bytes";
    }
}

TEST_F(TileMapTest, CellIdsAlongTheSidesAndNextToTheHotSpotsOfAnObject) {
    // Rectangle 0..40 x 0..40 and hot spots at two corners.
    CollisionTest::ActorBuilder builder;
    Collision2D::CollisionFrame& frame = builder.Animation().Frame(QorRect(40, 0, 40, 0));
    frame.AddHotSpot(Point2D(0, 0), false);
    frame.AddHotSpot(Point2D(40, 40), false);
    const CollisionTest::OwnedActor actor = builder.Build();
    DynamicObject object;
    object.AddCollisionData(actor.get(), 0, 0);
    // The 40 × 40 rectangle at (40, 40) spans 40..80, and 40 / 32 and 80 / 32 give cells 1 and 2.
    object.SetOldPosition(Point2D(40, 40));  // cells 1..2 both ways
    object.SetPosition(Point2D(40, 40));
    object.PrepareFrame();

    const auto map = MapWithCells(5, 5, 32, {{1, 2}, {2, 2}, {2, 1}, {0, 0}, {3, 3}, {4, 4}});
    map->SetCellTile(2, 2, 1);  // the shared corner shows id 7
    struct Case {
        int direction;
        std::vector<std::uint8_t> ids;
    };
    const Case cases[] = {
        {1, {9, 7}},    {2, {9}},       {3, {9}},    {4, {9, 7}}, {5, {9, 7, 9, 7}},
        {6, {9, 9, 7}}, {7, {9, 7, 9}}, {8, {9, 9}}, {0, {}},
    };
    // The rectangle query replaces the list, so the 123 put in first never survives; direction 0
    // gives an empty list.
    for (const Case& c : cases) {
        std::vector<std::uint8_t> ids = {123};
        map->GetCollidedCellsIDWithBoundingRectangle(object, c.direction, ids);
        EXPECT_EQ(ids, c.ids) << c.direction;
    }

    // Hot spots at (40, 40) in cell (1, 1) and (80, 80) in cell (2, 2).
    std::vector<std::uint8_t> ids = {123};
    map->GetCollidedCellsIDWithHotSpots(object, 8, ids);  // (0, 0); (1, 1) is unused
    EXPECT_EQ(ids, (std::vector<std::uint8_t>{123, 9}));
    map->GetCollidedCellsIDWithHotSpots(object, 5, ids);  // (2, 2) shows tile 1, (3, 3) tile 0
    // Unlike the rectangle query, the hot-spot query appends to the list, keeping 123 and the ids
    // found by the earlier call.
    EXPECT_EQ(ids, (std::vector<std::uint8_t>{123, 9, 7, 9}));
}

} // namespace
