// Dynamic objects against static segments and static circles: the worked cases, the one-sided
// rules, the thickness budget and the contacts of objects at rest.

#include "Collision_DynamicObject.h"
#include "Collision_StaticCollisionShape.h"
#include "CollisionTestPair.h"
#include "Internal_StaticContact.h"

#include <gtest/gtest.h>

namespace {

using namespace Collision2D;
using CollisionTest::CircleShape;
using CollisionTest::ExpectContact;
using CollisionTest::OwnedActor;
using CollisionTest::PairObject;
using CollisionTest::SegmentShape;
using CollisionTest::ShapeActor;
using Math::Point2D;
using Math::Vector2D;

constexpr float kTolerance = 1e-4f;

StaticCollisionLineSegment MakeSegment(Point2D a, Point2D b, int userId = 77, std::uint8_t z = 0) {
    StaticCollisionLineSegment s;
    s.SetLineSegment(Math::LineSegment2D(a, b));
    s.SetUserId(userId);
    s.SetZCollision(z);
    return s;
}

StaticCollisionCircle MakeCircle(Point2D c, float r, int userId = 55) {
    StaticCollisionCircle s;
    s.SetCircle(Math::Circle2D(c, r));
    s.SetUserId(userId);
    return s;
}

// An object of the given shapes moved from -> to in exactly `steps` sub-steps.
struct Mover {
    Mover(std::vector<SegmentShape> segments, std::vector<CircleShape> circles)
        : actor(ShapeActor(segments, circles)), object(actor.get(), 1) {}
    DynamicObject& Move(Point2D from, Point2D to, int steps, float thickness = 0.0f) {
        DynamicObject& o = object.Move(from, to);
        o.stepCount = steps;
        o.SetCollisionThickness(thickness);
        return o;
    }
    int SegmentRecords() { return object->collisionResults.currentStaticLineSegmentsNumber; }
    int CircleRecords() { return object->collisionResults.currentStaticCirclesNumber; }
    const LNS_C& SegmentRecord() { return object->collisionResults.staticLineSegments[0]; }
    const CIR_C& CircleRecord() { return object->collisionResults.staticCircles[0]; }

    OwnedActor actor;
    PairObject object;
};

std::uint8_t layer = 3;

TEST(StaticLineSegmentTest, CircleFallingOntoSegmentStopsAtTheWorkedContact) {
    StaticCollisionLineSegment floor = MakeSegment(Point2D(-5, 0), Point2D(5, 0));
    Mover m({}, {{Point2D(0, 0), 1.0f, 9}});
    m.Move(Point2D(0, 3.5f), Point2D(0, -0.5f), 4).CheckStaticLineSegment(floor, layer);
    ASSERT_EQ(m.SegmentRecords(), 1);
    const LNS_C& r = m.SegmentRecord();
    ExpectContact(r, 1, Point2D(0, 0), Vector2D(0, 1), 1.5f);
    EXPECT_NEAR(r.contactPosition.x, 0.0f, kTolerance);
    EXPECT_NEAR(r.contactPosition.y, 1.0f, kTolerance);
    EXPECT_EQ(r.myCircleUserId[0], 9u);
    EXPECT_EQ(r.userId, 77u);
    EXPECT_EQ(static_cast<CollisionId>(r.id),
              ComposeCollisionId(StaticLineSegmentBase + static_cast<std::uint32_t>(floor.GetSerialNumber()), 3, 0));
}

TEST(StaticLineSegmentTest, MovingFromTheBackSidePassesThrough) {
    // The floor faces down: a circle falling through it from above meets its back.
    StaticCollisionLineSegment ceiling = MakeSegment(Point2D(5, 0), Point2D(-5, 0));
    Mover circle({}, {{Point2D(0, 0), 1.0f, 1}});
    circle.Move(Point2D(0, 3.5f), Point2D(0, -3.5f), 7).CheckStaticLineSegment(ceiling, layer);
    EXPECT_EQ(circle.SegmentRecords(), 0);
    // A segment swept down through it, in both orientations of its own.
    for (const bool flipped : {false, true}) {
        const Point2D a(flipped ? 1.0f : -1.0f, 0.0f);
        Mover stick({{a, Point2D(-a.x, 0.0f), 2}}, {});
        stick.Move(Point2D(0, 2), Point2D(0, -2), 4).CheckStaticLineSegment(ceiling, layer);
        EXPECT_EQ(stick.SegmentRecords(), 0) << flipped;
    }
}

TEST(StaticLineSegmentTest, FlatSegmentLandingGivesTwoPointsAtOneFraction) {
    StaticCollisionLineSegment floor = MakeSegment(Point2D(-5, 0), Point2D(5, 0));
    // Runs right to left so that its facing side (left normal) is down, leading the fall.
    Mover m({{Point2D(1, 0), Point2D(-1, 0), 4}}, {});
    m.Move(Point2D(0, 2), Point2D(0, -1), 3).CheckStaticLineSegment(floor, layer);
    ASSERT_EQ(m.SegmentRecords(), 1);
    const LNS_C& r = m.SegmentRecord();
    ASSERT_EQ(r.numberOfIntersectedPoints, 2);
    // First end point first.
    EXPECT_NEAR(r.contactPoint[0].x, 1.0f, kTolerance);
    EXPECT_NEAR(r.contactPoint[1].x, -1.0f, kTolerance);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(r.contactPoint[i].y, 0.0f, kTolerance);
        EXPECT_NEAR(r.normal[i].y, 1.0f, kTolerance);
        EXPECT_EQ(r.myLineSegmentUserId[i], 4u);
    }
    EXPECT_NEAR(r.penetrationDistance, 1.0f, kTolerance);
    EXPECT_NEAR(r.contactPosition.y, 0.0f, kTolerance);
}

