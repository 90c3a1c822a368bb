#include "CollisionTestAllocations.h"
#include "CollisionTestPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace Collision2D;
using CollisionTest::CircleShape;
using CollisionTest::OwnedActor;
using CollisionTest::PairObject;
using CollisionTest::SegmentShape;
using CollisionTest::ShapeActor;
using Math::Point2D;
using Math::Vector2D;

constexpr std::uint8_t kLayer = 3;

// Every test leaves the engine-wide sub-step limit as it found it.
class PairSweepTest : public ::testing::Test {
protected:
    void TearDown() override { MaximumInterpolationValue = DefaultMaximumInterpolationValue; }
};

TEST_F(PairSweepTest, EachGeometricRecordCarriesItsObjectsPoseAtItsContactTime) {
    // A's circle moves from (0, 0) to (10, 0) in one sub-step. B's circle 12 sits at B's origin;
    // its circle 11, at (-5, -10) from it, lies on A's path where A meets it at 0.3.
    struct Case {
        const char* name;
        std::vector<CircleShape> bCircles;
        Point2D bFrom, bTo;
        Point2D aPose, bPose;
    };
    const Case cases[] = {
        // Circle 12 comes down onto A's end position and meets it at 0.8.
        {"both find their own", {{{0, 0}, 1, 12}, {{-5, -10}, 1, 11}}, {10, 10}, {10, 0}, {3, 0}, {10, 2}},
        // Circle 12 moves towards A but falls short: B takes A's time.
        {"only A finds one; B looked", {{{0, 0}, 1, 12}, {{-5, -10}, 1, 11}}, {10, 10}, {10, 9}, {3, 0}, {10, 9.7f}},
        // B moves away from A: it is given the end of the sub-step.
        {"only A finds one; B never looked", {{{-5, -10}, 1, 11}}, {10, 10}, {10, 11}, {3, 0}, {10, 11}},
        // A moves towards circle 12 without reaching it: A takes B's time.
        {"only B finds one; A looked", {{{0, 0}, 1, 12}}, {10, 10}, {10, 0}, {8, 0}, {10, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnedActor aActor = ShapeActor({}, {{{0, 0}, 1, 1}});
        const OwnedActor bActor = ShapeActor({}, c.bCircles);
        PairObject a(aActor.get(), 1);
        PairObject b(bActor.get(), 2);
        b->SetZCollision(7);
        a.Move({0, 0}, {10, 0});
        b.Move(c.bFrom, c.bTo);
        a->stepCount = 1;
        b->stepCount = 1;
        a->CheckGeometricCollision(*b, kLayer);

        ASSERT_EQ(a.RecordCount(), 1);
        ASSERT_EQ(b.RecordCount(), 1);
        EXPECT_NEAR(a.Record().contactPosition.x, c.aPose.x, 1e-4f);
        EXPECT_NEAR(a.Record().contactPosition.y, c.aPose.y, 1e-4f);
        EXPECT_NEAR(b.Record().contactPosition.x, c.bPose.x, 1e-4f);
        EXPECT_NEAR(b.Record().contactPosition.y, c.bPose.y, 1e-4f);
        // Each names the other.
        EXPECT_EQ(static_cast<CollisionId>(a.Record().id), ComposeCollisionId(DynamicObjectBase + 2, kLayer, 7));
        EXPECT_EQ(static_cast<CollisionId>(b.Record().id), ComposeCollisionId(DynamicObjectBase + 1, kLayer, 0));
        EXPECT_EQ(a.Record().owner, &b);
        EXPECT_EQ(b.Record().owner, &a);
        EXPECT_EQ(a.Record().currentCirclesNumber, 1);
        EXPECT_EQ(b.Record().currentCirclesNumber, 1);
    }
}

TEST_F(PairSweepTest, ContactAtTheVeryStartRecordsTheOldPosesOfAMoverAndAStandingObject) {
    const OwnedActor actor = ShapeActor({}, {{{0, 0}, 2, 1}});
    PairObject a(actor.get(), 1);
    PairObject b(actor.get(), 2);
    // Overlapping by 1 at the start; the thickness admits it at fraction 0 of sub-step 1.
    a->SetCollisionThickness(1.5f);
    a.Move({1, 2}, {6, 2}, 30.0f, 40.0f);
    b.Rest({4, 2}, 15.0f);
    a->CheckGeometricCollision(*b, kLayer);
    ASSERT_EQ(a.RecordCount(), 1);
    ASSERT_EQ(b.RecordCount(), 1);
    EXPECT_EQ(a.Record().contactPosition, Point2D(1, 2));
    EXPECT_EQ(a.Record().contactOrientation, 30.0f);
    EXPECT_EQ(b.Record().contactPosition, Point2D(4, 2));
    EXPECT_EQ(b.Record().contactOrientation, 15.0f);
}

TEST_F(PairSweepTest, ShapeTestsOfOneSubStepAllRunAndTheEarliestContactWins) {
    // A (a segment facing +x and, 10 above it, a circle) moves 4 to the right in 4 sub-steps
    // towards B's wall and B's circle. Both are met in sub-step 2 (x from 1 to 2).
    struct Case {
        const char* name;
        float wallX;
        float circleX;
        int lineSegmentRecords;
        int circleRecords;
        float time;  // of the contact within the frame
    };
    const Case cases[] = {
        // The circle test runs after the segment test and replaces its later contact.
        {"circle first", 1.7f, 2.2f, 0, 1, 0.3f},
        // The circle's later contact is dropped; nothing stale is committed for it.
        {"segment first", 1.5f, 2.6f, 1, 0, 0.375f},
        {"together", 1.5f, 2.5f, 1, 1, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnedActor aActor = ShapeActor({{{0, 1}, {0, -1}, 1}}, {{{0, 10}, 0.5f, 2}});
        const OwnedActor bActor = ShapeActor({{{c.wallX, -2}, {c.wallX, 2}, 3}}, {{{c.circleX, 10}, 0.5f, 4}});
        PairObject a(aActor.get(), 1);
        PairObject b(bActor.get(), 2);
        a.Move({0, 0}, {4, 0});
        b.Rest({0, 0});
        ASSERT_EQ(a->stepCount, 4);
        a->CheckGeometricCollision(*b, kLayer);
        ASSERT_EQ(a.RecordCount(), 1);
        EXPECT_EQ(a.Record().currentLineSegmentsNumber, c.lineSegmentRecords);
        EXPECT_EQ(a.Record().currentCirclesNumber, c.circleRecords);
        EXPECT_EQ(b.Record().currentCirclesNumber, c.circleRecords);
        EXPECT_NEAR(a.Record().contactPosition.x, 4.0f * c.time, 1e-4f);
        // Sub-steps 3 and 4 were not tested.
        EXPECT_EQ(a->stepPosition.x, 2.0f);
    }
}

TEST_F(PairSweepTest, ObjectsAtRestAreTestedOnlyWhenTheTesterUpdatesOnIdle) {
    const OwnedActor actor = ShapeActor({}, {{{0, 0}, 2, 1}});
    for (const bool updateOnIdle : {false, true}) {
        SCOPED_TRACE(updateOnIdle);
        PairObject a(actor.get(), 1);
        PairObject b(actor.get(), 2);
        a->SetUpdateOnIdle(updateOnIdle);
        a.Rest({0, 0}, 10.0f);
        b.Rest({3, 0}, 20.0f);
        a->CheckGeometricCollision(*b, kLayer);
        ASSERT_EQ(a.RecordCount(), updateOnIdle ? 1 : 0);
        ASSERT_EQ(b.RecordCount(), updateOnIdle ? 1 : 0);
        if (!updateOnIdle) continue;
        EXPECT_EQ(a.Record().currentCirclesNumber, 1);
        EXPECT_EQ(a.Record().circles[0].numberOfIntersectedPoints, 2);
        EXPECT_EQ(a.Record().contactOrientation, 10.0f);
        EXPECT_EQ(b.Record().contactPosition, Point2D(3, 0));
        EXPECT_EQ(b.Record().contactOrientation, 20.0f);
    }
}

TEST_F(PairSweepTest, RectangleSweepStopsAtTheFirstSubStepWhereTheRectanglesOverlap) {
    // 2 x 2 rectangles about each object's origin.
    struct Case {
        const char* name;
        Point2D aFrom, aTo, bFrom, bTo;
        int steps;   // the larger step count
        float time;  // of the first overlap
        QorRect overlap;
    };
    const Case cases[] = {
        {"standing and overlapping", {0, 0}, {0, 0}, {0.5f, 0}, {0.5f, 0}, 1, 1.0f, {1, -0.5f, 1.08f, -1}},
        {"closing in", {0, 0}, {10, 0}, {6, 0}, {6, 0}, 10, 0.5f, {1, 5, 6.08f, -1}},
        // 3 and 5 sub-steps: both use 5, and they meet only at the current poses.
        {"step counts 3 and 5", {0, 0}, {3, 0}, {9, 0}, {4, 0}, 5, 1.0f, {1, 3, 4.08f, -1}},
        {"never", {0, 0}, {3, 0}, {9, 0}, {6, 0}, 3, -1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnedActor actor = ShapeActor({}, {});
        PairObject a(actor.get(), 1);
        PairObject b(actor.get(), 2);
        a->SetCollisionType(false);
        a.Move(c.aFrom, c.aTo, 5.0f, 5.0f);
        b.Move(c.bFrom, c.bTo);
        ASSERT_EQ(std::max(a->stepCount, b->stepCount), c.steps);
        a->CheckBoundingRectangleCollision(*b, kLayer);
        const CollisionResults& mine = a->collisionResults;
        const CollisionResults& theirs = b->collisionResults;
        ASSERT_EQ(mine.currentRectanglesNumber, c.time < 0.0f ? 0 : 1);
        ASSERT_EQ(theirs.currentRectanglesNumber, c.time < 0.0f ? 0 : 1);
        if (c.time < 0.0f) continue;
        const BRECT_C& r = mine.rectangles[0];
        const BRECT_C& o = theirs.rectangles[0];
        const Point2D aAt = c.aFrom + (c.aTo - c.aFrom) * c.time;
        const Point2D bAt = c.bFrom + (c.bTo - c.bFrom) * c.time;
        EXPECT_NEAR(r.contactPosition.x, aAt.x, 1e-5f);
        EXPECT_NEAR(o.contactPosition.x, bAt.x, 1e-5f);
        EXPECT_EQ(r.contactOrientation, 5.0f);
        EXPECT_EQ(r.rectangleIntersection, o.rectangleIntersection);
        // A's rectangle, turned by 5 degrees, reaches 1.083 from its centre.
        EXPECT_NEAR(r.rectangleIntersection.left, c.overlap.left, 0.01f);
        EXPECT_NEAR(r.rectangleIntersection.right, c.overlap.right, 0.01f);
        EXPECT_EQ(static_cast<CollisionId>(r.id), ComposeCollisionId(DynamicObjectBase + 2, kLayer, 0));
        EXPECT_EQ(r.owner, &b);
        EXPECT_EQ(o.owner, &a);
        if (c.time == 1.0f) {
            EXPECT_EQ(a->stepBoundingRectangle, a->currentBoundingRectangle);
            EXPECT_EQ(b->stepBoundingRectangle, b->currentBoundingRectangle);
        }
    }
}

TEST_F(PairSweepTest, SmallFastCirclesDoNotTunnelThroughThinWalls) {
    // A wall at x = 10 facing -x, as one segment of another object; a circle at the origin of its
    // object moves speed units to the right in one frame.
    struct Case {
        float radius;
        float speed;
        int limit;        // engine-wide sub-step limit
        float wallSpeed;  // towards the circle; 0: the wall stands
        int steps;
        bool contact;
    };
    const Case cases[] = {
        {0.25f, 12, 20, 0, 12, true},
        {0.25f, 40, 20, 0, 20, true},
        {0.1f, 1000, 20, 0, 20, true},
        {0.5f, 300, 5, 0, 5, true},
        {0.1f, 1000, 1, 0, 1, true},
        {0.25f, 40, 20, 5, 20, true},
        // Both moving, each sweep holds the other shape at one end of the sub-step: shapes that
        // pass each other within one sub-step are not seen.
        {0.1f, 1000, 20, 500, 20, false},
    };
    const OwnedActor wallActor = ShapeActor({{{0, -50}, {0, 50}, 1}}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << ", speed " << c.speed << ", limit " << c.limit
                                          << ", wall speed " << c.wallSpeed);
        MaximumInterpolationValue = c.limit;
        const OwnedActor circleActor = ShapeActor({}, {{{0, 0}, c.radius, 2}});
        PairObject circle(circleActor.get(), 1);
        PairObject wall(wallActor.get(), 2);
        circle.Move({0, 0}, {c.speed, 0});
        wall.Move({10, 0}, {10 - c.wallSpeed, 0});
        ASSERT_EQ(circle->stepCount, c.steps);
        circle->CheckGeometricCollision(*wall, kLayer);
        ASSERT_EQ(circle.RecordCount(), c.contact ? 1 : 0);
        if (!c.contact) continue;
        const float time = (10.0f - c.radius) / (c.speed + c.wallSpeed);
        // Exact for a standing wall; within one sub-step when both move.
        const float tolerance = c.wallSpeed == 0.0f ? 1e-5f : 1.0f / static_cast<float>(c.steps);
        EXPECT_NEAR(circle.Record().contactPosition.x / c.speed, time, tolerance);
        EXPECT_EQ(circle.Record().currentLineSegmentsNumber, 1);
        EXPECT_EQ(circle.Record().lineSegments[0].normal[0], Vector2D(-1, 0));
    }
}

// The three tests in which only the first object moves, each set up for one contact at a known
// fraction of the single sub-step.
struct OneMovingScenario {
    const char* name;
    std::function<bool(DynamicObject&, DynamicObject&, float&)> test;
    OwnedActor moverActor;
    OwnedActor standingActor;
    Point2D from, to, standing;
    float fraction;
    bool contactWithCircle;  // the mover's record kind: CIR_C, else LNS_C
};

std::vector<OneMovingScenario> OneMovingScenarios() {
    std::vector<OneMovingScenario> scenarios;
    scenarios.push_back({"circle against circle",
                         [](DynamicObject& a, DynamicObject& b, float& f) {
                             return a.CheckCirclesOneMoving(b, kLayer, 1.0f, 1.0f, f);
                         },
                         ShapeActor({}, {{{0, 0}, 10, 1}}), ShapeActor({}, {{{0, 0}, 10, 2}}), {0, 0}, {20, 0}, {30, 0},
                         0.5f, true});
    scenarios.push_back({"segment against circle",
                         [](DynamicObject& a, DynamicObject& b, float& f) {
                             return a.CheckLineSegmentsCirclesOneMoving(b, kLayer, 1.0f, 1.0f, f);
                         },
                         ShapeActor({{{0, 0}, {10, 0}, 1}}, {}), ShapeActor({}, {{{0, 0}, 1, 2}}), {0, 0}, {0, 2.5f},
                         {5, 3}, 0.8f, true});
    scenarios.push_back({"circle against segment",
                         [](DynamicObject& a, DynamicObject& b, float& f) {
                             return a.CheckCirclesLineSegmentsOneMoving(b, kLayer, 1.0f, 1.0f, f);
                         },
                         ShapeActor({}, {{{0, 0}, 1, 1}}), ShapeActor({{{0, 0}, {10, 0}, 2}}, {}), {5, 3}, {5, -1},
                         {0, 0}, 0.5f, false});
    return scenarios;
}

TEST_F(PairSweepTest, OneMovingTestsAdmitAgainstTheEarliestFractionOfTheSubStep) {
    // A's record already holds one committed contact of each kind from an earlier test of the
    // same sub-step, recorded at `earlier`.
    struct Case {
        const char* name;
        float earlier;  // relative to the scenario's fraction: -1 earlier, 0 equal, +1 later
        int ownKindRecords;
        int otherKindRecords;
        int mirrored;  // records the standing object receives
    };
    const Case cases[] = {
        {"later than recorded: dropped, nothing committed", -1, 1, 1, 0},
        {"equal: appended", 0, 2, 1, 1},
        {"earlier: replaces everything gathered", 1, 1, 0, 1},
    };
    for (const OneMovingScenario& s : OneMovingScenarios()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << s.name << ": " << c.name);
            PairObject a(s.moverActor.get(), 1);
            PairObject b(s.standingActor.get(), 2);
            a.Move(s.from, s.to);
            b.Rest(s.standing);
            DGEO_C& record = a->collisionResults.CurrentDynamicObject();
            record.CurrentLineSegment().userId = 77;
            record.AdvanceLineSegments();
            record.CurrentCircle().userId = 77;
            record.AdvanceCircles();
            const float preset = s.fraction + c.earlier * 0.25f;
            float fraction = preset;

            EXPECT_TRUE(s.test(*a, *b, fraction));
            EXPECT_EQ(fraction, c.earlier < 0.0f ? preset : s.fraction);
            const int ownKind = s.contactWithCircle ? record.currentCirclesNumber : record.currentLineSegmentsNumber;
            const int otherKind = s.contactWithCircle ? record.currentLineSegmentsNumber : record.currentCirclesNumber;
            EXPECT_EQ(ownKind, c.ownKindRecords);
            EXPECT_EQ(otherKind, c.otherKindRecords);
            const DGEO_C& copy = b.Current();
            EXPECT_EQ(copy.currentLineSegmentsNumber + copy.currentCirclesNumber, c.mirrored);
            // What was committed before stays; a new contact never names the marker.
            const ShapeContact& last = s.contactWithCircle
                                           ? static_cast<const ShapeContact&>(record.circles[static_cast<std::size_t>(ownKind - 1)])
                                           : static_cast<const ShapeContact&>(
                                                 record.lineSegments[static_cast<std::size_t>(ownKind - 1)]);
            EXPECT_EQ(last.userId == 77u, c.earlier < 0.0f);
        }
    }
}

TEST_F(PairSweepTest, WhichObjectMovesMakesNoDifferenceToTheContact) {
    // P at the origin and Q at (5, 0) close in on each other by `travel`, once with P moving and
    // once with Q moving; the contact time and each object's normal are the same both ways.
    struct Case {
        const char* name;
        std::vector<SegmentShape> pSegments;
        std::vector<CircleShape> pCircles;
        std::vector<SegmentShape> qSegments;
        std::vector<CircleShape> qCircles;
        float travel;
        float time;
    };
    const Case cases[] = {
        {"circles", {}, {{{0, 0}, 1, 1}}, {}, {{{0, 0}, 1, 2}}, 4, 0.75f},
        {"segment and circle", {{{0, 1}, {0, -1}, 1}}, {}, {}, {{{0, 0}, 1, 2}}, 4.5f, 4.0f / 4.5f},
        {"segments", {{{0, 1}, {0, -1}, 1}}, {}, {{{0, -1}, {0, 1}, 2}}, {}, 6, 5.0f / 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnedActor pActor = ShapeActor(c.pSegments, c.pCircles);
        const OwnedActor qActor = ShapeActor(c.qSegments, c.qCircles);
        Vector2D normals[2][2];
        for (int run = 0; run < 2; ++run) {
            PairObject p(pActor.get(), 1);
            PairObject q(qActor.get(), 2);
            PairObject& mover = run == 0 ? p : q;
            if (run == 0) {
                p.Move({0, 0}, {c.travel, 0});
                q.Rest({5, 0});
                p->CheckGeometricCollision(*q, kLayer);
            } else {
                p.Rest({0, 0});
                q.Move({5, 0}, {5 - c.travel, 0});
                q->CheckGeometricCollision(*p, kLayer);
            }
            ASSERT_EQ(p.RecordCount(), 1);
            ASSERT_EQ(q.RecordCount(), 1);
            const float start = run == 0 ? 0.0f : 5.0f;
            EXPECT_NEAR(std::abs(mover.Record().contactPosition.x - start) / c.travel, c.time, 1e-5f);
            int i = 0;
            for (PairObject* object : {&p, &q}) {
                const DGEO_C& r = object->Record();
                normals[run][i++] = r.currentLineSegmentsNumber > 0 ? r.lineSegments[0].normal[0] : r.circles[0].normal[0];
            }
        }
        EXPECT_EQ(normals[0][0], normals[1][0]);
        EXPECT_EQ(normals[0][1], normals[1][1]);
        EXPECT_EQ(normals[0][0], -normals[0][1]);
    }
}

TEST_F(PairSweepTest, SteadyFramesOfPairTestsAllocateNothing) {
    // Every kind of pair test with contacts, frame after frame. The first frames grow the record
    // buffers; after them nothing may allocate.
    const OwnedActor busy = ShapeActor({{{0, 1}, {0, -1}, 1}, {{0, 3}, {0, 1}, 2}, {{0, -1}, {0, -3}, 3}},
                                       {{{0, 0}, 1, 4}, {{0, 2}, 1, 5}, {{0, -2}, 1, 6}});
    const OwnedActor facing = ShapeActor({{{0, -1}, {0, 1}, 7}, {{0, 1}, {0, 3}, 8}, {{0, -3}, {0, -1}, 9}},
                                         {{{0, 0}, 1, 10}, {{0, 2}, 1, 11}, {{0, -2}, 1, 12}});
    std::vector<std::unique_ptr<PairObject>> objects;
    for (int i = 0; i < 8; ++i) objects.push_back(std::make_unique<PairObject>(i % 2 == 0 ? busy.get() : facing.get(), i + 1));
    PairObject& movingA = *objects[0];
    PairObject& movingB = *objects[1];
    PairObject& mover = *objects[2];
    PairObject& standing = *objects[3];
    PairObject& restingA = *objects[4];
    PairObject& restingB = *objects[5];
    PairObject& boxA = *objects[6];
    PairObject& boxB = *objects[7];
    restingA->SetUpdateOnIdle(true);
    boxA->SetCollisionType(false);

    const auto frame = [&] {
        movingA.Move({0, 0}, {3, 0});
        movingB.Move({4, 0}, {2, 0});
        mover.Move({0, 0}, {3, 0});
        standing.Rest({2.5f, 0});
        restingA.Rest({0, 0});
        restingB.Rest({0.5f, 0});
        boxA.Move({0, 0}, {2, 0});
        boxB.Rest({2, 0});
        movingA->CheckGeometricCollision(*movingB, kLayer);
        mover->CheckGeometricCollision(*standing, kLayer);
        restingA->CheckGeometricCollision(*restingB, kLayer);
        boxA->CheckBoundingRectangleCollision(*boxB, kLayer);
    };
    for (int i = 0; i < 2; ++i) frame();
    const std::size_t before = CollisionTest::AllocationCount();
    for (int i = 0; i < 20; ++i) frame();
    const std::size_t allocations = CollisionTest::AllocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    for (const auto& object : objects) EXPECT_TRUE((*object)->collisionResults.HasContacts());
}

} // namespace
