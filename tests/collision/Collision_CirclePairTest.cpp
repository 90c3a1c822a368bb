#include "CollisionTestPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Collision2D;
using CollisionTest::CircleShape;
using CollisionTest::ExpectContact;
using CollisionTest::ExpectMirrored;
using CollisionTest::kFirstStep;
using CollisionTest::kWholeFrame;
using CollisionTest::OwnedActor;
using CollisionTest::PairObject;
using CollisionTest::ShapeActor;
using Math::Point2D;
using Math::Vector2D;


TEST(CirclePairTest, MovingCircleMeetsAStandingOneWhereTheyFirstTouch) {
    const OwnedActor moving = ShapeActor({}, {{{0, 0}, 10.0f, 7}});
    const OwnedActor standing = ShapeActor({}, {{{0, 0}, 10.0f, 9}});
    PairObject a(moving.get(), 1);
    PairObject b(standing.get(), 2);
    a.Move({0, 0}, {20, 0});
    b.Rest({30, 0});

    float fraction = 2.0f;
    ASSERT_TRUE(a->CheckCirclesOneMoving(*b, 0, kWholeFrame, kFirstStep, fraction));
    // A travels 10 of its 20 until the circles touch.
    EXPECT_FLOAT_EQ(fraction, 0.5f);
    ASSERT_EQ(a.Current().currentCirclesNumber, 1);
    ASSERT_EQ(b.Current().currentCirclesNumber, 1);
    const CIR_C& mine = a.Current().circles[0];
    const CIR_C& theirs = b.Current().circles[0];
    // On B's circle, 10 from its centre; A is pushed back towards where it came from. At the end
    // of the frame A's circle would reach 10 into B's.
    ExpectContact(mine, 1, {20, 0}, {-1, 0}, 10.0f);
    EXPECT_EQ(mine.userId, 9u);
    EXPECT_EQ(mine.myCircleUserId[0], 7u);
    ExpectMirrored(mine, theirs);
    EXPECT_EQ(theirs.userId, 7u);
    EXPECT_EQ(theirs.myCircleUserId[0], 9u);
    EXPECT_EQ(a.Current().currentLineSegmentsNumber, 0);
}

