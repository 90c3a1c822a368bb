/*
 * Tests how a tile map reports the cells a dynamic object meets, by its bounding rectangle or by
 * its hot spots. Each helper builds an actor with one collision frame, sets the object's old and
 * new pose, prepares the frame and hands the object to the map. The map's check fills the object's
 * current tile map record: new entries for cells entered during the move, with the touching
 * position and normal, and static entries for cells touched at the end pose. Entry reduces both
 * lists to comparable values, and the fixture resets the map serial counter around each test so
 * map serials start at 1.
 */
#include "Collision_TileMap.h"

#include "Collision_DynamicObject.h"
#include "CollisionTestActor.h"
#include "CollisionTestTileMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace Collision2D;
using CollisionTest::ActorBuilder;
using CollisionTest::MapWithCells;
using CollisionTest::OwnedActor;
using Math::Point2D;
using Math::Vector2D;

// A cell entry reduced to what the scenes check.
struct Entry {
    int x, y, side;
    Point2D position;
    // Cells and sides compare exactly, positions within 1e-3, so computed crossings such as 105.6
    // or 88.72727 still match.
    bool operator==(const Entry& o) const {
        return x == o.x && y == o.y && side == o.side && std::fabs(position.x - o.position.x) < 1e-3f &&
               std::fabs(position.y - o.position.y) < 1e-3f;
    }
};
// Lets gtest print a failing vector of entries readably.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "(" << e.x << "," << e.y << " side " << e.side << " at " << e.position.x << "," << e.position.y
               << ")";
}

// Only the first currentNewIdsNumber slots are read; slots past the count are ignored.
std::vector<Entry> NewEntries(const TMAP_C& record) {
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < record.currentNewIdsNumber; ++i) {
        const TMAP_DATA& e = record.newEntries[i];
        entries.push_back({e.cellX, e.cellY, e.collisionSide, e.position});
    }
    return entries;
}

// Static entries carry no position, so each gets a default point, matching the {} written in the
// expected lists.
std::vector<Entry> StaticEntries(const TMAP_C& record) {
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < record.currentStaticIdsNumber; ++i) {
        const TMAP_DATA_BASE& e = record.staticEntries[i];
        entries.push_back({e.cellX, e.cellY, e.collisionSide, Point2D()});
    }
    return entries;
}

// An object of one frame, moved from one pose to another and prepared for the frame.
struct Mover {
    OwnedActor actor;
    std::unique_ptr<DynamicObject> object;

    // The record the map's checks write into, reached through the object's collision results.
    TMAP_C& Record() { return object->collisionResults.CurrentTileMap(); }
};

// Hot spots are added to the frame before the actor is built. Bounding rectangle checking is
// switched on only when no hot spots are given, and PrepareFrame runs after both poses are set.
Mover MakeMover(const QorRect& rect, std::initializer_list<Point2D> hotSpots, Point2D from, Point2D to,
                float fromDegrees = 0, float toDegrees = 0) {
    ActorBuilder builder;
    CollisionFrame& frame = builder.Animation().Frame(rect);
    for (const Point2D& p : hotSpots) frame.AddHotSpot(p, false);
    // The object sits behind a unique_ptr, so its address does not change when the Mover is
    // returned by value.
    Mover mover{builder.Build(), std::make_unique<DynamicObject>()};
    DynamicObject& object = *mover.object;
    object.AddCollisionData(mover.actor.get(), 0, 0);
    object.SetBoundingRectangleCheckingTileMap(hotSpots.size() == 0);
    object.SetOldPosition(from);
    object.SetPosition(to);
    object.SetOldOrientation(fromDegrees);
    object.SetOrientation(toDegrees);
    object.PrepareFrame();
    return mover;
}

Mover RectangleMover(const QorRect& rect, Point2D from, Point2D to) { return MakeMover(rect, {}, from, to); }

Mover HotSpotMover(std::initializer_list<Point2D> hotSpots, Point2D from, Point2D to, float fromDegrees = 0,
                   float toDegrees = 0) {
    // The rectangle is fixed here; with hot spots given, rectangle checking is off.
    return MakeMover(QorRect(1, 0, 1, 0), hotSpots, from, to, fromDegrees, toDegrees);
}