TEST(StaticLineSegmentTest, EndPointHitOfCircleNormalPointsToTheCentre) {
    StaticCollisionLineSegment floor = MakeSegment(Point2D(-5, 0), Point2D(5, 0));
    // The circle passes left and slightly down beside the segment's right end, which enters it.
    Mover m({}, {{Point2D(0, 0), 1.0f, 1}});
    m.Move(Point2D(8, 0.5f), Point2D(4, 0.3f), 1).CheckStaticLineSegment(floor, layer);
    ASSERT_EQ(m.SegmentRecords(), 1);
    const LNS_C& r = m.SegmentRecord();
    ASSERT_EQ(r.numberOfIntersectedPoints, 1);
    EXPECT_NEAR(r.contactPoint[0].x, 5.0f, kTolerance);
    EXPECT_NEAR(r.contactPoint[0].y, 0.0f, kTolerance);
    // The object (the circle's centre) just touches the end point; the normal points to it.
    const Vector2D toCentre = r.contactPosition - Point2D(5, 0);
    EXPECT_NEAR(toCentre.Length(), 1.0f, 1e-3f);
    EXPECT_NEAR(r.normal[0].x, toCentre.x, 1e-3f);
    EXPECT_NEAR(r.normal[0].y, toCentre.y, 1e-3f);
}

TEST(StaticLineSegmentTest, AlreadyBehindCountsOnlyWithinTheThickness) {
    StaticCollisionLineSegment floor = MakeSegment(Point2D(-5, 0), Point2D(5, 0));
    struct Case {
        float thickness;
        int records;
    };
    // The leading point starts 0.2 below the floor and keeps sinking.
    for (const Case c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.5f, 1}}) {
        Mover m({}, {{Point2D(0, 0), 1.0f, 1}});
        m.Move(Point2D(0, 0.8f), Point2D(0, 0.6f), 1, c.thickness).CheckStaticLineSegment(floor, layer);
        ASSERT_EQ(m.SegmentRecords(), c.records) << c.thickness;
        if (c.records == 0) continue;
        ExpectContact(m.SegmentRecord(), 1, Point2D(0, -0.2f), Vector2D(0, 1), 0.4f);
        EXPECT_NEAR(m.SegmentRecord().contactPosition.y, 0.8f, kTolerance);
    }
}

