/*
 * Exercises the container of per-frame contact results, which has five growable buffers
 * (rectangles, dynamic objects, static circles, static line segments and tile maps), each with a
 * count and a capacity. Records are taken through the Current and Advance calls, Reset clears
 * them, and Save and Load write and read them. The tests check that a buffer is allocated only
 * when its current record is first used. They also check that it grows by a shared step when its
 * count reaches its capacity and that it keeps that capacity across Reset. Load must refuse any
 * stream whose counts, capacities or step break these rules, and it must leave the container
 * usable afterwards.
 */
#include "Collision_CollisionResults.h"

#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;
using CollisionTest::ByteWriter;
using Math::Point2D;

// Saved form of a container that has never been used; a new container and the same container after
// Reset must both give exactly these bytes.
const Bytes kNewResults = ByteWriter().I(5).I(0).I(5).I(0).I(5).I(0).I(5).I(0).I(20).I(0).I(5).I(20).bytes;

// Fills the current record of a static buffer with three contact points.
void FillStaticContact(ShapeContact& record, std::int32_t id) {
    record.id = id;
    // The 77 and the contact points are what Reset must leave in place; the own user ids 5 and 6
    // are what it must clear.
    record.userId = 77;
    record.numberOfIntersectedPoints = 3;
    for (int i = 0; i < 3; ++i) {
        record.contactPoint[i] = Point2D(static_cast<float>(i), 1);
        record.myCircleUserId[i] = 5;
        record.myLineSegmentUserId[i] = 6;
    }
}

TEST(CollisionResults, NewContainerSavesItsDefaultsAndMakesBuffersOnFirstUse) {
    CollisionResults results;
    EXPECT_EQ(CollisionTest::SavedBytes(results), kNewResults);
    EXPECT_FALSE(results.HasContacts());
    // Reset on a fresh container changes nothing that is saved.
    results.Reset();
    EXPECT_EQ(CollisionTest::SavedBytes(results), kNewResults);
    // No buffer holds records until its current record is taken; then it holds its capacity.
    for (const std::size_t size : {results.rectangles.size(), results.dynamicObjects.size(),
                                   results.staticCircles.size(), results.staticLineSegments.size(),
                                   results.tileMaps.size()}) {
        EXPECT_EQ(size, 0u);
    }
    // Taking the current record allocates the whole capacity of that buffer at once, here 5, and
    // the default record holds NO_USER_ID in its own segment id slot 3.
    EXPECT_EQ(results.CurrentStaticCircle().myLineSegmentUserId[3], NO_USER_ID);
    EXPECT_EQ(results.staticCircles.size(), 5u);
    // Advancing also allocates, and the tile map buffer starts with a capacity of 20, not 5.
    results.AdvanceTileMaps();
    EXPECT_EQ(results.tileMaps.size(), 20u);
    EXPECT_EQ(results.tileMaps[0].currentNewIdsNumber, 0u);
    // Allocating one buffer leaves the others empty.
    EXPECT_TRUE(results.rectangles.empty());
    EXPECT_TRUE(results.dynamicObjects.empty());
}

TEST(CollisionResults, BuffersGrowByTheStepAndKeepTheirCapacityAcrossFrames) {
    CollisionResults results;
    for (int i = 0; i < 5; ++i) {
        results.CurrentRectangle().id = 9536 + i;
        // Growth happens when the count reaches the capacity: the fifth advance makes the count 5,
        // equal to the capacity 5, so the buffer grows by 5 to 10 and the count stays strictly
        // below capacity.
        results.AdvanceRectangles();
    }
    EXPECT_EQ(results.currentRectanglesNumber, 5);
    EXPECT_EQ(results.buffer_Rectangles, 10);
    EXPECT_EQ(results.rectangles.size(), 10u);
    // 9536 + 4 is still there, so records written before the growth survive it.
    EXPECT_EQ(results.rectangles[4].id, 9540);
    // One counted rectangle record is enough for the container to report contacts.
    EXPECT_TRUE(results.HasContacts());

    // Tile maps grow by the common step as well.
    for (int i = 0; i < 20; ++i) results.AdvanceTileMaps();
    // The twentieth advance brings the count to the initial capacity 20, so it grows by 5 to 25.
    EXPECT_EQ(results.buffer_TileMaps, 25);
    EXPECT_EQ(results.tileMaps.size(), 25u);

    // Reset zeroes every count but keeps the capacity of 10 reached before and the allocated
    // records.
    results.Reset();
    EXPECT_EQ(results.currentRectanglesNumber, 0);
    EXPECT_EQ(results.currentTileMapsNumber, 0);
    EXPECT_EQ(results.buffer_Rectangles, 10);
    EXPECT_FALSE(results.HasContacts());
}