// 8 x 8 cells of 32 with every cell used.
std::unique_ptr<TileMap> FullMap() {
    // No cells are listed at creation; the loop then gives all 64 cells tile 0.
    auto map = MapWithCells(8, 8, 32, {});
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) map->SetCellTile(c, r, 0);
    }
    return map;
}

class TileMapCollisionTest : public ::testing::Test {
protected:
    // Resetting before and after keeps maps from one test from shifting the serials the next test
    // expects.
    void SetUp() override { TileMap::ResetSerialNumbers(); }
    void TearDown() override { TileMap::ResetSerialNumbers(); }
};

TEST_F(TileMapCollisionTest, RectangleMovingRightIntoAWall) {
    // spare takes serial 1, so wall takes 2, which gives the TileMapBase + 2 in the id checked
    // below.
    TileMap spare;  // serial 1: the wall's contact names serial 2
    const auto wall = MapWithCells(8, 8, 32, {{3, 1}, {3, 2}});
    wall->SetZCollision(3);
    wall->SetOwner(wall.get());
    // Rows 1 to 2; the right edge passes from column 2 (x 94) into column 3 (x 99).
    Mover mover = RectangleMover(QorRect(40, 0, 20, 0), Point2D(74, 40), Point2D(79, 40));
    TMAP_C& record = mover.Record();

    wall->CheckCollision(*mover.object, 2);

    const std::vector<Entry> entered = {{3, 1, SideFromLeft, {76, 40}}, {3, 2, SideFromLeft, {76, 40}}};
    EXPECT_EQ(NewEntries(record), entered);
    // Then the top side (the wall's top cell) and the bottom side; the left side touches nothing.
    const std::vector<Entry> touched = {{3, 2, SideFromBelow, {}}, {3, 1, SideFromAbove, {}}};
    EXPECT_EQ(StaticEntries(record), touched);
    // The normal points against the motion, back out of the wall.
    EXPECT_EQ(record.newEntries[0].normal, Vector2D(-1, 0));
    EXPECT_EQ(record.newEntries[0].id, 9);
    EXPECT_EQ(record.newEntries[1].zAngle, 0.0f);
    EXPECT_EQ(record.staticEntries[0].hotSpotIndex, 0);

    // A hit commits the record, so the count of tile maps becomes 1.
    EXPECT_EQ(mover.object->collisionResults.currentTileMapsNumber, 1);
    EXPECT_EQ(record.owner, wall.get());
    // Besides the serial, the id is composed from the layer passed to CheckCollision (2) and the
    // wall's Z group (3).
    EXPECT_EQ(static_cast<CollisionId>(record.id), ComposeCollisionId(TileMapBase + 2, 2, 3));
}

