// The engine facade: ids in and out, partitions, Clear, and the saved engine.

#include "Collision_Engine.h"

#include "CollisionTestScene.h"
#include "Core_File.h"

#include <gtest/gtest.h>

namespace {

using namespace Collision2D;
using CollisionTest::EngineScene;
using Math::Point2D;

// Every query on these ids must answer null, false or an empty rectangle, and every setter and the
// remove must leave the scene as it was; the last two checks confirm this on the one real object.
TEST(CollisionEngineIds, IdsNamingNoObjectAreIgnored) {
    EngineScene s;
    const CollisionId object = s.AddObject(Point2D(10, 10), true);
    const CollisionId unknown[] = {
        0,
        DynamicObjectBase,                             // slot 0
        object + 1,                                    // a slot never used
        object | (7u << 24),                           // a layer that does not exist
        StaticCircleBase + 1,                          // a static never added
        Unused4Base + 3,                               // a kind without a class
    };
    for (const CollisionId id : unknown) {
        EXPECT_EQ(s.engine.GetCollisionObject(id), nullptr) << id;
        EXPECT_EQ(s.engine.GetCollisionResults(id), nullptr) << id;
        EXPECT_FALSE(s.engine.ObjectInCollision(id)) << id;
        s.engine.SetObjectPosition(id, Point2D(1, 1));
        s.engine.SetObjectBoundingRectangle(id, QorRect(1, 2, 3, 4));
        s.engine.RemoveCollisionObject(id);
        EXPECT_EQ(s.engine.GetObjectBoundingRectangle(id), QorRect()) << id;
        // Cloning fails with 0 for every id in the list except the last, which the test expects
        // back unchanged.
        EXPECT_EQ(s.engine.CloneCollisionObject(id, Point2D(), nullptr), id == Unused4Base + 3 ? id : 0u) << id;
    }
    // Zero names no object, so the z-group change reports 0 rather than an id.
    EXPECT_EQ(s.engine.SetObjectZCollision(0, 3), 0u);
    EXPECT_EQ(s.Object(object).position.x, 10.0f);
    EXPECT_NE(s.engine.GetCollisionObject(object), nullptr);
}

TEST(CollisionEngineIds, ZGroupChangeKeepsTheId) {
    EngineScene s;
    const CollisionId id = s.AddObject(Point2D(10, 10), true);
    // The object starts in z group 4 so that the change is visible; a request for 255 is expected
    // to be stored as 254.
    s.Object(id).SetZCollision(4);
    EXPECT_EQ(s.engine.SetObjectZCollision(id, 255), id);
    EXPECT_EQ(s.Object(id).GetZCollision(), 254);
    // The id returned is the same one, because bits 16 to 23 of a dynamic id carry no z group.
    EXPECT_EQ((id >> 16) & 0xFFu, 0u);
}

TEST(CollisionEngineIds, AddToMissingLayerTakesNoOwnership) {
    EngineScene s;
    StaticCollisionCircle circle;  // would be freed twice if the engine took it
    // Layer 1 is missing from the scene, so the add fails with 0, and the engine must leave the
    // stack object alone.
    EXPECT_EQ(s.engine.AddCollisionObject(&circle, 1, Point2D()), 0u);
}

TEST(CollisionEngineIds, CloneCopiesIntoTheNextSlot) {
    EngineScene s;
    const CollisionId a = s.AddObject(Point2D(10, 10), true);
    int owner = 0;
    // The original sits in slot 1, so the copy lands in slot 2. It takes the owner pointer given
    // here and the new position, not the original's (10, 10).
    const CollisionId copy = s.engine.CloneCollisionObject(a, Point2D(40, 40), &owner);
    EXPECT_EQ(copy & MaximumIndex, DynamicObjectBase + 2);
    EXPECT_EQ(s.Object(copy).GetOwner(), &owner);
    EXPECT_EQ(s.Object(copy).position.x, 40.0f);
    const CollisionId circle = s.AddCircle(Point2D(5, 5), 2.0f);
    // Statics follow the same rule within their own kind: the first circle is slot 1 and its clone
    // is slot 2.
    EXPECT_EQ(s.engine.CloneCollisionObject(circle, Point2D(), nullptr) & MaximumIndex, StaticCircleBase + 2);
}

TEST(CollisionEnginePartition, CellSizeAndGridDimensions) {
    struct Case {
        int cellSize, width, height;
        float expectedCell;
        int columns, rows;
    };
    // A requested cell of 30 is raised to 50. Columns are width / cell + 1 and rows are height /
    // cell + 1, so 1000 x 700 gives 21 x 15 at 50 and 11 x 8 at 100.
    const Case cases[] = {{30, 1000, 700, 50.0f, 21, 15}, {100, 1000, 700, 100.0f, 11, 8}};
    for (const Case& c : cases) {
        EngineScene s;
        s.engine.SetLayerPartition(0, Point2D(-10, -10), c.width, c.height, c.cellSize);
        s.engine.SetLayerPartition(5, Point2D(), 10, 10, 100);  // no such layer: ignored
        const PartitionGrid& grid = s.engine.GetLayer(0)->GetGrid();
        EXPECT_EQ(grid.cellSize, c.expectedCell);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        // The origin is stored as given, here (-10, -10).
        EXPECT_EQ(grid.origin.x, -10.0f);
    }
}

// Sizes from outside are held to the grid bound before anything is allocated: a refused
// partition leaves the layer's grid as it was.
TEST(CollisionEnginePartition, SizesPastTheCellBoundOrNegativeAreRefused) {
    struct Case {
        int width, height, cellSize;
        bool valid;
        const char* what;
    };
    const Case cases[] = {
        {102300, 102300, 100, true, "1024 x 1024 cells: the bound"},
        {102400, 102300, 100, false, "1025 x 1024 cells"},
        {0, 0, 100, true, "zero sizes: one cell"},
        {1000, 700, 0, true, "zero cell size: raised to 50"},
        {-1, 700, 100, false, "negative width"},
        {1000, -700, 100, false, "negative height"},
        {2147483647, 2147483647, 100, false, "huge"},
        {2147483647, 2147483647, -5, false, "huge with a cell size raised to 50"},
        {3276800, 3276800, 50, false, "65537 x 65537 cells: 131073 in 32 bits"},
        {3276750, 3276750, 50, false, "65536 x 65536 cells: 0 in 32 bits"},
    };
    for (const Case& c : cases) {
        // By the +1 rule, 102300 / 100 = 1023, plus one gives 1024 columns, the largest allowed,
        // while 102400 gives 1025. The last two cases wrap to small products in 32 bits, so a
        // check on the wrapped cell count alone would pass them; they must still be refused.
        EXPECT_EQ(CollisionEngine::IsPartitionValid(c.width, c.height, c.cellSize), c.valid) << c.what;
        if (c.valid) continue;
        EngineScene s;
        // A known grid of 11 x 8 = 88 cells is set first, so that a refused call can be seen to
        // change nothing, origin included.
        ASSERT_TRUE(s.engine.SetLayerPartition(0, Point2D(-10, -10), 1000, 700, 100));
        EXPECT_FALSE(s.engine.SetLayerPartition(0, Point2D(5, 5), c.width, c.height, c.cellSize)) << c.what;
        const PartitionGrid& grid = s.engine.GetLayer(0)->GetGrid();
        EXPECT_EQ(grid.columns, 11) << c.what;
        EXPECT_EQ(grid.rows, 8) << c.what;
        EXPECT_EQ(grid.cells.size(), 88u) << c.what;
        EXPECT_EQ(grid.origin.x, -10.0f) << c.what;
    }
}

TEST(CollisionEngineLifecycle, ClearRestartsLayersAndSerials) {
    CollisionEngine engine;
    engine.AddLayer();
    engine.AddLayer();
    auto* circle = CORE_NEW StaticCollisionCircle;
    // The engine is given a heap circle in the second layer; Clear is expected to release it
    // together with both layers.
    engine.AddCollisionObject(circle, 1, Point2D());
    engine.Clear();
    EXPECT_EQ(engine.GetLayerCount(), 0u);
    EXPECT_EQ(engine.AddLayer(), 0);
    EXPECT_EQ(engine.GetLayer(0)->GetLayerId(), 0);
    StaticCollisionCircle next;
    // Clear also restarts the serial count shared by statics, so the next circle made, even one
    // outside any engine, is numbered 1.
    EXPECT_EQ(next.GetSerialNumber(), 1);
    // Releases the layer added after the first Clear.
    engine.Clear();
}

TEST(CollisionEngineLifecycle, SaveAndLoadKeepIdsAndGrid) {
    EngineScene s;
    s.engine.SetLayerPartition(0, Point2D(), 500, 500, 50);
    const CollisionId a = s.AddObject(Point2D(10, 10), true);
    const CollisionId b = s.AddObject(Point2D(20, 10), true);
    // Removing a puts slot 1 on the free list while b stays in slot 2; both facts must survive the
    // round trip.
    s.engine.RemoveCollisionObject(a);
    const CollisionId segment = s.AddSegment(Point2D(0, 0), Point2D(120, 0), 5);
    Core::MemoryFile file;
    ASSERT_TRUE(s.engine.Save(&file));

    // Loading appends after layers already present.
    CollisionEngine loaded;
    loaded.AddLayer();
    loaded.AddLayer();
    // The saved layer becomes index 2, behind the two empty ones. Scene ids are therefore reached
    // by rewriting their top byte to 2, which the lambda below does.
    ASSERT_TRUE(loaded.Load(&file));
    ASSERT_EQ(loaded.GetLayerCount(), 3u);
    const CollisionLayer& layer = *loaded.GetLayer(2);
    // The free list {1} and the slot counter of 3 come back as saved, so a's old id stays empty
    // and b keeps slot 2.
    EXPECT_EQ(layer.GetFreeDynamicObjects(), std::vector<std::int32_t>{1});
    EXPECT_EQ(layer.GetDynamicObjectsNumber(), 3);
    const auto id = [](CollisionId i) { return (i & 0x00FFFFFFu) | (2u << 24); };
    EXPECT_EQ(loaded.GetDynamicObject(id(a)), nullptr);
    ASSERT_NE(loaded.GetDynamicObject(id(b)), nullptr);
    EXPECT_EQ(loaded.GetDynamicObject(id(b))->layerSlot, 2);
    ASSERT_NE(loaded.GetCollisionObject(id(segment)), nullptr);
    const PartitionGrid& original = s.engine.GetLayer(0)->GetGrid();
    const PartitionGrid& copy = layer.GetGrid();
    // The segment was registered in each grid cell it covers; the loaded grid must list the same
    // segment ids in every cell, in the same order.
    ASSERT_EQ(copy.cells.size(), original.cells.size());
    for (std::size_t i = 0; i < copy.cells.size(); ++i) {
        EXPECT_EQ(copy.cells[i].lineSegmentIds.ids, original.cells[i].lineSegmentIds.ids) << i;
    }
    // This engine is not inside a scene, so what Load made is cleared before it goes out of scope.
    loaded.Clear();
}

TEST(CollisionEngineLifecycle, CutOrCorruptSaveIsRefusedAndLosesNothing) {
    EngineScene s;
    s.AddObject(Point2D(10, 10), true);
    s.AddCircle(Point2D(5, 5), 1.0f);
    Core::MemoryFile file;
    ASSERT_TRUE(s.engine.Save(&file));
    // The saved bytes are copied so that each cut and the corrupt variant start from the same
    // image.
    const std::vector<char> bytes = file.GetBuffer().bytes;
    // Cut short at several places, and with a slot counter beyond the capacity.
    for (const std::size_t keep : {std::size_t{2}, std::size_t{30}, bytes.size() / 2, bytes.size() - 1}) {
        Core::MemoryFile cut(bytes.data(), static_cast<int>(keep));
        CollisionEngine engine;
        engine.AddLayer();
        // A refused load must leave no half-read layer behind: the one layer added beforehand is
        // still the only one.
        EXPECT_FALSE(engine.Load(&cut)) << keep;
        EXPECT_EQ(engine.GetLayerCount(), 1u);
        engine.Clear();
    }
    std::vector<char> corrupt = bytes;
    // Layer count, four empty free lists, then the dynamic capacity (25) and counter (2).
    const std::size_t counter = 4 + 4 * 4 + 4;
    corrupt[counter] = 60;
    Core::MemoryFile bad(corrupt.data(), static_cast<int>(corrupt.size()));
    CollisionEngine engine;
    EXPECT_FALSE(engine.Load(&bad));
    // Nothing is appended on this failure either, so the engine stays at zero layers.
    EXPECT_EQ(engine.GetLayerCount(), 0u);
    engine.Clear();
}

} // namespace
