// The layer's slots and per-frame pipeline: which pairs are tested and by whom, statics and
// tile maps, slot reuse and growth, and the saved layer.

#include "Collision_Layer.h"

#include "CollisionTestAllocations.h"
#include "CollisionTestScene.h"
#include "CollisionTestTileMap.h"
#include "Core_File.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Collision2D;
using CollisionTest::EngineScene;
using Math::Point2D;

// Counts the pair records an object holds: geometry contacts plus rectangle contacts, the two
// kinds a pair test between dynamic objects can leave.
int Records(EngineScene& s, CollisionId id) {
    const CollisionResults& r = s.Object(id).collisionResults;
    return r.currentDynamicObjectsNumber + r.currentRectanglesNumber;
}

TEST(CollisionLayerPipeline, TesterChoiceFollowsMotionThenIdleThenSlot) {
    struct Case {
        bool firstMoves, secondMoves, firstIdle, secondIdle;
        int pairs;  // pair tests run
        int testerSlot;  // slot whose candidate list holds the pair (0: none)
    };
    // The cases fix the order of the rule. A moving object tests the pair; if both move, the lower
    // slot does. If neither moves, the pair is tested only when one of them updates on idle, and
    // then that one tests it.
    const Case cases[] = {
        {false, false, false, false, 0, 0},  // both rest: never tested, though they overlap
        {false, true, true, false, 1, 2},    // the moving one tests whatever its slot
        {true, true, false, false, 1, 1},    // both move: the lower slot
        {false, false, false, true, 1, 2},   // both rest, the higher one updates on idle
    };
    for (const Case& c : cases) {
        EngineScene s;
        // Unit circles 3 apart in rectangles that overlap; a mover closes the gap.
        const CollisionId a = s.AddObject(Point2D(10, 10), true, 2.0f);
        const CollisionId b = s.AddObject(Point2D(13, 10), true, 2.0f);
        s.Object(a).SetUpdateOnIdle(c.firstIdle);
        s.Object(b).SetUpdateOnIdle(c.secondIdle);
        if (c.firstMoves) s.MoveTo(a, Point2D(11.5f, 10));
        if (c.secondMoves) s.MoveTo(b, Point2D(11.5f, 10));
        s.engine.Update(0.016f);
        EXPECT_EQ(s.engine.GetLayer(0)->GetPairsTested(), c.pairs);
        if (c.testerSlot != 0) {
            // The pair sits in exactly one candidate list, the tester's.
            const DynamicObject& tester = s.Object(c.testerSlot == 1 ? a : b);
            EXPECT_EQ(tester.candidateCount, 1);
        }
        if (c.firstMoves || c.secondMoves) {
            // A single pair test leaves a record on both objects.
            EXPECT_EQ(Records(s, a), 1);
            EXPECT_EQ(Records(s, b), 1);
        }
    }
}

TEST(CollisionLayerPipeline, OnlyTheLowerSlotsGroupTableIsAsked) {
    EngineScene s;
    const CollisionId a = s.AddObject(Point2D(10, 10), false);
    const CollisionId b = s.AddObject(Point2D(11, 10), false);
    // Object a, in the lower slot, refuses group 0. b moves and would test the pair, but a's table
    // is the one consulted, so no pair is tested and b reports no collision.
    s.Object(a).SetCanCollid(0, false);
    s.MoveTo(b, Point2D(10.5f, 10));
    s.engine.Update(0.016f);
    EXPECT_EQ(s.engine.GetLayer(0)->GetPairsTested(), 0);
    EXPECT_FALSE(s.engine.ObjectInCollision(b));
}

TEST(CollisionLayerPipeline, PairSharingFourCellsIsTestedOnce) {
    EngineScene s;
    // Both straddle the corner of cells (0,0), (1,0), (0,1), (1,1).
    const CollisionId a = s.AddObject(Point2D(100, 100), false, 5.0f);
    const CollisionId b = s.AddObject(Point2D(101, 101), false, 5.0f);
    // The pair appears in the lists of all four cells, yet only one pair test is run, and each
    // side gets one rectangle record.
    s.MoveTo(a, Point2D(100.5f, 100));
    s.engine.Update(0.016f);
    EXPECT_EQ(s.engine.GetLayer(0)->GetPairsTested(), 1);
    EXPECT_EQ(s.Object(a).collisionResults.currentRectanglesNumber, 1);
    EXPECT_EQ(s.Object(b).collisionResults.currentRectanglesNumber, 1);
}

