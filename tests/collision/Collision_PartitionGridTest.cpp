/*
 * Checks a partition grid that splits a rectangle of the layer into square cells, each holding id
 * lists for static circles, static line segments and dynamic objects. Build sets the origin, sizes
 * and cell counts, and the insert calls then file ids by cell. Points, rectangles and circles are
 * clamped into the border cells, while segments enter only the cells they really cross. The tests
 * also cover list growth, Release and rebuilding, refusal of bad sizes, and a save format that
 * must load back byte for byte and must refuse corrupt or short streams without touching the grid.
 */
#include "Collision_PartitionGrid.h"

#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <utility>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;
using Math::Circle2D;
using Math::LineSegment2D;
using Math::Point2D;

using Cells = std::set<std::pair<int, int>>;

// Origin (0, 0), cells of 100, 10 columns and 8 rows.
PartitionGrid TenByEight() {
    // Build takes the origin, width and height, then rows before columns, then the cell size; a
    // true return means the cells exist.
    PartitionGrid grid;
    EXPECT_TRUE(grid.Build(Point2D(0, 0), 1000, 800, 8, 10, 100));
    return grid;
}

// The layer's default partition: 6 columns and 4 rows of 100 over 640 x 480.
PartitionGrid LayerDefault() {
    PartitionGrid grid;
    // The cells cover only 600 by 400 of the 640 x 480 layer, so the strip beyond them is clamped
    // into the last column and row, as the (639, 300) case below shows.
    EXPECT_TRUE(grid.Build(Point2D(0, 0), 640, 480, 4, 6, 100));
    return grid;
}

// The cells whose list (of `list`(column, row)) holds the slot.
template <typename ListOf>
Cells CellsHolding(const PartitionGrid& grid, std::int32_t slot, ListOf list) {
    // Scans every column and row, so the result is exact: a cell the slot wrongly enters shows up
    // just as surely as one it misses.
    Cells found;
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            if (list(column, row).Contains(slot)) found.insert({column, row});
        }
    }
    return found;
}

// Overload for the two static lists, picked by a member pointer such as &PartitionCell::circleIds.
Cells CellsHolding(const PartitionGrid& grid, std::int32_t slot, PartitionIdList PartitionCell::*list) {
    return CellsHolding(grid, slot, [&](int column, int row) -> const PartitionIdList& {
        return grid.GetCell(column, row).*list;
    });
}

// Dynamic ids are reached through DynamicIds rather than through a cell member, so they need their
// own accessor.
Cells CellsHoldingDynamic(const PartitionGrid& grid, std::int32_t slot) {
    return CellsHolding(grid, slot, [&](int column, int row) -> const PartitionIdList& {
        return grid.DynamicIds(column, row);
    });
}

TEST(PartitionGrid, PointsAreClampedIntoTheBorderCells) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    struct Case {
        bool layerDefault;
        float x, y;
        int column, row;
    };
    // With cells of 100, x 100 lands exactly in column 1 while 99.9 stays in column 0.
    // Out-of-range and NaN coordinates clamp: 5000 gives the last column 9 and row 7, and NaN
    // gives (0, 0). On the 6 x 4 grid, x 639 divides to 6 and clamps to 5, and y 480 divides to 4
    // and clamps to 3.
    const Case cases[] = {
        {false, 100, 0, 1, 0},     {false, 99.9f, 199.9f, 0, 1}, {false, -30, -250, 0, 0},
        {false, 5000, 5000, 9, 7}, {false, -huge, huge, 0, 7},   {false, nan, nan, 0, 0},
        {true, 500, 299, 5, 2},    {true, 639, 300, 5, 3},       {true, 2000, 480, 5, 3},
    };
    const PartitionGrid large = TenByEight();
    const PartitionGrid small = LayerDefault();
    for (const Case& c : cases) {
        // Seeded with -1 so that a call leaving them unwritten would fail.
        int column = -1;
        int row = -1;
        (c.layerDefault ? small : large).GetCellOf(c.x, c.y, column, row);
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }

    // An offset origin moves every cell with it.
    PartitionGrid shifted;
    shifted.Build(Point2D(-1000, 50), 500, 500, 5, 5, 100);
    int column = 0;
    int row = 0;
    // Relative to the origin this point is (250, 210), which divides by 100 to cell (2, 2).
    shifted.GetCellOf(-750, 260, column, row);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 2);
}