TEST(StaticLineSegmentTest, RestingObjectTouchesWithoutPenetration) {
    StaticCollisionLineSegment floor = MakeSegment(Point2D(-5, 0), Point2D(5, 0));
    Mover m({{Point2D(-2, 0), Point2D(2, 0), 3}}, {{Point2D(0, 0.5f), 1.0f, 6}});
    DynamicObject& o = m.object.Rest(Point2D(1, 0));
    o.CheckStaticLineSegmentIdle(floor, layer);
    ASSERT_EQ(m.SegmentRecords(), 1);
    const LNS_C& r = m.SegmentRecord();
    // The collinear overlap gives its two ends, the circle its two crossings.
    ASSERT_EQ(r.numberOfIntersectedPoints, 4);
    EXPECT_EQ(r.myLineSegmentUserId[0], 3u);
    EXPECT_EQ(r.myLineSegmentUserId[1], 3u);
    EXPECT_EQ(r.myCircleUserId[2], 6u);
    EXPECT_EQ(r.myCircleUserId[3], 6u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r.normal[i].y, 1.0f, kTolerance);
        EXPECT_NEAR(r.contactPoint[i].y, 0.0f, kTolerance);
    }
    EXPECT_EQ(r.penetrationDistance, 0.0f);
    EXPECT_EQ(r.contactPosition.x, 1.0f);
}

TEST(StaticContactTest, ANegativeRawPenetrationIsRecordedAsZero) {
    // A contact found where the object's end pose has not reached the static shape measures a
    // negative depth: the record holds 0 then, whichever way the contact enters it.
    using Store = void (*)(Internal::StaticContact&, float penetration);
    const Store stores[] = {
        [](Internal::StaticContact& c, float d) {
            c.Store(0.5f, Point2D(1, 0), Vector2D(0, 1), d, Internal::ShapeKind::Circle, 1);
        },
        [](Internal::StaticContact& c, float d) {
            c.StoreTwo(0.5f, Point2D(1, 0), Point2D(2, 0), Vector2D(0, 1), d, Internal::ShapeKind::LineSegment, 1);
        },
        [](Internal::StaticContact& c, float d) {
            c.AppendAtEnd(Point2D(1, 0), Vector2D(0, 1), d, Internal::ShapeKind::Circle, 1);
        },
    };
    for (const Store store : stores) {
        LNS_C record;
        Internal::StaticContact contact(record, 0.0f);
        store(contact, -0.25f);
        EXPECT_EQ(record.penetrationDistance, 0.0f);
        store(contact, 0.75f);
        EXPECT_EQ(record.penetrationDistance, 0.75f);
    }
}

TEST(StaticCircleTest, CirclePassingThroughStopsAtTheWorkedContact) {
    StaticCollisionCircle rock = MakeCircle(Point2D(0.5f, 0), 1.0f);
    Mover m({}, {{Point2D(0, 0), 1.0f, 8}});
    m.Move(Point2D(-5, 0), Point2D(5, 0), 10).CheckStaticCircle(rock, layer);
    ASSERT_EQ(m.CircleRecords(), 1);
    const CIR_C& r = m.CircleRecord();
    ExpectContact(r, 1, Point2D(-0.5f, 0), Vector2D(-1, 0), 6.5f);
    EXPECT_NEAR(r.contactPosition.x, -1.5f, kTolerance);
    EXPECT_NEAR(r.contactPosition.y, 0.0f, kTolerance);
    EXPECT_EQ(r.myCircleUserId[0], 8u);
    EXPECT_EQ(r.userId, 55u);
    EXPECT_EQ(static_cast<CollisionId>(r.id),
              ComposeCollisionId(StaticCircleBase + static_cast<std::uint32_t>(rock.GetSerialNumber()), 3, 0));
}

TEST(StaticCircleTest, OnlyTheFacingSideOfASegmentMeetsTheCircle) {
    StaticCollisionCircle rock = MakeCircle(Point2D(0, 0), 1.0f);
    // A vertical segment swept right across the circle; from (0,1) to (0,-1) it faces +x.
    for (const bool facingAhead : {true, false}) {
        const float y = facingAhead ? 1.0f : -1.0f;
        Mover m({{Point2D(0, y), Point2D(0, -y), 2}}, {});
        m.Move(Point2D(-3, 0), Point2D(3, 0), 6).CheckStaticCircle(rock, layer);
        ASSERT_EQ(m.CircleRecords(), facingAhead ? 1 : 0);
        if (!facingAhead) continue;
        ExpectContact(m.CircleRecord(), 1, Point2D(-1, 0), Vector2D(-1, 0), 4.0f);
        EXPECT_NEAR(m.CircleRecord().contactPosition.x, -1.0f, kTolerance);
        EXPECT_EQ(m.CircleRecord().myLineSegmentUserId[0], 2u);
    }
}