TEST(CollisionLayerPipeline, RectangleObjectsNeverMeetStatics) {
    EngineScene s;
    s.AddCircle(Point2D(20, 30), 1.0f);
    s.AddSegment(Point2D(22, 20), Point2D(22, 40));  // faces -x
    const CollisionId box = s.AddObject(Point2D(16, 30), false);
    const CollisionId ball = s.AddObject(Point2D(16, 30), true);
    // Both objects sweep from x 16 to 24, through the circle at 20 and the segment at 22. Only the
    // geometric ball reports them, one record each; the rectangle box reports no static at all.
    s.MoveTo(box, Point2D(24, 30));
    s.MoveTo(ball, Point2D(24, 30));
    s.engine.Update(0.016f);
    const CollisionResults& boxResults = s.Object(box).collisionResults;
    const CollisionResults& ballResults = s.Object(ball).collisionResults;
    EXPECT_EQ(boxResults.currentStaticCirclesNumber + boxResults.currentStaticLineSegmentsNumber, 0);
    EXPECT_EQ(ballResults.currentStaticCirclesNumber, 1);
    EXPECT_EQ(ballResults.currentStaticLineSegmentsNumber, 1);
}

TEST(CollisionLayerPipeline, TileMapsAreTestedMovingOrResting) {
    EngineScene s;
    // A 4 x 4 map of 10-unit cells with only cell (1, 0) used, placed at the origin.
    auto map = CollisionTest::MapWithCells(4, 4, 10, {{1, 0}});
    map->SetBoundingRectangle(40, 0, 40, 0);
    s.engine.AddCollisionObject(map.release(), 0, Point2D(0, 0));
    const CollisionId box = s.AddObject(Point2D(15, 14), false);
    // The box moves down to 10.5 and reaches the used cell. The next update, with the box not
    // moving, must still report the map, so maps are tested for resting objects too.
    s.MoveTo(box, Point2D(15, 10.5f));
    s.engine.Update(0.016f);
    EXPECT_EQ(s.Object(box).collisionResults.currentTileMapsNumber, 1);
    s.engine.Update(0.016f);
    EXPECT_EQ(s.Object(box).collisionResults.currentTileMapsNumber, 1);
    // Out of reach of the map's rectangle nothing is tested.
    s.MoveTo(box, Point2D(80, 80));
    // Two updates, so the frame checked has the box resting at (80, 80), outside the map's 40 x 40
    // rectangle.
    s.engine.Update(0.016f);
    s.engine.Update(0.016f);
    EXPECT_EQ(s.Object(box).collisionResults.currentTileMapsNumber, 0);
}

TEST(CollisionLayerPipeline, ObjectWithoutFrameTakesPartInNothing) {
    EngineScene s;
    const CollisionId a = s.AddObject(Point2D(10, 10), true);
    const CollisionId b = s.AddObject(Point2D(11, 10), true);
    // b is switched to frame 5; the checks below show it then joins no pair test, and its old
    // position is not advanced to 12.
    s.Object(b).SetCurrentCollisionFrame(5, 0, false, false);
    s.MoveTo(a, Point2D(10.5f, 10));
    s.MoveTo(b, Point2D(12, 10));
    s.engine.Update(0.016f);
    EXPECT_EQ(s.engine.GetLayer(0)->GetPairsTested(), 0);
    EXPECT_EQ(s.Object(b).oldPosition.x, 11.0f);
}

// Result buffers are made on first use: rectangle objects that meet each other every frame
// make only their rectangle buffer. Everything they and the layer allocate, counted against
// the objects (slots, grid lists and candidate lists included), stays under 4 KB an object.
TEST(CollisionLayerPipeline, RectangleObjectsTakeUnderFourKilobytesEach) {
    EngineScene s;
    s.engine.SetLayerPartition(0, Point2D(0, 0), 1000, 1000, 100);
    // Boxes 32 wide (16 on each side) and 32 tall, with one actor shared by all 400.
    const CollisionTest::OwnedActor actor = CollisionTest::ShapeActor({}, {}, QorRect(16, -16, 16, -16));
    constexpr int kCount = 400;
    const std::size_t before = CollisionTest::AllocatedBytes();
    std::vector<CollisionId> ids;
    for (int i = 0; i < kCount; ++i) {
        auto* object = CORE_NEW DynamicObject;
        object->AddCollisionData(actor.get(), 0, 0);
        object->SetCanCollid(0, true);
        // 24 apart in rows and columns: every box overlaps its eight neighbours.
        const Point2D at(50.0f + 24.0f * static_cast<float>(i % 20), 50.0f + 24.0f * static_cast<float>(i / 20));
        ids.push_back(s.engine.AddCollisionObject(object, 0, at));
        // The old position is set to the placing point, so the first frame's motion starts from
        // there.
        object->SetOldPosition(at);
    }
    for (int frame = 1; frame <= 10; ++frame) {
        for (int i = 0; i < kCount; ++i) {
            // Odd frames shift each box 1 to the right and even frames shift it back, so every
            // object moves, and acts as a tester, every frame.
            const float x = 50.0f + 24.0f * static_cast<float>(i % 20) + static_cast<float>(frame % 2);
            s.MoveTo(ids[static_cast<std::size_t>(i)], Point2D(x, 50.0f + 24.0f * static_cast<float>(i / 20)));
        }
        s.engine.Update(0.016f);
    }
    // The growth in allocated bytes is averaged over the 400 objects, and the size of one object
    // is added on top.
    const std::size_t perObject = (CollisionTest::AllocatedBytes() - before) / kCount + sizeof(DynamicObject);
    EXPECT_LT(perObject, 4096u);
    for (const CollisionId id : ids) {
        const CollisionResults& r = s.Object(id).collisionResults;
        EXPECT_GT(r.currentRectanglesNumber, 0);
        // Only the rectangle buffer may have been made; every other result buffer must still be
        // empty.
        EXPECT_TRUE(r.dynamicObjects.empty() && r.staticCircles.empty() && r.staticLineSegments.empty() &&
                    r.tileMaps.empty());
    }
}

