/*
 * Checks the per-class serial numbering of static circles and line segments, and how Clone, Save
 * and Load carry a shape's fields. The fixture resets both counters before every test. So the
 * first shape of each class built in a test takes serial 1, and later ones count up in
 * construction order. The save test compares a record byte for byte and then reloads it after a
 * reset. The corrupt-record test requires Load to fail and leave both the shape and the class
 * counter as they were.
 */
#include "Collision_StaticCollisionShape.h"

#include "CollisionTestBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Collision2D;
using CollisionTest::Bytes;
using CollisionTest::ByteWriter;
using Math::Point2D;

// Serial counters are program-wide; every test starts them as the engine's Clear does.
class StaticCollisionShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticCollisionCircle::ResetSerialNumbers();
        StaticCollisionLineSegment::ResetSerialNumbers();
    }
};

// Three circles take 1, 2 and 3 while the segment still takes 1, so the two classes count apart;
// the circle counter then stands at 4.
TEST_F(StaticCollisionShapeTest, EachClassNumbersItsObjectsFromOne) {
    StaticCollisionCircle a, b, c;
    StaticCollisionLineSegment s;
    EXPECT_EQ(a.serialNumber, 1);
    EXPECT_EQ(b.serialNumber, 2);
    EXPECT_EQ(c.serialNumber, 3);
    EXPECT_EQ(s.serialNumber, 1);
    EXPECT_EQ(a.GetKind(), KindStaticCircle);
    EXPECT_EQ(s.GetKind(), KindStaticLineSegment);
    EXPECT_EQ(StaticCollisionCircle::GetNextSerialNumber(), 4);
}

// first takes serial 1, source 2 and third 3, so the clone takes 4 rather than copying 2; source
// is destroyed before the copy is read.
TEST_F(StaticCollisionShapeTest, CloneTakesTheNextSerialAndItsOwnGeometry) {
    StaticCollisionCircle first;
    auto source = std::make_unique<StaticCollisionCircle>();
    StaticCollisionCircle third;
    source->SetCircle(Math::Circle2D(Point2D(4, 5), 6));
    source->SetUserId(-7);
    source->SetZCollision(255);
    source->tested = 1;
    int owner = 0;
    source->SetOwner(&owner);

    std::unique_ptr<StaticCollisionCircle> copy(source->Clone());
    EXPECT_EQ(source->serialNumber, 2);
    EXPECT_EQ(copy->serialNumber, 4);
    source.reset();
    EXPECT_EQ(copy->GetCircle().center.x, 4.0f);
    EXPECT_EQ(copy->GetCircle().radius, 6.0f);
    EXPECT_EQ(copy->GetUserId(), -7);
    EXPECT_EQ(copy->GetZCollision(), 255);
    EXPECT_EQ(copy->tested, 1);
    EXPECT_EQ(copy->GetOwner(), &owner);
    EXPECT_EQ(copy->GetKind(), KindStaticCircle);
}

// With first built, second has serial 2 and the counter stands at 3, the two values that follow
// the end points in the record; the owner pointer is not written, so the loaded shape's owner is
// null.
TEST_F(StaticCollisionShapeTest, SavesItsRecordAndLoadRestoresTheCounter) {
    StaticCollisionLineSegment first;
    StaticCollisionLineSegment second;
    second.SetLineSegment(Math::LineSegment2D(Point2D(1, 2), Point2D(3, 4)));
    second.SetUserId(9);
    second.SetZCollision(3);
    int owner = 0;
    second.SetOwner(&owner);
    const Bytes saved = CollisionTest::SavedBytes(second);
    // Kind, A, B, the class counter (3), serial number, user id, Z group, tested.
    EXPECT_EQ(saved, ByteWriter().I(3).F(1).F(2).F(3).F(4).I(3).I(2).I(9).B(3).B(0).bytes);

    // Both saved, then loaded after the engine's Clear: the counter stands where it stood.
    Core::MemoryFile stream;
    ASSERT_TRUE(first.Save(&stream));
    ASSERT_TRUE(second.Save(&stream));
    StaticCollisionLineSegment::ResetSerialNumbers();
    StaticCollisionLineSegment loadedFirst;
    StaticCollisionLineSegment loaded;
    ASSERT_TRUE(loadedFirst.Load(&stream));
    ASSERT_TRUE(loaded.Load(&stream));
    EXPECT_EQ(StaticCollisionLineSegment::GetNextSerialNumber(), 3);
    EXPECT_EQ(loadedFirst.serialNumber, 1);
    EXPECT_EQ(loaded.serialNumber, 2);
    EXPECT_EQ(loaded.GetUserId(), 9);
    EXPECT_EQ(loaded.GetZCollision(), 3);
    EXPECT_EQ(loaded.GetLineSegment().pointB.y, 4.0f);
    EXPECT_EQ(loaded.GetOwner(), nullptr);
}

TEST_F(StaticCollisionShapeTest, CorruptRecordsAreRefusedWithTheShapeUnchanged) {
    const auto circleRecord = [](std::int32_t kind, std::int32_t counter, std::int32_t serial) {
        return ByteWriter().I(kind).F(1).F(2).F(3).I(counter).I(serial).I(0).B(0).B(0).bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each record carries a counter of 5, so serials 1 to 4 count as handed out; serial 5, serial
    // 0, a foreign kind, a counter above 16 bits or a record cut to 29 bytes must each be refused.
    const Case cases[] = {
        {"segment kind", circleRecord(KindStaticLineSegment, 5, 2)},
        {"dynamic kind", circleRecord(KindDynamicObject, 5, 2)},
        {"serial 0", circleRecord(KindStaticCircle, 5, 0)},
        {"serial not yet handed out", circleRecord(KindStaticCircle, 5, 5)},
        {"counter past 16 bits", circleRecord(KindStaticCircle, 0x10001, 2)},
        {"cut short", CollisionTest::Truncated(circleRecord(KindStaticCircle, 5, 2), 29)},
    };
    for (const Case& c : cases) {
        StaticCollisionCircle circle;
        circle.SetCircle(Math::Circle2D(Point2D(7, 7), 7));
        Core::MemoryFile in = CollisionTest::StreamOf(c.bytes);
        EXPECT_FALSE(circle.Load(&in)) << c.name;
        EXPECT_EQ(circle.GetCircle().radius, 7.0f) << c.name;
        EXPECT_EQ(circle.serialNumber, 1) << c.name;
        EXPECT_EQ(StaticCollisionCircle::GetNextSerialNumber(), 2) << c.name;
        // Each case's circle took serial 1 and left the counter at 2, so the reset lets the next
        // case start the same way.
        StaticCollisionCircle::ResetSerialNumbers();
    }
}

} // namespace