TEST(CollisionResults, ResetClearsCountsAndOwnUserIdsButKeepsContents) {
    CollisionResults results;
    FillStaticContact(results.CurrentStaticCircle(), 536);
    results.AdvanceStaticCircles();
    FillStaticContact(results.CurrentStaticLineSegment(), 3536);
    results.AdvanceStaticLineSegments();
    // The geometric record has its own circle and segment buffers, filled through the same
    // Current/Advance pattern before the record itself is advanced.
    DGEO_C& geometric = results.CurrentDynamicObject();
    FillStaticContact(geometric.CurrentCircle(), 9537);
    geometric.AdvanceCircles();
    FillStaticContact(geometric.CurrentLineSegment(), 9537);
    geometric.AdvanceLineSegments();
    results.AdvanceDynamicObjects();
    // A tile-map record taken into use, and the current one written by a test that did not
    // take it: both have their entry counts cleared.
    results.CurrentTileMap().AddNewEntry(TMAP_DATA());
    results.AdvanceTileMaps();
    results.CurrentTileMap().AddNewEntry(TMAP_DATA());
    results.CurrentTileMap().AddStaticEntry(TMAP_DATA_BASE());

    results.Reset();

    EXPECT_EQ(results.currentStaticCirclesNumber, 0);
    EXPECT_EQ(results.currentStaticLineSegmentsNumber, 0);
    EXPECT_EQ(results.currentDynamicObjectsNumber, 0);
    EXPECT_EQ(results.currentTileMapsNumber, 0);
    for (const ShapeContact* record : {static_cast<const ShapeContact*>(&results.staticCircles[0]),
                                       static_cast<const ShapeContact*>(&results.staticLineSegments[0])}) {
        // Only the point count is zeroed; the stale point data at index 2 and the userId stay in
        // place.
        EXPECT_EQ(record->numberOfIntersectedPoints, 0);
        EXPECT_EQ(record->contactPoint[2].x, 2.0f);
        EXPECT_EQ(record->userId, 77u);
        for (int i = 0; i < 4; ++i) {
            // All four own user id slots of a static record go back to NO_USER_ID.
            EXPECT_EQ(record->myCircleUserId[i], NO_USER_ID);
            EXPECT_EQ(record->myLineSegmentUserId[i], NO_USER_ID);
        }
    }
    // Sub-records of a geometric contact: only entry 0 of the own user ids is cleared.
    const DGEO_C& reset = results.dynamicObjects[0];
    EXPECT_EQ(reset.currentCirclesNumber, 0);
    EXPECT_EQ(reset.currentLineSegmentsNumber, 0);
    for (const ShapeContact* record : {static_cast<const ShapeContact*>(&reset.circles[0]),
                                       static_cast<const ShapeContact*>(&reset.lineSegments[0])}) {
        EXPECT_EQ(record->myCircleUserId[0], NO_USER_ID);
        EXPECT_EQ(record->myLineSegmentUserId[0], NO_USER_ID);
        // Entry 1 keeps the 5 written by FillStaticContact and the point count stays 3; Reset
        // zeroes only the geometric record's sub-buffer counts and entry 0.
        EXPECT_EQ(record->myCircleUserId[1], 5u);
        EXPECT_EQ(record->numberOfIntersectedPoints, 3);
    }
    for (const TMAP_C* record : {&results.tileMaps[0], &results.tileMaps[1]}) {
        EXPECT_EQ(record->currentNewIdsNumber, 0u);
        EXPECT_EQ(record->currentStaticIdsNumber, 0u);
    }
}