TEST(PartitionGrid, DynamicRectanglesCoverTheirCellRangeClampedIntoTheGrid) {
    struct Case {
        const char* name;
        QorRect rect;  // top, left, right, bottom
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // With cells of 100, "over a corner" spans 50 to 150 on both axes, so columns 0 to 1 and rows
    // 0 to 1. A right edge of exactly 100 already takes column 1. The huge rectangle keeps rows 1
    // to 2 from y 120 to 250, while its columns clamp to 0 to 9.
    const Case cases[] = {
        {"inside one cell", QorRect(80, 10, 90, 20), 0, 0, 0, 0},
        {"over a corner", QorRect(150, 50, 150, 50), 0, 1, 0, 1},
        {"right edge on a column border", QorRect(50, 10, 100, 10), 0, 1, 0, 0},
        {"partly left of and below the grid", QorRect(50, -300, 50, -50), 0, 0, 0, 0},
        {"wholly above and right of the grid", QorRect(5000, 2000, 3000, 1000), 9, 9, 7, 7},
        {"wider than the grid", QorRect(250, -1e9f, 1e9f, 120), 0, 9, 1, 2},
    };
    for (const Case& c : cases) {
        PartitionGrid grid = TenByEight();
        // Filled with firstColumn, lastColumn, firstRow and lastRow, in that order.
        int range[4] = {-1, -1, -1, -1};
        grid.InsertDynamicRectangle(c.rect, 3, range[0], range[1], range[2], range[3]);
        EXPECT_EQ(range[0], c.firstColumn) << c.name;
        EXPECT_EQ(range[1], c.lastColumn) << c.name;
        EXPECT_EQ(range[2], c.firstRow) << c.name;
        EXPECT_EQ(range[3], c.lastRow) << c.name;
        // The dynamic list must hold the slot in every cell of the range and in no other cell.
        Cells expected;
        for (int column = c.firstColumn; column <= c.lastColumn; ++column) {
            for (int row = c.firstRow; row <= c.lastRow; ++row) expected.insert({column, row});
        }
        EXPECT_EQ(CellsHoldingDynamic(grid, 3), expected) << c.name;
    }
}

TEST(PartitionGrid, StaticCirclesEnterTheCellsTheirOutlinePasses) {
    struct Case {
        const char* name;
        Circle2D circle;
        Cells cells;
    };
    // A circle enters the cells its outline crosses, not a cell lying wholly inside it. The ring
    // of radius 140 about (150, 150) spans 10 to 290 on both axes and covers the middle cell (1,
    // 1), yet leaves it out. Unlike a segment, a circle off the grid is clamped into a border
    // cell.
    const Case cases[] = {
        {"inside one cell", Circle2D(Point2D(50, 50), 10), {{0, 0}}},
        {"around a corner", Circle2D(Point2D(100, 100), 10), {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"left of the grid, clamped", Circle2D(Point2D(-400, 10), 10), {{0, 0}}},
        {"a ring around an inner cell",
         Circle2D(Point2D(150, 150), 140),
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        PartitionGrid grid = TenByEight();
        grid.InsertCircle(c.circle, 4);
        EXPECT_EQ(CellsHolding(grid, 4, &PartitionCell::circleIds), c.cells) << c.name;
    }
}

TEST(PartitionGrid, StaticSegmentsEnterTheCellsTheyTouch) {
    struct Case {
        const char* name;
        LineSegment2D segment;
        Cells cells;
    };
    // A line exactly on a border goes to the cell above it or to its right: y 100 gives row 1 and
    // x 300 gives column 3. The diagonal climbs 1 in 2, meeting x 100 at y 75, y 100 at x 150 and
    // x 200 at y 125. So it passes (0, 0), (1, 0), (1, 1) and (2, 1) and skips (0, 1) and (2, 0).
    // Segments wholly outside the 1000 x 800 grid enter no cell.
    const Case cases[] = {
        {"across a row", LineSegment2D(Point2D(10, 50), Point2D(250, 50)), {{0, 0}, {1, 0}, {2, 0}}},
        {"along a row border", LineSegment2D(Point2D(0, 100), Point2D(200, 100)), {{0, 1}, {1, 1}, {2, 1}}},
        {"backwards along a column border", LineSegment2D(Point2D(300, 250), Point2D(300, 50)),
         {{3, 0}, {3, 1}, {3, 2}}},
        {"a diagonal skips the cells it misses", LineSegment2D(Point2D(50, 50), Point2D(250, 150)),
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        {"wholly left of the grid", LineSegment2D(Point2D(-500, 10), Point2D(-300, 10)), {}},
        {"wholly above the grid", LineSegment2D(Point2D(10, 900), Point2D(300, 950)), {}},
        {"from outside into the grid", LineSegment2D(Point2D(-50, 50), Point2D(150, 50)), {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        PartitionGrid grid = TenByEight();
        grid.InsertLineSegment(c.segment, 9);
        EXPECT_EQ(CellsHolding(grid, 9, &PartitionCell::lineSegmentIds), c.cells) << c.name;
    }
}

TEST(PartitionGrid, ListsGrowByTenAndStaticListsIgnoreRepeats) {
    PartitionGrid grid = TenByEight();
    // Adding the same circle id twice to one cell leaves one entry, and a fresh list starts with
    // room for 10.
    grid.AddCircleId(1, 1, 5);
    grid.AddCircleId(1, 1, 5);
    // The out-of-range column and row are clamped, so this call and the next hit the same cell and
    // the repeat is dropped.
    grid.AddLineSegmentId(50, -3, 6);  // clamped into (9, 0)
    grid.AddLineSegmentId(9, 0, 6);
    EXPECT_EQ(grid.GetCell(1, 1).circleIds.Count(), 1);
    EXPECT_EQ(grid.GetCell(1, 1).circleIds.capacity, 10);
    EXPECT_EQ(grid.GetCell(9, 0).lineSegmentIds.Count(), 1);

    // Eleven ids pass the first 10 slots, so the capacity grows by ten to 20.
    for (int slot = 1; slot <= 11; ++slot) grid.AddDynamicId(2, 3, slot);
    EXPECT_EQ(grid.DynamicIds(2, 3).Count(), 11);
    EXPECT_EQ(grid.DynamicIds(2, 3).capacity, 20);
    // Clearing empties the dynamic lists but keeps their storage, and it leaves the static lists
    // alone.
    grid.ClearAllDynamicIds();
    EXPECT_EQ(grid.DynamicIds(2, 3).Count(), 0);
    EXPECT_EQ(grid.DynamicIds(2, 3).capacity, 20) << "kept for the next frame";
    EXPECT_EQ(grid.GetCell(1, 1).circleIds.Count(), 1) << "static lists stay";
}

TEST(PartitionGrid, CellEdgesRunAroundTheCellInGridCoordinates) {
    PartitionGrid grid;
    // The origin at (-500, -500) does not shift the edges, which stay in grid coordinates: cell
    // (1, 2) spans x 100 to 200 and y 200 to 300. With y upwards the edges run clockwise: the top
    // edge left to right, the right edge down, the bottom edge right to left, and the left edge
    // up.
    grid.Build(Point2D(-500, -500), 300, 300, 3, 3, 100);
    const PartitionCell& cell = grid.GetCell(1, 2);
    EXPECT_EQ(cell.topEdge.pointA, Point2D(100, 300));
    EXPECT_EQ(cell.topEdge.pointB, Point2D(200, 300));
    EXPECT_EQ(cell.leftEdge.pointA, Point2D(100, 200));
    EXPECT_EQ(cell.leftEdge.pointB, Point2D(100, 300));
    EXPECT_EQ(cell.rightEdge.pointA, Point2D(200, 300));
    EXPECT_EQ(cell.rightEdge.pointB, Point2D(200, 200));
    EXPECT_EQ(cell.bottomEdge.pointA, Point2D(200, 200));
    EXPECT_EQ(cell.bottomEdge.pointB, Point2D(100, 200));
}

TEST(PartitionGrid, ReleaseKeepsTheSizesAndBuildStartsEmpty) {
    PartitionGrid grid = TenByEight();
    grid.InsertCircle(Circle2D(Point2D(50, 50), 10), 1);
    // Release drops the cells but keeps the columns, rows and cell size the grid had.
    grid.Release();
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.columns, 10);
    EXPECT_EQ(grid.rows, 8);
    EXPECT_EQ(grid.cellSize, 100.0f);

    // A fresh Build starts with empty lists, so the circle inserted before Release is gone.
    ASSERT_TRUE(grid.Build(Point2D(0, 0), 1000, 800, 8, 10, 100));
    EXPECT_TRUE(CellsHolding(grid, 1, &PartitionCell::circleIds).empty());

    // A grid that cannot have cells takes no static entries and answers (0, 0).
    for (const int size : {0, -1}) {
        PartitionGrid empty;
        // Zero or negative rows, or a zero or negative cell size, make Build fail and leave no
        // cells.
        EXPECT_FALSE(empty.Build(Point2D(0, 0), 100, 100, size, 3, 50));
        EXPECT_FALSE(empty.Build(Point2D(0, 0), 100, 100, 3, 3, size));
        EXPECT_FALSE(empty.HasCells());
        // Inserts into a grid with no cells are accepted and file nothing. The rectangle range
        // still reports a last column and last row of 0.
        empty.InsertCircle(Circle2D(Point2D(10, 10), 5), 1);
        empty.InsertLineSegment(LineSegment2D(Point2D(0, 0), Point2D(10, 10)), 1);
        int range[4] = {-1, -1, -1, -1};
        empty.InsertDynamicRectangle(QorRect(200, 0, 200, 0), 1, range[0], range[1], range[2], range[3]);
        EXPECT_EQ(range[1], 0);
        EXPECT_EQ(range[3], 0);
        int column = -1;
        int row = -1;
        empty.GetCellOf(70, 70, column, row);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(row, 0);
    }
}

TEST(PartitionGrid, BuildRefusesMoreCellsThanTheBoundAndKeepsTheGrid) {
    // The last multiplies to 131073 cells in 32 bits.
    const int sizes[][2] = {{1025, 1024}, {2147483647, 2147483647}, {65537, 65537}};
    for (const auto& size : sizes) {
        PartitionGrid grid = TenByEight();
        // A refused Build must leave the old grid whole: its 80 cells, its 8 rows and its origin
        // (0, 0), not the (5, 5) passed in.
        EXPECT_FALSE(grid.Build(Point2D(5, 5), 100, 100, size[0], size[1], 100)) << size[0] << " x " << size[1];
        EXPECT_EQ(grid.cells.size(), 80u);
        EXPECT_EQ(grid.rows, 8);
        EXPECT_EQ(grid.origin, Point2D(0, 0));
    }
}

// A grid with entries in all three kinds of list.
PartitionGrid FilledGrid() {
    PartitionGrid grid;
    // Origin (-20, 30), with 2 rows and 3 columns of 100, gives 6 cells. The segment at y 40 sits
    // 10 above the origin and runs through row 0 of all three columns. The twelve dynamic ids in
    // (2, 1) grow that list's capacity to 20.
    grid.Build(Point2D(-20, 30), 250, 150, 2, 3, 100);
    grid.InsertCircle(Circle2D(Point2D(80, 130), 30), 2);
    grid.InsertLineSegment(LineSegment2D(Point2D(-20, 40), Point2D(260, 40)), 7);
    for (int slot = 1; slot <= 12; ++slot) grid.AddDynamicId(2, 1, slot);
    return grid;
}

TEST(PartitionGrid, SaveThenLoadRestoresEveryCell) {
    const Bytes saved = CollisionTest::SavedBytes(FilledGrid());
    // Origin, five sizes, then 6 cells of at least 88 bytes.
    EXPECT_GE(saved.size(), 8u + 20u + 6u * 88u);

    // Load must consume exactly the saved bytes, and saving the loaded grid must give the same
    // bytes, so no field can be lost or reordered.
    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    PartitionGrid loaded;
    ASSERT_TRUE(loaded.Load(&in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(CollisionTest::SavedBytes(loaded), saved);
    EXPECT_EQ(loaded.origin, Point2D(-20, 30));
    // The saved capacity of 20 is restored, so a 13th id fits alongside the twelve loaded ones.
    EXPECT_EQ(loaded.DynamicIds(2, 1).capacity, 20);
    EXPECT_EQ(CellsHolding(loaded, 7, &PartitionCell::lineSegmentIds), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    // A loaded list goes on growing from its saved capacity.
    loaded.AddDynamicId(2, 1, 13);
    EXPECT_EQ(loaded.DynamicIds(2, 1).Count(), 13);
}

TEST(PartitionGrid, CorruptSavedGridsAreRefusedAndChangeNothing) {
    const Bytes saved = CollisionTest::SavedBytes(FilledGrid());
    // Copies the saved bytes and overwrites the four at the offset with the value, in the
    // machine's own byte order.
    const auto patched = [&](std::size_t offset, std::int32_t value) {
        Bytes bytes = saved;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    // Offsets: rows 16, columns 20, the first cell's dynamic capacity 28 and count 32.
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Rows and columns whose cells, at 88 bytes each, wrap 64 bits to 56 bytes.
    Bytes wrapping = patched(16, 1678548883);
    const std::int32_t wrappingColumns = 249765847;
    std::memcpy(&wrapping[20], &wrappingColumns, 4);
    // 0x40000000 columns need far more bytes than the stream holds. A count above capacity, a
    // negative count and a capacity past the bound are each refused on their own.
    const Case cases[] = {
        {"negative rows", patched(16, -1)},
        {"cells past the bound whose bytes wrap", wrapping},
        {"more cells than bytes", patched(20, 0x40000000)},
        {"count above capacity", patched(32, 11)},
        {"negative count", patched(32, -2)},
        {"capacity past the bound", patched(28, 0x7FFFFFFF)},
    };
    const PartitionGrid before = TenByEight();
    for (const Case& c : cases) {
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        PartitionGrid grid = TenByEight();
        // Each grid starts as a built 10 x 8 grid, and after the refused Load it must save the
        // same bytes as an untouched one. So Load may change the grid only once all of its input
        // has passed.
        EXPECT_FALSE(grid.Load(&in)) << c.name;
        EXPECT_EQ(CollisionTest::SavedBytes(grid), CollisionTest::SavedBytes(before)) << c.name;
    }
    // Every strict prefix, from empty up to one byte short, must be refused.
    for (std::size_t size = 0; size < saved.size(); ++size) {
        Core::MemoryFile in = CollisionTest::StreamOf(CollisionTest::Truncated(saved, size));
        PartitionGrid grid;
        if (grid.Load(&in)) FAIL() << "prefix of " << size << " bytes";
    }
}

} // namespace
