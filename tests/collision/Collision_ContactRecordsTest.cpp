/*
 * Pins the byte layout and the Load rules of the single contact records. These are the rectangle
 * record, the circle and line segment records, the geometric record with its nested circle and
 * segment buffers, and the tile map record with its new and static entry buffers. The shape,
 * geometric and tile map records begin with a head of an id and four floats, and each record is
 * saved field by field. The tests check the exact bytes of default and filled records and that
 * Load followed by Save gives them back. They also check that Load refuses counts, capacities and
 * growth steps outside their range while leaving the record consistent. Finally they show how
 * nested buffers grow one step as the count reaches the capacity and are allocated only on first
 * use.
 */
#include "Collision_ContactRecords.h"

#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;
using CollisionTest::ByteWriter;
using Math::Point2D;
using Math::Vector2D;

// Head of a default record: the id and four floats, all zero, 20 bytes.
const Bytes kEmptyHead(20, 0);

// Saved head matching FillHead: id, contact position x and y, orientation, penetration distance.
ByteWriter Head(std::int32_t id) { return ByteWriter().I(id).F(1.5f).F(-2).F(90).F(0.25f); }

// owner is set only to see whether saving, loading or copying keeps it.
void FillHead(COLLISION_C& record, std::int32_t id, void* owner) {
    record.id = id;
    record.contactPosition = Point2D(1.5f, -2);
    record.contactOrientation = 90;
    record.penetrationDistance = 0.25f;
    record.owner = owner;
}

void FillShapeContact(ShapeContact& record, std::int32_t id) {
    FillHead(record, id, nullptr);
    record.numberOfIntersectedPoints = 2;
    // The largest unsigned value checks that userId comes back as a full unsigned 32-bit value.
    record.userId = 0xFFFFFFFFu;
    for (int i = 0; i < 2; ++i) {
        record.contactPoint[i] = Point2D(static_cast<float>(i), 3);
        record.normal[i] = Vector2D(0, 1);
        record.myCircleUserId[i] = static_cast<std::uint32_t>(10 + i);
    }
}