TEST(CollisionResults, SaveThenLoadRestoresCountsCapacitiesAndRecords) {
    CollisionResults results;
    for (int i = 0; i < 2; ++i) {
        results.CurrentDynamicObject().id = 9536 + i;
        results.AdvanceDynamicObjects();
    }
    // Six advances: the fifth grows static circles from 5 to 10.
    for (int i = 0; i < 6; ++i) results.AdvanceStaticCircles();
    FillStaticContact(results.CurrentStaticLineSegment(), 3540);
    results.AdvanceStaticLineSegments();
    results.AdvanceTileMaps();
    // The owner pointer is set only to check that it is not carried through the stream.
    results.CurrentRectangle().owner = &results;
    results.AdvanceRectangles();
    const Bytes saved = CollisionTest::SavedBytes(results);

    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    CollisionResults loaded;
    ASSERT_TRUE(loaded.Load(&in));
    // Nothing is left unread, so Load reads just the saved length.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.currentDynamicObjectsNumber, 2);
    // The loaded capacities match the saved ones, and each buffer holds that many records.
    EXPECT_EQ(loaded.buffer_DynamicObjects, 5);
    EXPECT_EQ(loaded.dynamicObjects.size(), 5u);
    EXPECT_EQ(loaded.dynamicObjects[1].id, 9537);
    EXPECT_EQ(loaded.buffer_StaticCircles, 10);
    EXPECT_EQ(loaded.staticCircles.size(), 10u);
    EXPECT_EQ(loaded.staticLineSegments[0].userId, 77u);
    // A loaded record's owner is null until it is set again.
    EXPECT_EQ(loaded.rectangles[0].owner, nullptr);
    // Saving the loaded container reproduces the stream byte for byte.
    EXPECT_EQ(CollisionTest::SavedBytes(loaded), saved);
}

TEST(CollisionResults, CopyAssignmentCopiesEveryRecord) {
    CollisionResults source;
    for (int i = 0; i < 20; ++i) source.AdvanceTileMaps();
    // Index 24 is one of the records added by growth, beyond the count of 20.
    source.tileMaps[24].id = 8540;
    CollisionResults copy;
    // Assignment copies every allocated record, including those beyond the count.
    copy = source;
    EXPECT_EQ(copy.tileMaps.size(), 25u);
    EXPECT_EQ(copy.buffer_TileMaps, 25);
    EXPECT_EQ(copy.currentTileMapsNumber, 20);
    EXPECT_EQ(copy.tileMaps[24].id, 8540);
    CollisionResults& self = copy;
    // Self-assignment must keep the records rather than clear them.
    copy = self;
    EXPECT_EQ(copy.tileMaps.size(), 25u);
}

TEST(CollisionResults, CorruptStreamsAreRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each stream starts as a saved container would, with a capacity and then a count. The count
    // must be non-negative and strictly below a positive, bounded capacity, and the records it
    // counts must follow. The last case is kNewResults with its eleventh value, the growth step,
    // set to 0.
    const Case cases[] = {
        {"empty", {}},
        {"count past capacity", ByteWriter().I(5).I(6).bytes},
        {"count equal to capacity", ByteWriter().I(5).I(5).bytes},
        {"negative count", ByteWriter().I(5).I(-1).bytes},
        {"zero capacity", ByteWriter().I(0).I(0).bytes},
        {"capacity past the bound", ByteWriter().I(0x7FFFFFFF).I(0).bytes},
        {"records missing", ByteWriter().I(5).I(1).bytes},
        {"zero growth step", ByteWriter().I(5).I(0).I(5).I(0).I(5).I(0).I(5).I(0).I(20).I(0).I(0).I(20).bytes},
    };
    for (const Case& c : cases) {
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        CollisionResults results;
        EXPECT_FALSE(results.Load(&in)) << c.name;
        // A refused Load leaves the growth step at its default of 5.
        EXPECT_EQ(results.deltaBuffer, 5) << c.name;
        results.Reset();  // still consistent
    }

    // Every proper prefix of a real container fails, and leaves it usable.
    CollisionResults source;
    // The source fills a nested circle buffer, a static buffer and a tile map entry so that the
    // prefixes also cut through nested records.
    source.AdvanceDynamicObjects();
    source.dynamicObjects[0].AdvanceCircles();
    source.AdvanceStaticLineSegments();
    source.CurrentTileMap().AddNewEntry(TMAP_DATA());
    source.AdvanceTileMaps();
    const Bytes saved = CollisionTest::SavedBytes(source);
    // Every size from 0 to one byte short of the whole stream is tried.
    for (std::size_t size = 0; size < saved.size(); ++size) {
        Core::MemoryFile in = CollisionTest::StreamOf(CollisionTest::Truncated(saved, size));
        CollisionResults results;
        if (results.Load(&in)) FAIL() << "prefix of " << size << " bytes";
        results.Reset();
        // Advancing after a refused Load checks that counts and capacities were left consistent.
        results.AdvanceDynamicObjects();
    }
}

} // namespace