TEST(StaticCircleTest, TangentLineGivesContactAtTheEndOfTheSubStep) {
    StaticCollisionCircle rock = MakeCircle(Point2D(0, 0), 1.0f);
    // A horizontal segment facing down comes to rest exactly on the circle's top.
    Mover m({{Point2D(1, 0), Point2D(-1, 0), 2}}, {});
    m.Move(Point2D(0, 1.5f), Point2D(0, 1.0f), 1).CheckStaticCircle(rock, layer);
    ASSERT_EQ(m.CircleRecords(), 1);
    ExpectContact(m.CircleRecord(), 1, Point2D(0, 1), Vector2D(0, 1), 0.0f);
    EXPECT_NEAR(m.CircleRecord().contactPosition.y, 1.0f, kTolerance);
}

TEST(StaticCircleTest, OverlapAtTheStartCountsOnlyBelowTheThickness) {
    StaticCollisionCircle rock = MakeCircle(Point2D(0, 0), 1.0f);
    struct Case {
        float thickness;
        int records;
    };
    // Overlapping by 0.5 at the start and moving deeper.
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{0.6f, 1}}) {
        Mover m({}, {{Point2D(0, 0), 1.0f, 1}});
        m.Move(Point2D(-1.5f, 0), Point2D(-1.0f, 0), 1, c.thickness).CheckStaticCircle(rock, layer);
        EXPECT_EQ(m.CircleRecords(), c.records) << c.thickness;
        if (c.records == 1) ExpectContact(m.CircleRecord(), 1, Point2D(-1, 0), Vector2D(-1, 0), 0.5f);
    }
}

TEST(StaticCircleTest, EqualFractionsCollectAndAnEarlierOneRestarts) {
    StaticCollisionCircle rock = MakeCircle(Point2D(0, 0), 1.0f);
    // Two circles side by side reach the rock's top at once; a third, lower one first.
    Mover pair({}, {{Point2D(-0.5f, 0), 0.5f, 1}, {Point2D(0.5f, 0), 0.5f, 2}});
    pair.Move(Point2D(0, 3), Point2D(0, 0.5f), 1).CheckStaticCircle(rock, layer);
    ASSERT_EQ(pair.CircleRecords(), 1);
    EXPECT_EQ(pair.CircleRecord().numberOfIntersectedPoints, 2);
    Mover three({}, {{Point2D(-0.5f, 0), 0.5f, 1}, {Point2D(0.5f, 0), 0.5f, 2}, {Point2D(0, -1), 0.5f, 3}});
    three.Move(Point2D(0, 4), Point2D(0, 1.5f), 1).CheckStaticCircle(rock, layer);
    ASSERT_EQ(three.CircleRecords(), 1);
    ASSERT_EQ(three.CircleRecord().numberOfIntersectedPoints, 1);
    EXPECT_EQ(three.CircleRecord().myCircleUserId[0], 3u);
}

TEST(StaticCircleTest, RestingObjectGetsEveryCrossing) {
    StaticCollisionCircle rock = MakeCircle(Point2D(0, 0), 1.0f);
    Mover m({{Point2D(-2, 0.5f), Point2D(2, 0.5f), 4}}, {{Point2D(1.5f, 0), 1.0f, 5}});
    m.object.Rest(Point2D(0, 0)).CheckStaticCircleIdle(rock, layer);
    ASSERT_EQ(m.CircleRecords(), 1);
    const CIR_C& r = m.CircleRecord();
    ASSERT_EQ(r.numberOfIntersectedPoints, 4);
    // The segment's two crossings share its right-hand normal.
    EXPECT_NEAR(r.normal[0].y, -1.0f, kTolerance);
    EXPECT_NEAR(r.normal[1].y, -1.0f, kTolerance);
    EXPECT_EQ(r.myLineSegmentUserId[1], 4u);
    // The circle's two crossings point from the rock to its centre.
    EXPECT_NEAR(r.normal[2].x, 1.0f, kTolerance);
    EXPECT_EQ(r.myCircleUserId[3], 5u);
    EXPECT_EQ(r.penetrationDistance, 0.0f);
}

} // namespace