// Saving, loading into a new record and saving again gives the same bytes.
template <typename Record>
Record RoundTrip(const Record& record) {
    // ASSERT cannot be used in a function that returns a value, so failures here are EXPECTs and
    // the loaded record is still returned for further checks.
    const Bytes saved = CollisionTest::SavedBytes(record);
    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    Record loaded;
    EXPECT_TRUE(loaded.Load(&in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(CollisionTest::SavedBytes(loaded), saved);
    return loaded;
}

TEST(ContactRecords, NewRecordsSaveTheirDefaults) {
    // After the head: line segment capacity 5 and count 0, circle capacity 5 and count 0, growth
    // step 5.
    EXPECT_EQ(CollisionTest::SavedBytes(DGEO_C()), ByteWriter().Append(kEmptyHead).I(5).I(0).I(5).I(0).I(5).bytes);
    // Tile map after the head: growth step 5, new and static entry counts 0, then both capacities
    // 20; no entries follow.
    EXPECT_EQ(CollisionTest::SavedBytes(TMAP_C()),
              ByteWriter().Append(kEmptyHead).U(5).U(0).U(0).U(20).U(20).bytes);
    ByteWriter shape;
    shape.Append(kEmptyHead);
    // Four groups of point, normal, own circle id and own segment id, 24 bytes each, with unused
    // ids at NO_USER_ID.
    for (int i = 0; i < 4; ++i) shape.F(0).F(0).F(0).F(0).U(NO_USER_ID).U(NO_USER_ID);
    // Then the intersected point count and userId, giving 20 + 96 + 8 = 124 bytes.
    shape.I(0).U(0);
    EXPECT_EQ(CollisionTest::SavedBytes(CIR_C()), shape.bytes);
    // Circle and segment records share one layout.
    EXPECT_EQ(CollisionTest::SavedBytes(LNS_C()), shape.bytes);
    // The rectangle record has no penetration distance: id, four rectangle floats, position and
    // orientation, 32 bytes.
    EXPECT_EQ(CollisionTest::SavedBytes(BRECT_C()), Bytes(32, 0));
}

TEST(ContactRecords, FilledRecordsSaveFieldByFieldAndLoadBack) {
    int owner = 0;
    BRECT_C rect;
    rect.owner = &owner;
    rect.id = 9540;
    rect.rectangleIntersection = QorRect(4, 1, 3, 2);
    rect.contactPosition = Point2D(7, 8);
    rect.contactOrientation = -45;
    // The rectangle's floats are saved in its constructor's order, top, left, right, bottom.
    EXPECT_EQ(CollisionTest::SavedBytes(rect), ByteWriter().I(9540).F(4).F(1).F(3).F(2).F(7).F(8).F(-45).bytes);
    const BRECT_C loadedRect = RoundTrip(rect);
    // Load does not restore owner.
    EXPECT_EQ(loadedRect.owner, nullptr);
    EXPECT_EQ(loadedRect.rectangleIntersection, rect.rectangleIntersection);

    LNS_C segment;
    FillShapeContact(segment, 3536);
    const Bytes savedSegment = CollisionTest::SavedBytes(segment);
    // 20-byte head, four 24-byte groups, then 8 bytes of count and userId.
    ASSERT_EQ(savedSegment.size(), 124u);
    // The head, then the group of point 1: point, normal, own circle id, own segment id.
    EXPECT_EQ(Bytes(savedSegment.begin(), savedSegment.begin() + 44),
              Head(3536).F(0).F(3).F(0).F(1).U(10).U(NO_USER_ID).bytes);
    const LNS_C loadedSegment = RoundTrip(segment);
    EXPECT_EQ(loadedSegment.numberOfIntersectedPoints, 2);
    EXPECT_EQ(loadedSegment.userId, 0xFFFFFFFFu);

    DGEO_C geometric;
    FillHead(geometric, 9600, &owner);
    FillShapeContact(geometric.CurrentCircle(), 1);
    geometric.AdvanceCircles();
    FillShapeContact(geometric.CurrentLineSegment(), 2);
    geometric.AdvanceLineSegments();
    FillShapeContact(geometric.CurrentLineSegment(), 3);
    geometric.AdvanceLineSegments();
    const DGEO_C loadedGeometric = RoundTrip(geometric);
    // The outer record's owner is lost on load just like that of single records.
    EXPECT_EQ(loadedGeometric.owner, nullptr);
    // Two segments were advanced, and the second kept its id 3 through the nested save.
    EXPECT_EQ(loadedGeometric.currentLineSegmentsNumber, 2);
    EXPECT_EQ(loadedGeometric.lineSegments[1].id, 3);

    TMAP_C tileMap;
    FillHead(tileMap, 8536, &owner);
    TMAP_DATA entered;
    entered.id = 255;
    entered.cellX = 4;
    entered.position = Point2D(1, 2);
    entered.zAngle = 30;
    // Each Add call appends one entry and raises its own count.
    tileMap.AddNewEntry(entered);
    TMAP_DATA_BASE touched;
    touched.cellY = -1;
    touched.hotSpotIndex = 2;
    tileMap.AddStaticEntry(touched);
    const Bytes savedTileMap = CollisionTest::SavedBytes(tileMap);
    // Head plus five counts and capacities make 40 bytes; the one new entry takes 37 and the one
    // static entry 17, so only counted entries are written, not the capacity of 20.
    EXPECT_EQ(savedTileMap.size(), 40u + 37 + 17);
    const TMAP_C loadedTileMap = RoundTrip(tileMap);
    EXPECT_EQ(loadedTileMap.newEntries[0].zAngle, 30.0f);
    EXPECT_EQ(loadedTileMap.staticEntries[0].hotSpotIndex, 2);

    // A copy keeps the owner and copies the buffers record by record.
    const DGEO_C copy(geometric);
    EXPECT_EQ(copy.owner, &owner);
    EXPECT_EQ(copy.lineSegments.size(), geometric.lineSegments.size());
    EXPECT_EQ(CollisionTest::SavedBytes(copy), CollisionTest::SavedBytes(geometric));
}

TEST(ContactRecords, BuffersGrowOneStepEarly) {
    DGEO_C geometric;
    // Four advances leave the count 4 below the capacity 5.
    for (int i = 0; i < 4; ++i) geometric.AdvanceCircles();
    EXPECT_EQ(geometric.currentCirclesNumber, 4);
    EXPECT_EQ(geometric.buffer_Circles, 5);
    EXPECT_EQ(geometric.circles.size(), 5u);
    // The fifth makes the count equal the capacity, so the buffer grows by the step to 10 before
    // another record is taken.
    geometric.AdvanceCircles();
    EXPECT_EQ(geometric.currentCirclesNumber, 5);
    EXPECT_EQ(geometric.buffer_Circles, 10);
    EXPECT_EQ(geometric.circles.size(), 10u);
    EXPECT_EQ(geometric.buffer_LineSegments, 5);
    EXPECT_TRUE(geometric.lineSegments.empty()); // made on first use

    // The entry buffers are made on first use: a record that never receives an entry, as most
    // of an object's twenty do, allocates nothing.
    TMAP_C tileMap;
    EXPECT_TRUE(tileMap.newEntries.empty());
    EXPECT_TRUE(tileMap.staticEntries.empty());
    for (int i = 0; i < 20; ++i) {
        TMAP_DATA entry;
        entry.cellX = i;
        tileMap.AddNewEntry(entry);
        // Each entry lands at the index equal to the count before it was added.
        ASSERT_EQ(tileMap.newEntries[static_cast<std::size_t>(i)].cellX, i);
    }
    EXPECT_EQ(tileMap.currentNewIdsNumber, 20u);
    // The twentieth entry reached the capacity 20, which grew by 5.
    EXPECT_EQ(tileMap.buffer_NewIds, 25u);
    EXPECT_EQ(tileMap.newEntries.size(), 25u);
    // The static buffer is untouched by new entries.
    EXPECT_EQ(tileMap.buffer_StaticIds, 20u);
    EXPECT_TRUE(tileMap.staticEntries.empty());
}

TEST(ContactRecords, LoadedBuffersHoldTheirCapacity) {
    // A saved tile map with no entries but a static capacity of 25.
    const Bytes saved = ByteWriter().Append(kEmptyHead).U(5).U(0).U(0).U(20).U(25).bytes;
    Core::MemoryFile in = CollisionTest::StreamOf(saved);
    TMAP_C tileMap;
    ASSERT_TRUE(tileMap.Load(&in));
    // Load allocates the saved capacity, not just the counted entries.
    EXPECT_GE(tileMap.staticEntries.size(), 25u);
    // 24 entries stay below the capacity 25.
    for (int i = 0; i < 24; ++i) tileMap.AddStaticEntry(TMAP_DATA_BASE());
    EXPECT_EQ(tileMap.buffer_StaticIds, 25u);
    // The 25th reaches it and grows the capacity by the saved step 5 to 30.
    tileMap.AddStaticEntry(TMAP_DATA_BASE());
    EXPECT_EQ(tileMap.buffer_StaticIds, 30u);
    EXPECT_GE(tileMap.staticEntries.size(), 30u);
}

TEST(ContactRecords, CorruptRecordsAreRefused) {
    // One zeroed point group of 24 bytes.
    const auto point = [](ByteWriter w) { return w.F(0).F(0).F(0).F(0).U(0).U(0); };
    const auto shapeRecord = [&](std::int32_t points) {
        // A shape record with four zero groups and the given point count, 124 bytes in all.
        ByteWriter w = Head(1);
        for (int i = 0; i < 4; ++i) w = point(w);
        return w.I(points).U(0).bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // At most four intersected points fit, so 5 and -1 are refused, and so is a record one byte
    // short.
    const Case shapeCases[] = {
        {"five points", shapeRecord(5)},
        {"negative points", shapeRecord(-1)},
        {"cut short", CollisionTest::Truncated(shapeRecord(0), 123)},
    };
    for (const Case& c : shapeCases) {
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        CIR_C record;
        EXPECT_FALSE(record.Load(&in)) << c.name;
        // A refused load leaves the point count at 0.
        EXPECT_EQ(record.numberOfIntersectedPoints, 0) << c.name;
    }

    // Capacity, count (line segments, then circles), growth step.
    const auto geometric = [](std::int32_t capacity, std::int32_t count, std::int32_t delta) {
        // The circle buffer that follows is a valid capacity 5 and count 0; only the segment
        // values and the step vary.
        return ByteWriter().Append(kEmptyHead).I(capacity).I(count).I(5).I(0).I(delta).bytes;
    };
    // A count must stay strictly below its capacity, as growth keeps it. The capacity must be
    // positive and below a bound, the step must be positive, and the counted records must follow.
    const Case geometricCases[] = {
        {"count past capacity", geometric(5, 6, 5)},
        {"count equal to capacity", geometric(2, 2, 5)},
        {"negative count", geometric(5, -1, 5)},
        {"zero capacity", geometric(0, 0, 5)},
        {"capacity past the bound", geometric(1 << 20, 0, 5)},
        {"zero growth step", geometric(5, 0, 0)},
        {"negative growth step", geometric(5, 0, -5)},
        {"records missing", ByteWriter().Append(kEmptyHead).I(5).I(3).bytes},
    };
    for (const Case& c : geometricCases) {
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        DGEO_C record;
        EXPECT_FALSE(record.Load(&in)) << c.name;
        // After a refusal the segment buffer still has its count below capacity and at least
        // capacity records allocated.
        EXPECT_LT(record.currentLineSegmentsNumber, record.buffer_LineSegments) << c.name;
        EXPECT_GE(static_cast<std::int32_t>(record.lineSegments.size()), record.buffer_LineSegments) << c.name;
        // The growth step stays at its default of 5.
        EXPECT_EQ(record.deltaBuffer, 5) << c.name;
    }

    // Growth step, new count, static count, new capacity, static capacity.
    const auto tileMap = [](std::uint32_t delta, std::uint32_t newCount, std::uint32_t staticCount,
                            std::uint32_t newCapacity, std::uint32_t staticCapacity) {
        // The tile map fields in their saved order, with no entries after them.
        return ByteWriter().Append(kEmptyHead).U(delta).U(newCount).U(staticCount).U(newCapacity).U(staticCapacity).bytes;
    };
    // On these unsigned fields a count must stay below its capacity and a capacity below a bound.
    // The step must be nonzero and not huge, and the counted entries must follow.
    const Case tileMapCases[] = {
        {"new count past capacity", tileMap(5, 21, 0, 20, 20)},
        {"static count equal to capacity", tileMap(5, 0, 20, 20, 20)},
        {"capacity past the bound", tileMap(5, 0, 0, 0xFFFFFFFFu, 20)},
        {"zero growth step", tileMap(0, 0, 0, 20, 20)},
        {"huge growth step", tileMap(0x80000000u, 0, 0, 20, 20)},
        {"entries missing", tileMap(5, 2, 0, 20, 20)},
    };
    for (const Case& c : tileMapCases) {
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        TMAP_C record;
        EXPECT_FALSE(record.Load(&in)) << c.name;
        // A refused load leaves both entry buffers with their counts below their capacities.
        EXPECT_LT(record.currentNewIdsNumber, record.buffer_NewIds) << c.name;
        EXPECT_LT(record.currentStaticIdsNumber, record.buffer_StaticIds) << c.name;
    }
}

} // namespace