TEST(CirclePairTest, SweptContactTimeMatchesTheAnalyticTouch) {
    struct Case {
        const char* name;
        Point2D from, to;
        float radius;
        Point2D target;
        float targetRadius;
        float thickness;
        float fraction;  // negative: no contact
    };
    const Case cases[] = {
        {"head on", {0, 0}, {20, 0}, 10, {30, 0}, 10, 0, 0.5f},
        // Passing 1.5 beside the target: the touch lies sqrt(2^2 - 1.5^2) short of the nearest point.
        {"glancing", {0, 0}, {10, 0}, 1, {8, 1.5f}, 1, 0, (8.0f - std::sqrt(1.75f)) / 10.0f},
        {"diagonal", {0, 0}, {3, 4}, 0.5f, {2.4f, 3.2f}, 0.5f, 0, 0.6f},
        {"touching at the very end", {0, 0}, {8, 0}, 1, {10, 0}, 1, 0, 1.0f},
        {"stops short", {0, 0}, {5, 0}, 1, {10, 0}, 1, 0, -1},
        {"passes beside", {0, 0}, {10, 0}, 1, {5, 3}, 1, 0, -1},
        {"moving away from an overlapping circle", {0, 0}, {-5, 0}, 2, {3, 0}, 2, 10, -1},
        {"overlapping at the start, no thickness", {0, 0}, {5, 0}, 2, {3, 0}, 2, 0, -1},
        {"overlapping at the start within the thickness", {0, 0}, {5, 0}, 2, {3, 0}, 2, 1.5f, 0.0f},
        {"overlap as deep as the thickness", {0, 0}, {5, 0}, 2, {3, 0}, 2, 1.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnedActor moving = ShapeActor({}, {{{0, 0}, c.radius, 1}});
        const OwnedActor standing = ShapeActor({}, {{{0, 0}, c.targetRadius, 2}});
        PairObject a(moving.get(), 1);
        PairObject b(standing.get(), 2);
        a->SetCollisionThickness(c.thickness);
        a.Move(c.from, c.to);
        b.Rest(c.target);
        float fraction = 2.0f;
        const bool hit = a->CheckCirclesOneMoving(*b, 0, kWholeFrame, kFirstStep, fraction);
        if (c.fraction < 0.0f) {
            EXPECT_FALSE(hit);
            EXPECT_EQ(a.Current().currentCirclesNumber, 0);
            EXPECT_EQ(b.Current().currentCirclesNumber, 0);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(fraction, c.fraction, 1e-5f);
        // The contact lies on the target circle, and the normal points from it towards the
        // mover's centre at the touch.
        const CIR_C& r = a.Current().circles[0];
        const Vector2D fromCentre = r.contactPoint[0] - c.target;
        EXPECT_NEAR(fromCentre.Length(), c.targetRadius, 1e-4f);
        const Point2D touching = c.from + (c.to - c.from) * fraction;
        if (c.fraction > 0.0f) {
            EXPECT_NEAR((touching - c.target).Length(), c.radius + c.targetRadius, 1e-4f);
            EXPECT_NEAR(r.normal[0].x, fromCentre.x / c.targetRadius, 1e-4f);
            EXPECT_NEAR(r.normal[0].y, fromCentre.y / c.targetRadius, 1e-4f);
        }
    }
}

TEST(CirclePairTest, StartContactsMustEachBeShallowerThanTheLastAccepted) {
    // Two circles of A overlap two circles of B at the start, in walk order A1-B1 then A2-B2.
    struct Case {
        const char* name;
        float thickness;
        float firstDepth;
        float secondDepth;
        std::vector<std::uint32_t> recorded;  // own circle ids, in record order
    };
    const Case cases[] = {
        {"deeper, then shallower: both", 2.0f, 1.0f, 0.5f, {1, 2}},
        {"shallower, then deeper: the first only", 2.0f, 0.5f, 1.0f, {1}},
        {"equal depths: the first only", 2.0f, 0.5f, 0.5f, {1}},
        {"first too deep for the thickness", 0.75f, 1.0f, 0.5f, {2}},
        {"no thickness: none", 0.0f, 1.0f, 0.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnedActor moving = ShapeActor({}, {{{0, 0}, 2, 1}, {{0, 20}, 2, 2}});
        // Radii 2 and 2: centres 4 - depth apart.
        const OwnedActor standing = ShapeActor({}, {{{4 - c.firstDepth, 0}, 2, 11}, {{4 - c.secondDepth, 20}, 2, 12}});
        PairObject a(moving.get(), 1);
        PairObject b(standing.get(), 2);
        a->SetCollisionThickness(c.thickness);
        a.Move({0, 0}, {1, 0});
        b.Rest({0, 0});
        float fraction = 2.0f;
        EXPECT_EQ(a->CheckCirclesOneMoving(*b, 0, kWholeFrame, kFirstStep, fraction), !c.recorded.empty());
        ASSERT_EQ(a.Current().currentCirclesNumber, static_cast<int>(c.recorded.size()));
        for (std::size_t i = 0; i < c.recorded.size(); ++i) {
            EXPECT_EQ(a.Current().circles[i].myCircleUserId[0], c.recorded[i]);
        }
        if (!c.recorded.empty()) {
            EXPECT_EQ(fraction, 0.0f);
        }
        // Only the last contact is copied into the standing object.
        EXPECT_EQ(b.Current().currentCirclesNumber, c.recorded.empty() ? 0 : 1);
    }
}

// A moving into B while B moves too; each object's circles are listed in `aCircles` and
// `bCircles` (all radius 1).
struct BothMovingRun {
    // `otherEarlier` < 2: B holds one committed contact at that fraction from an earlier test.
    BothMovingRun(const std::vector<CircleShape>& aCircles, const std::vector<CircleShape>& bCircles, Point2D bFrom,
                  Point2D bTo, float otherEarlier = 2.0f)
        : aActor(ShapeActor({}, aCircles)), bActor(ShapeActor({}, bCircles)), a(aActor.get(), 1), b(bActor.get(), 2) {
        a.Move({0, 0}, {10, 0});
        b.Move(bFrom, bTo);
        if (otherEarlier < 2.0f) b->collisionResults.CurrentDynamicObject().AdvanceCircles();
        otherFraction = otherEarlier;
        a->CheckCirclesBothMoving(*b, 0, kWholeFrame, kFirstStep, fraction, otherFraction, hit, otherHit);
    }

    OwnedActor aActor;
    OwnedActor bActor;
    PairObject a;
    PairObject b;
    float fraction = 2.0f;
    float otherFraction = 2.0f;
    bool hit = false;
    bool otherHit = false;
};

TEST(CirclePairTest, BothMovingHitOfTheFirstObjectIsCopiedIntoAnObjectThatNeverLooked) {
    // B drifts sideways; A's circle meets B's held at its start, so B's own sweep never runs.
    BothMovingRun run({{{0, 0}, 1, 1}}, {{{0, 0}, 1, 11}}, {6, 0}, {6, -1});
    EXPECT_TRUE(run.hit);
    EXPECT_FLOAT_EQ(run.fraction, 0.4f);
    // B never looked at A: it is reported hit at the end of the sub-step with A's contact mirrored.
    EXPECT_TRUE(run.otherHit);
    EXPECT_EQ(run.otherFraction, 1.0f);
    ASSERT_EQ(run.a.Current().currentCirclesNumber, 1);
    ASSERT_EQ(run.b.Current().currentCirclesNumber, 1);
    ExpectMirrored(run.a.Current().circles[0], run.b.Current().circles[0]);
    EXPECT_EQ(run.b.Current().circles[0].myCircleUserId[0], 11u);
}

TEST(CirclePairTest, CopiedContactKeepsAnEarlierFractionOfTheOtherObject) {
    // As above, but an earlier test of the sub-step gave B a contact at 0.3: B keeps that time
    // instead of the end of the sub-step, and keeps its earlier record.
    BothMovingRun run({{{0, 0}, 1, 1}}, {{{0, 0}, 1, 11}}, {6, 0}, {6, -1}, 0.3f);
    EXPECT_TRUE(run.otherHit);
    EXPECT_EQ(run.otherFraction, 0.3f);
    EXPECT_EQ(run.b.Current().currentCirclesNumber, 2);
}

TEST(CirclePairTest, BothMovingObjectsKeepTheirOwnContactsOrTakeACopy) {
    struct Case {
        const char* name;
        Point2D bFrom, bTo;
        bool otherHit;
        float otherFraction;
        std::uint32_t bRecordOwnId;  // circle of B named in B's record
        std::uint32_t bRecordOtherId;
    };
    // A (one circle) moves from (0, 0) to (10, 0). B's circle 12 sits at B's origin and comes down
    // towards A's end position; B's circle 11 lies on A's path at (5, 0), where A meets it at
    // fraction 0.3. The pair with circle 12 is tested first.
    const Case cases[] = {
        // Circle 12 reaches A at fraction 0.8: each keeps its own contact.
        {"both find their own", {10, 10}, {10, 0}, true, 0.8f, 12, 1},
        // Circle 12 moves towards A but falls short: B takes a copy of A's contact and no time of
        // its own.
        {"only A finds one, B looked", {10, 10}, {10, 9}, false, 2.0f, 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BothMovingRun run({{{0, 0}, 1, 1}}, {{{0, 0}, 1, 12}, {{-5, -10}, 1, 11}}, c.bFrom, c.bTo);
        EXPECT_TRUE(run.hit);
        EXPECT_EQ(run.otherHit, c.otherHit);
        EXPECT_NEAR(run.otherFraction, c.otherFraction, 1e-5f);
        ASSERT_EQ(run.b.Current().currentCirclesNumber, 1);
        EXPECT_EQ(run.b.Current().circles[0].myCircleUserId[0], c.bRecordOwnId);
        EXPECT_EQ(run.b.Current().circles[0].userId, c.bRecordOtherId);
        ASSERT_EQ(run.a.Current().currentCirclesNumber, 1);
        EXPECT_EQ(run.a.Current().circles[0].userId, 11u);
    }
}

TEST(CirclePairTest, RestingCirclesTouchingOrCrossingGiveContactsInBoth) {
    struct Case {
        const char* name;
        Point2D other;
        float otherRadius;
        int points;  // 0: no contact
    };
    const Case cases[] = {
        {"crossing", {3, 0}, 2, 2},
        {"touching from outside", {4, 0}, 2, 1},
        {"touching from inside", {1, 0}, 1, 1},
        {"wholly inside", {0.5f, 0}, 1, 0},
        {"apart", {5, 0}, 2, 0},
        {"identical", {0, 0}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnedActor first = ShapeActor({}, {{{0, 0}, 2, 1}});
        const OwnedActor second = ShapeActor({}, {{{0, 0}, c.otherRadius, 2}});
        PairObject a(first.get(), 1);
        PairObject b(second.get(), 2);
        a.Rest({0, 0});
        b.Rest(c.other);
        EXPECT_EQ(a->CheckCirclesIdle(*b, 0), c.points > 0);
        ASSERT_EQ(a.Current().currentCirclesNumber, c.points > 0 ? 1 : 0);
        ASSERT_EQ(b.Current().currentCirclesNumber, c.points > 0 ? 1 : 0);
        if (c.points == 0) continue;
        const CIR_C& r = a.Current().circles[0];
        EXPECT_EQ(r.numberOfIntersectedPoints, c.points);
        // Every point carries the direction from B's centre to A's.
        for (int i = 0; i < c.points; ++i) {
            EXPECT_EQ(r.normal[i].x, -1.0f);
            EXPECT_EQ(r.normal[i].y, 0.0f);
        }
        EXPECT_EQ(r.penetrationDistance, 0.0f);
        ExpectMirrored(r, b.Current().circles[0]);
        EXPECT_EQ(b.Current().circles[0].userId, 1u);
    }
}

} // namespace