TEST(CollisionLayerSlots, DynamicSlotsAreReusedOldestFirstAndArraysGrow) {
    EngineScene s;
    std::vector<CollisionId> ids;
    for (int i = 0; i < 24; ++i) ids.push_back(s.AddObject(Point2D(10, 10), false));
    const CollisionLayer& layer = *s.engine.GetLayer(0);
    // After 24 adds the dynamic arrays hold 50 slots, and after 9 circles the static circle array
    // holds 20.
    EXPECT_EQ(layer.GetDynamicObjectsCapacity(), 50);
    for (int i = 0; i < 9; ++i) s.AddCircle(Point2D(50, 50), 1.0f);
    EXPECT_EQ(layer.GetStaticCirclesCapacity(), 20);

    // Ids count slots from 1, so ids[4] is slot 5 and ids[2] is slot 3.
    s.engine.RemoveCollisionObject(ids[4]);  // slot 5
    s.engine.RemoveCollisionObject(ids[2]);  // slot 3
    EXPECT_EQ(s.engine.GetCollisionObject(ids[4]), nullptr);
    // Freed slots are reused in the order they were freed, slot 5 before slot 3, not lowest number
    // first.
    EXPECT_EQ(s.AddObject(Point2D(1, 1), false) & MaximumIndex, DynamicObjectBase + 5);
    EXPECT_EQ(s.AddObject(Point2D(1, 1), false) & MaximumIndex, DynamicObjectBase + 3);
}

TEST(CollisionLayerSlots, RemovedStaticCircleIsSkippedAndNotSaved) {
    EngineScene s;
    const CollisionId first = s.AddCircle(Point2D(20, 10), 1.0f);
    s.AddCircle(Point2D(20, 10), 2.0f);
    // Removing the first circle leaves slot 1 empty; the ball sweeping from 10 to 20 meets only
    // the radius-2 circle in slot 2.
    s.engine.RemoveCollisionObject(first);
    const CollisionId ball = s.AddObject(Point2D(10, 10), true);
    s.MoveTo(ball, Point2D(20, 10));
    s.engine.Update(0.016f);
    EXPECT_EQ(s.Object(ball).collisionResults.currentStaticCirclesNumber, 1);

    Core::MemoryFile file;
    ASSERT_TRUE(s.engine.Save(&file));
    CollisionEngine loaded;
    // The loaded engine had no layers, so the saved layer keeps index 0 and the ids work
    // unchanged: slot 1 is still empty and slot 2 is found.
    ASSERT_TRUE(loaded.Load(&file));
    EXPECT_EQ(loaded.GetCollisionObject(first), nullptr);
    EXPECT_NE(loaded.GetCollisionObject(first + 1), nullptr);
    loaded.Clear();
}

TEST(CollisionLayerSlots, LayerWorksOnAfterItsStaticsAreReleased) {
    EngineScene s;
    s.AddCircle(Point2D(20, 10), 1.0f);
    s.AddSegment(Point2D(0, 5), Point2D(30, 5));
    // Both statics of layer 0 are released; the ball then crosses where the circle stood without
    // any collision.
    s.engine.RemoveStaticObjects(0);
    EXPECT_FALSE(s.engine.GetLayer(0)->HasStaticCircles());
    const CollisionId ball = s.AddObject(Point2D(10, 10), true);
    s.MoveTo(ball, Point2D(20, 10));
    s.engine.Update(0.016f);
    EXPECT_FALSE(s.engine.ObjectInCollision(ball));
    // A circle added now takes the next slot after the released ones.
    const CollisionId circle = s.AddCircle(Point2D(40, 10), 1.0f);
    EXPECT_EQ(circle & MaximumIndex, StaticCircleBase + 2);
    Core::MemoryFile file;
    ASSERT_TRUE(s.engine.Save(&file));
    CollisionEngine loaded;
    ASSERT_TRUE(loaded.Load(&file));
    // Slot 1 stays empty after the round trip, while the newer circle in slot 2 loads back.
    EXPECT_EQ(loaded.GetCollisionObject(circle - 1), nullptr);
    EXPECT_NE(loaded.GetCollisionObject(circle), nullptr);
    loaded.Clear();
}

} // namespace