TEST_F(TileMapCollisionTest, RectangleMovingDiagonallyCrossesOnItsOldRowsAndColumns) {
    const auto map = MapWithCells(8, 8, 32, {{3, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    // 20 x 20 from (50, 50) to (80, 80): right edge into column 3, top edge into row 3.
    Mover mover = RectangleMover(QorRect(20, 0, 20, 0), Point2D(50, 50), Point2D(80, 80));
    EXPECT_TRUE(map->CheckBoundingRectangleCollision(*mover.object));
    const std::vector<Entry> entered = {{3, 1, SideFromLeft, {76, 80}},
                                        {3, 2, SideFromLeft, {76, 80}},
                                        {1, 3, SideFromBelow, {80, 76}},
                                        {2, 3, SideFromBelow, {80, 76}}};
    EXPECT_EQ(NewEntries(mover.Record()), entered);
    // The left and bottom sides at the current pose.
    const std::vector<Entry> touched = {{2, 3, SideFromRight, {}}, {3, 2, SideFromAbove, {}}};
    EXPECT_EQ(StaticEntries(mover.Record()), touched);
}

TEST_F(TileMapCollisionTest, RestingRectangleReportsBottomTopLeftAndRightSides) {
    const auto map = MapWithCells(8, 8, 32, {{1, 1}, {2, 2}});
    // Old and new pose are equal, so nothing is entered and only sides touched at the pose are
    // reported.
    Mover mover = RectangleMover(QorRect(40, 0, 40, 0), Point2D(40, 40), Point2D(40, 40));
    EXPECT_TRUE(map->CheckBoundingRectangleCollision(*mover.object));
    EXPECT_TRUE(NewEntries(mover.Record()).empty());
    const std::vector<Entry> touched = {
        {1, 1, SideFromAbove, {}}, {2, 2, SideFromBelow, {}}, {1, 1, SideFromRight, {}}, {2, 2, SideFromLeft, {}}};
    EXPECT_EQ(StaticEntries(mover.Record()), touched);
}

TEST_F(TileMapCollisionTest, OnlyCellsInsideTheGridAreReported) {
    // The map lies at (100, 200); the rectangle reaches from x 50 (a column left of the map)
    // to 120, in row 0.
    const auto map = MapWithCells(4, 4, 32, {{0, 0}, {0, 1}});
    map->SetPosition(Point2D(100, 200));
    // The map's cells start at x 100, so the part of the rectangle left of that lies in no column;
    // of the two used cells only (0, 0) is reported.
    Mover mover = RectangleMover(QorRect(20, 0, 70, 0), Point2D(50, 200), Point2D(50, 200));
    EXPECT_TRUE(map->CheckBoundingRectangleCollision(*mover.object));
    const std::vector<Entry> touched = {{0, 0, SideFromAbove, {}}, {0, 0, SideFromBelow, {}}, {0, 0, SideFromLeft, {}}};
    EXPECT_EQ(StaticEntries(mover.Record()), touched);

    // A map without cells reports nothing, wherever the object is.
    TileMap empty;
    // Neither a map without cells nor a map far from the object reports a collision.
    Mover far = RectangleMover(QorRect(20, 0, 70, 0), Point2D(-1e30f, 0), Point2D(1e30f, 1e30f));
    EXPECT_FALSE(empty.CheckBoundingRectangleCollision(*far.object));
    EXPECT_FALSE(map->CheckBoundingRectangleCollision(*far.object));
}

TEST_F(TileMapCollisionTest, AGridWithoutRowsOrColumnsCollidesWithNothingAndWalksNothing) {
    // One side of the grid empty, the other as long as an int allows: a walk along the long side
    // would visit a billion cells outside the grid, seconds a frame, so 60 frames would not end.
    const auto frame = [](TileMap& map, float speed) {
        // The rectangle spans about 1e9 in both directions; each frame also asks every side and
        // direction directly, and none may add a cell.
        Mover mover = RectangleMover(QorRect(20, -1e9f, 1e9f, -20), Point2D(0, 0), Point2D(speed, speed));
        EXPECT_FALSE(map.CheckBoundingRectangleCollision(*mover.object));
        bool hit = false;
        for (const int side : {SideFromLeft, SideFromRight, SideFromBelow, SideFromAbove}) {
            map.AddSideCells(*mover.object, side, hit);
        }
        EXPECT_FALSE(hit);
        std::vector<std::uint8_t> ids;
        for (int direction = 1; direction <= 8; ++direction) {
            map.GetCollidedCellsIDWithBoundingRectangle(*mover.object, direction, ids);
            EXPECT_TRUE(ids.empty());
        }
        EXPECT_EQ(mover.Record().currentStaticIdsNumber, 0u);
        EXPECT_EQ(mover.Record().currentNewIdsNumber, 0u);
    };
    for (const bool noRows : {true, false}) {
        SCOPED_TRACE(noRows ? "no rows" : "no columns");
        TileMap map;
        map.dimension = 32;
        // 0x7FFFFFFF is the largest int, so the long side cannot be made longer.
        map.numberOfRows = noRows ? 0 : 0x7FFFFFFF;
        map.numberOfColumns = noRows ? 0x7FFFFFFF : 0;
        for (int i = 0; i < 60; ++i) {
            frame(map, 0.0f);
            frame(map, 1e9f);
        }
    }
}

TEST_F(TileMapCollisionTest, HotSpotsOutsideTheGridAreClampedIntoIt) {
    const auto map = MapWithCells(4, 4, 32, {{0, 0}, {3, 3}});
    // Hot spot 1 rests far left of the map (x < -32), hot spot 2 far above and right of it.
    Mover mover =
        HotSpotMover({Point2D(0, 0), Point2D(-150, 0), Point2D(1000, 1000)}, Point2D(50, 10), Point2D(50, 10));
    // With the object at (50, 10), hot spot 0 lies in cell (1, 0), which is empty. Hot spot 1 at x
    // -100 is clamped to column 0, and hot spot 2 at (1050, 1010) to cell (3, 3). So only indices
    // 1 and 2 are recorded.
    EXPECT_TRUE(map->CheckHotSpotsCollision(*mover.object));
    const std::vector<Entry> touched = {{0, 0, SideHotSpotStatic, {}}, {3, 3, SideHotSpotStatic, {}}};
    EXPECT_EQ(StaticEntries(mover.Record()), touched);
    EXPECT_EQ(mover.Record().staticEntries[0].hotSpotIndex, 1);
    EXPECT_EQ(mover.Record().staticEntries[1].hotSpotIndex, 2);

    bool hit = false;
    // Index 3 is past the frame's three hot spots and -1 is below zero; neither adds a cell or
    // sets hit.
    map->AddHotSpotCell(*mover.object, 3, hit);   // past the frame's hot spots
    map->AddHotSpotCell(*mover.object, -1, hit);
    EXPECT_FALSE(hit);
}

TEST_F(TileMapCollisionTest, HotSpotCrossingsGiveTheTouchingPositions) {
    const auto map = FullMap();
    struct Case {
        const char* name;
        Point2D from, to;
        std::vector<Entry> entered;
        Vector2D firstNormal;
    };
    // For a two-border case, take the one from (80, 80) to (112, 100). It reaches x 96 halfway, at
    // y 90, entering (3, 2) from the left, and reaches y 96 at 0.8 of the way, at x 80 + 0.8 * 32
    // = 105.6, entering (3, 3) from below. A path through (96, 96) itself gives one diagonal entry
    // instead.
    const Case cases[] = {
        {"straight right", {80, 40}, {100, 40}, {{3, 1, SideFromLeft, {96, 40}}}, {-1, 0}},
        {"straight down", {40, 100}, {40, 90}, {{1, 2, SideFromAbove, {40, 96}}}, {0, 1}},
        {"up and right through the corner", {80, 80}, {112, 112}, {{3, 3, SideUpRight, {96, 96}}}, {-1, -1}},
        {"up and left through the corner", {112, 80}, {80, 112}, {{2, 3, SideUpLeft, {96, 96}}}, {1, -1}},
        {"up and right, column border first",
         {80, 80},
         {112, 100},
         {{3, 2, SideFromLeft, {96, 90}}, {3, 3, SideFromBelow, {105.6f, 96}}},
         {-1, 0}},
        {"up and right, row border first",
         {80, 80},
         {100, 112},
         {{2, 3, SideFromBelow, {90, 96}}, {3, 3, SideFromLeft, {96, 105.6f}}},
         {0, -1}},
        {"down and left, column border first",
         {112, 112},
         {80, 90},
         {{2, 3, SideFromRight, {96, 101}}, {2, 2, SideFromAbove, {88.72727f, 96}}},
         {1, 0}},
    };
    for (const Case& c : cases) {
        // The hot spot sits at the object's position; the object keeps an orientation of 30.
        Mover mover = HotSpotMover({Point2D(0, 0)}, c.from, c.to, 30, 30);
        map->CheckCollision(*mover.object, 0);
        const TMAP_C& record = mover.object->collisionResults.tileMaps[0];
        EXPECT_EQ(NewEntries(record), c.entered) << c.name;
        EXPECT_TRUE(StaticEntries(record).empty()) << c.name;
        EXPECT_EQ(record.newEntries[0].normal, c.firstNormal) << c.name;
        EXPECT_EQ(record.newEntries[0].zAngle, 30.0f) << c.name;
        EXPECT_EQ(record.newEntries[0].hotSpotIndex, 0) << c.name;
    }
}

TEST_F(TileMapCollisionTest, HotSpotsMovedByTurningGetFinitePositions) {
    const auto map = FullMap();
    struct Case {
        const char* name;
        Point2D from, to;
        Point2D hotSpot;
        std::vector<Entry> entered;
    };
    const Case cases[] = {
        // The hot spot (30, 0) turns by 90 degrees: from (130, y) to (100, y + 30).
        {"moving straight up",
         {100, 50},
         {100, 80},
         {30, 0},
         {{3, 1, SideFromRight, {128, 80}}, {3, 3, SideFromBelow, {100, 66}}}},
        {"turning in place", {100, 80}, {100, 80}, {30, 0}, {{3, 3, SideUpLeft, {128, 66}}}},
        // The hot spot (20, -20) turns to (20, 20).
        {"moving straight right",
         {50, 100},
         {80, 100},
         {20, -20},
         {{2, 3, SideFromBelow, {80, 76}}, {3, 3, SideFromLeft, {76, 100}}}},
    };
    for (const Case& c : cases) {
        // The orientation turns from 0 to 90 during the move, so each hot spot's world position
        // changes by both translation and rotation.
        Mover mover = HotSpotMover({c.hotSpot}, c.from, c.to, 0, 90);
        EXPECT_TRUE(map->CheckHotSpotsCollision(*mover.object)) << c.name;
        const TMAP_C& record = mover.Record();
        EXPECT_EQ(NewEntries(record), c.entered) << c.name;
        for (std::uint32_t i = 0; i < record.currentNewIdsNumber; ++i) {
            // Every entered position must be a finite number, with neither coordinate NaN or
            // infinite.
            EXPECT_TRUE(std::isfinite(record.newEntries[i].position.x) &&
                        std::isfinite(record.newEntries[i].position.y))
                << c.name;
        }
    }
}

TEST_F(TileMapCollisionTest, MissesLeaveTheRecordCurrentForTheNextMap) {
    const auto open = MapWithCells(8, 8, 32, {});
    open->SetOwner(open.get());
    const auto wall = MapWithCells(8, 8, 32, {{3, 1}});
    wall->SetOwner(wall.get());
    for (const bool byRectangle : {true, false}) {
        Mover mover = byRectangle ? RectangleMover(QorRect(40, 0, 20, 0), Point2D(74, 40), Point2D(79, 40))
                                  : HotSpotMover({Point2D(20, 0)}, Point2D(74, 40), Point2D(79, 40));
        // A marker id shows whether a miss writes into the current record's id.
        mover.Record().id = 1234;

        open->CheckCollision(*mover.object, 1);
        EXPECT_EQ(mover.object->collisionResults.currentTileMapsNumber, 0) << byRectangle;
        EXPECT_EQ(mover.Record().id, 1234) << byRectangle;
        EXPECT_EQ(mover.Record().owner, open.get()) << byRectangle;

        // After the wall's hit the record is committed, and CurrentTileMap now returns the
        // following record, whose owner is still null.
        wall->CheckCollision(*mover.object, 1);
        EXPECT_EQ(mover.object->collisionResults.currentTileMapsNumber, 1) << byRectangle;
        const TMAP_C& first = mover.object->collisionResults.tileMaps[0];
        EXPECT_EQ(first.owner, wall.get()) << byRectangle;
        // open took serial 1 after the reset and wall 2; the layer is 1 and the wall's Z group was
        // never set.
        EXPECT_EQ(static_cast<CollisionId>(first.id), ComposeCollisionId(TileMapBase + 2, 1, 0)) << byRectangle;
        EXPECT_EQ(mover.Record().owner, nullptr) << "the next record is untouched";
    }
}

} // namespace
